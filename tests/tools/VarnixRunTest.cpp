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
