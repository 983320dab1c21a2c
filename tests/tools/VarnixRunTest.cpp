// The program without its window as staff and scripts run it: the real executable, copied
// into a program tree of its own, answering requests from standard input.

#include "platform/InstanceLock.h"
#include "support/ExamRun.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <regex>

namespace {

struct VarnixRun : ::testing::Test {
    cProgramTree tree;
    VarnixRun() {
        for (const auto& entry : std::filesystem::directory_iterator(VARNIX_TREE_DIR)) {
            const std::string name = entry.path().filename().string();
            if (name == "varnix-run" || entry.path().extension() == ".so")
                std::filesystem::copy_file(entry.path(), tree.path(name));
        }
        writeBytes(tree.path("Lib/kinds.txt"), kEveryKindExam);
        std::filesystem::create_directories(tree.path("Rez"));
    }

    struct sResult {
        int status;
        std::string out;
    };
    sResult run(const std::string& arguments, const std::string& input) {
        writeBytes(tree.path("stdin"), input);
        const std::string command =
            "cd " + tree.dir() + " && XDG_RUNTIME_DIR=" + tree.dir() + " XDG_CONFIG_HOME=" + tree.dir() +
            " ./varnix-run " + arguments + " <stdin >stdout 2>stderr";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, fileBytes(tree.path("stdout"))};
    }
    // The "=== " lines of the output.
    static std::string markers(const std::string& out) {
        std::string lines;
        static const std::regex marker("^=== .*$", std::regex::multiline);
        for (auto it = std::sregex_iterator(out.begin(), out.end(), marker); it != std::sregex_iterator(); ++it)
            lines += it->str() + "\n";
        return lines;
    }
};

const char* const kStudent = u8"-ln Петров -fn Иван -pt Сергеевич -l petrov -c Город -tp Lib/kinds.txt";

}  // namespace

TEST_F(VarnixRun, PlaysARunFromStandardInput) {
    const sResult result = run(std::string("--no ") + kStudent,
                               "BUTTON1=Начать\nBUTTON=7&TICKETNUM=1\r\nBUTTON=4&TICKETNUM=-1\nBUTTON=6&TICKETNUM=-1\n"
                               "BUTTON=1\nBUTTON=4\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(markers(result.out),
              u8"=== page 1 state 2\n=== page 2 state 3\n=== page 3 state 3\n"
              u8"=== box question: Вы уверены что хотите закончить тестирование и получить результат?\n"
              u8"=== page 4 state 3\n=== page 5 state 4\n=== no page state 4\n");
    EXPECT_NE(result.out.find(u8"Вопрос 2 из 6"), std::string::npos);  // UTF-8 pages
    EXPECT_NE(result.out.find("font-size:18px"), std::string::npos);
}

TEST_F(VarnixRun, EndOfInputClosesTheWindowAndBoxesArePrinted) {
    // The close query during a test, answered Yes once the answers run out.
    sResult result = run(kStudent, "BUTTON1=Начать\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find(u8"=== box question: Вы уверены что хотите закончить без просмотра результата?"),
              std::string::npos);

    result = run(u8"-ln a -fn b -pt c -l d -c e -tp Lib/none.txt", "");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(markers(result.out), u8"=== box information: Файл с тестом " + tree.dir() + u8"Lib/none.txt не найден!\n");

    EXPECT_EQ(run("--maybe", "").status, 2);
    EXPECT_EQ(run("extra", "").status, 2);
}

TEST_F(VarnixRun, ACopyStartedWhileAnotherRunsShowsTheSecondCopyPage) {
    // The lock of a running copy, held by this process; the runner is a process of its own.
    std::string reason;
    const std::unique_ptr<cInstanceLock> running = cInstanceLock::Acquire(tree.dir(), "Varnix", reason);
    ASSERT_TRUE(running);
    const sResult result = run(kStudent, "BUTTON1=Начать\n");
    EXPECT_EQ(result.status, 1);  // the run ends on the critical-error page
    EXPECT_EQ(markers(result.out), "=== page 1 state 5\n=== page 2 state 5\n");
    EXPECT_NE(result.out.find(u8"(69) Невозможно запустить вторую копию программы"), std::string::npos);
}

TEST_F(VarnixRun, ARunThatEndsOnTheCriticalErrorPageFails) {
    // The title page comes; the first ticket page cannot be built.
    std::filesystem::remove(tree.path("HtmlTemplates/Ticket.vxt"));
    const sResult result = run(kStudent, "BUTTON1=Начать\nBUTTON=1\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(markers(result.out), "=== page 1 state 2\n=== page 2 state 5\n=== page 3 state 5\n");
    EXPECT_NE(result.out.find(u8"(9) Ошибка при чтении шаблона формы билета"), std::string::npos);
}

namespace {

// One ticket that "a" answers right, with a formula in its question.
const char* const kOneFormulaExam =
    "#zast #name Одна формула #end #end\r\n#them #nrand [1] #name Т #end\r\n"
    "#num 1 #{#input #quest Сколько будет #math A+B #end ? #end #stand (a) #end #}\r\n";

const char* const kPassingScript = "BUTTON1=Начать\nBUTTON=11&TICKETNUM=0&Input=a\nBUTTON=6&TICKETNUM=-1\nBUTTON=1\n";

}  // namespace

TEST_F(VarnixRun, RunsOfOneStudentSavingAtOnceEachKeepTheirProtocol) {
    writeBytes(tree.path("Lib/one.txt"), kOneFormulaExam);
    // Eight copies, each with a lock folder of its own (another session, another user of the
    // tree), all registered before any of them saves: their answers wait in FIFOs.
    constexpr int kRuns = 8;
    const std::string runs = std::to_string(kRuns);
    const std::string script =
        "cd " + tree.dir() + "\n"
        "for i in $(seq " + runs + "); do\n"
        "  mkdir -p rt$i && mkfifo in$i\n"
        "  (XDG_RUNTIME_DIR=$PWD/rt$i XDG_CONFIG_HOME=$PWD ./varnix-run -ln Petrov -fn Ivan -pt Sergeevich -l p -c City"
        " -tp Lib/one.txt <in$i >out$i 2>err$i; echo $? >status$i) &\n"
        "done\n"
        "for i in $(seq " + runs + "); do\n"
        "  exec {fd}>in$i; fds[$i]=$fd\n"
        "  n=0; until grep -q '=== page 1 state 2' out$i 2>/dev/null; do sleep 0.05; n=$((n + 1)); [ $n -lt 1200 ] || exit 1; done\n"
        "done\n"
        // Every copy shows its title page: now all get their answers.
        "for i in $(seq " + runs + "); do cat script >&${fds[$i]}; exec {fds[$i]}>&-; done\n"
        "wait\n";
    writeBytes(tree.path("script"), kPassingScript);
    writeBytes(tree.path("runs.sh"), script);
    ASSERT_EQ(std::system(("bash " + tree.path("runs.sh")).c_str()), 0);
    std::size_t saved = 0;
    for (int i = 1; i <= kRuns; ++i) EXPECT_EQ(fileBytes(tree.path("status" + std::to_string(i))), "0\n") << i;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(tree.path("Rez"))) {
        EXPECT_EQ(entry.is_directory() || entry.path().extension() == ".rez", true) << entry.path();
        if (entry.path().extension() == ".rez") ++saved;
    }
    EXPECT_EQ(saved, static_cast<std::size_t>(kRuns));
}

TEST_F(VarnixRun, ASecondCopyStartedAndClosedLeavesTheFirstCopysImagesAlone) {
    writeBytes(tree.path("Lib/one.txt"), kOneFormulaExam);
    const std::string script =
        "cd " + tree.dir() + "\n"
        "mkfifo in\n"
        "(XDG_RUNTIME_DIR=$PWD XDG_CONFIG_HOME=$PWD ./varnix-run -ln Petrov -fn Ivan -pt Sergeevich -l p -c City"
        " -tp Lib/one.txt <in >first 2>&1; echo $? >first.status) &\n"
        "exec 3>in\n"
        "echo 'BUTTON1=Начать' >&3\n"
        "n=0; until grep -q '=== page 2 state 3' first 2>/dev/null; do sleep 0.05; n=$((n + 1)); [ $n -lt 1200 ] || exit 1; done\n"
        // The first copy shows its formula; a second one is refused and ends.
        "image=$(grep -o 'src=\"file://[^\"]*frml0.jpg' first | head -1); image=${image#*file://}\n"
        "test -s \"$image\" || exit 2\n"
        "XDG_RUNTIME_DIR=$PWD XDG_CONFIG_HOME=$PWD ./varnix-run -ln Sidorov -fn Petr -pt Ivanovich -l s -c City"
        " -tp Lib/one.txt </dev/null >second 2>&1\n"
        "test -s \"$image\" || exit 3\n"
        "printf 'BUTTON=11&TICKETNUM=0&Input=a\\nBUTTON=6&TICKETNUM=-1\\nBUTTON=1\\n' >&3\n"
        "exec 3>&-\n"
        "wait\n";
    writeBytes(tree.path("copies.sh"), script);
    const int raw = std::system(("bash " + tree.path("copies.sh")).c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 0);
    EXPECT_NE(fileBytes(tree.path("second")).find(u8"(69) Невозможно запустить вторую копию программы"), std::string::npos);
    EXPECT_EQ(fileBytes(tree.path("first.status")), "0\n");
    EXPECT_NE(fileBytes(tree.path("first")).find(" state 4\n"), std::string::npos);
}
