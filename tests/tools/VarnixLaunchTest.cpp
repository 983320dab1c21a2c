// The launcher's stand-in: the real varnix-launch starting the real headless runner, which
// takes the program's flags, over a program tree of its own.

#include "support/ProgramTree.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

// Runs varnix-launch over a private copy of the program files and checks what its caller sees: the
// result block on standard output, messages on standard error and the exit status. The fixture
// copies the executables and writes an exam; launch() then runs a shell command with a prepared
// file of requests and collects the results. Status 0 is a passed exam, 1 a failed one and 2 a run
// without a result. The signal test starts the launcher by posix_spawn instead, passing it
// environ, because it needs the launcher's own process number.
extern char** environ;

namespace {

// Two questions with the same answer, so that a script answers them in any drawn order.
const char* const kSumsExam =
    "#numberwork 7 #end\r\n#zast #vuz Университет #end #name Сложение #end #end\r\n"
    "#them #nrand [2] #name Суммы #end\r\n"
    "#num 1 #{#input #quest 2+2? #end #stand (4) #end #}\r\n"
    "#num 2 #{#input #quest 3+1? #end #stand (4) #end #}\r\n";

// Shell text, split into words at the spaces. The exam path is relative and is found because
// launch() first changes to the tree's folder.
const char* const kStudent = u8"-ln Петров -fn Иван -pt Сергеевич -l petrov -c Город -tp Lib/sums.txt";

// GoogleTest builds this anew for each test, so files left by one test are not seen by another.
struct VarnixLaunch : ::testing::Test {
    cProgramTree tree;
    VarnixLaunch() {
        for (const auto& entry : std::filesystem::directory_iterator(VARNIX_TREE_DIR)) {
            const std::string name = entry.path().filename().string();
            // The program varnix itself is left out, and EveryFailureIsStatusTwo relies on its
            // absence.
            if (name == "varnix-run" || name == "varnix-launch" || entry.path().extension() == ".so")
                std::filesystem::copy_file(entry.path(), tree.path(name));
        }
        writeBytes(tree.path("Lib/sums.txt"), kSumsExam);
        std::filesystem::create_directories(tree.path("Rez"));
    }

    struct sResult {
        int status;
        std::string out, err;
    };
    // The launcher with `arguments`, the runner reading `input` as its requests.
    sResult launch(const std::string& arguments, const std::string& input) {
        // The requests go through a file given to the launcher as standard input, from which the
        // runner it starts reads them.
        writeBytes(tree.path("stdin"), input);
        // The changed folder makes ./varnix-run and Lib/ resolve inside the tree. Both XDG
        // variables point there too, so the run does not depend on the user's own settings or
        // runtime folder.
        const std::string command = "cd " + tree.dir() + " && XDG_RUNTIME_DIR=" + tree.dir() + " XDG_CONFIG_HOME=" +
                                    tree.dir() + " ./varnix-launch " + arguments + " <stdin >stdout 2>stderr";
        const int raw = std::system(command.c_str());
        // A launcher ended by a signal gives -1, which differs from the three statuses it exits
        // with.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, fileBytes(tree.path("stdout")), fileBytes(tree.path("stderr"))};
    }
    // The answer is sent twice because the exam draws two tickets; both have the standard 4, so
    // one text is right or wrong for both.
    static std::string run(const std::string& answer) {
        return "BUTTON1=Начать\nBUTTON=11&TICKETNUM=1&Input=" + answer + "\nBUTTON=11&TICKETNUM=1&Input=" + answer +
               "\nBUTTON=6&TICKETNUM=-1\nBUTTON=1\n";
    }
};

}  // namespace

TEST_F(VarnixLaunch, PrintsTheResultBlockAndTellsTheMarkByItsStatus) {
    sResult result = launch(std::string("--program ./varnix-run ") + kStudent, run("4"));
    EXPECT_EQ(result.status, 0) << result.err;
    // rfind from position 0 tests the beginning only: nothing may come before the block. The 7 is
    // the #numberwork of the exam.
    EXPECT_EQ(result.out.rfind("<PROTOCOLVER>65543</PROTOCOLVER><REZULT><NUMBERWORK> 7</NUMBERWORK>", 0), 0u) << result.out;
    EXPECT_NE(result.out.find(u8"<STUDENTSURNAME>Петров</STUDENTSURNAME>"), std::string::npos);  // UTF-8
    EXPECT_NE(result.out.find(u8"<MARK>зачтено</MARK><PROC>100</PROC></REZULT>\n"), std::string::npos);
    EXPECT_EQ(result.out.find("<EXAM>"), std::string::npos);
    EXPECT_EQ(result.out.find("=== page"), std::string::npos);  // the program's own output went to errors
    EXPECT_NE(result.err.find("=== page 1 state 2"), std::string::npos);

    // A failed exam still prints its whole block. Status 1 tells of the mark, not of a fault in
    // the run.
    result = launch(std::string("--program ./varnix-run ") + kStudent, run("5"));
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_NE(result.out.find(u8"<MARK>не зачтено</MARK><PROC>0</PROC>"), std::string::npos);
}

TEST_F(VarnixLaunch, EveryFailureIsStatusTwo) {
    struct sCase {
        std::string arguments, error;
    } cases[] = {
        // The default program, varnix beside the launcher, is not in this tree.
        {kStudent, u8"varnix-launch: не удалось запустить " + tree.dir() + "varnix"},
        {std::string("--program /bin/false ") + kStudent, u8"программа завершилась с кодом 1"},
        {u8"--program ./varnix-run -ln a -fn b -pt c -l d -c e -tp Lib/none.txt", u8"программа не оставила результата"},
        {u8"--program ./varnix-run -ln a -fn b -pt c -l d -c e", u8"нет параметра -tp"},
        {"--program", u8"у параметра --program нет значения"},
    };
    for (const sCase& c : cases) {
        // The answers are those of a passing run, so the failure comes from the arguments.
        const sResult result = launch(c.arguments, run("4"));
        EXPECT_EQ(result.status, 2) << c.arguments;
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "") << c.arguments;
    }
}

// For each of three signals: start the launcher with a script as its program, wait until the
// script has named the section, signal the launcher, then check the script's note, the status, the
// message and the removal.
TEST_F(VarnixLaunch, AStopSignalGoesToTheProgramAndTheSectionIsRemoved) {
    // A stand-in program that notes the signal it gets, once it has told the section's name
    // (its second argument) through a FIFO.
    const std::string ready = tree.path("ready"), got = tree.path("got");
    ASSERT_EQ(mkfifo(ready.c_str(), 0600), 0);
    // The traps are set before the name is written, so a signal sent after reading the name finds
    // them in place. A shell runs a trap once its current command ends, hence many sleeps of 0.05
    // s, 200 of them making the ten seconds, instead of one long sleep.
    std::string script = "#!/bin/sh\n";
    for (const char* name : {"TERM", "INT", "HUP"})
        script += std::string("trap 'echo ") + name + " > " + got + "; exit 3' " + name + "\n";
    // Ten seconds at most, so that it does not outlive a launcher that failed to stop it.
    script += "echo \"$2\" > " + ready + "\nfor i in $(seq 200); do sleep 0.05; done\n";
    writeBytes(tree.path("stand-in"), script);
    // The launcher has to execute the script, so the file needs the execute permission.
    std::filesystem::permissions(tree.path("stand-in"), std::filesystem::perms::owner_all);

    for (const auto& [signal, name] : {std::pair{SIGTERM, "TERM"}, {SIGINT, "INT"}, {SIGHUP, "HUP"}}) {
        // Otherwise a note from the previous round could remain to be read.
        std::filesystem::remove(got);
        const std::string program = tree.path("stand-in"), launcher = tree.path("varnix-launch");
        std::vector<std::string> arguments = {launcher, "--program", program, "-ln", "a", "-fn", "b", "-pt", "c",
                                              "-l",     "d",         "-c",    "e",   "-tp", "f"};
        std::vector<char*> argv;
        // argv points into the strings of arguments, so that vector must stay unchanged until the
        // spawn; the null pointer ends the list.
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // O_TRUNC empties the files of the previous round, so the exact comparisons at the end see
        // this round alone.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, tree.path("stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, tree.path("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, launcher.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);

        // The name, or a failed start within ten seconds.
        const int fifo = open(ready.c_str(), O_RDONLY | O_NONBLOCK);
        pollfd wait = {fifo, POLLIN, 0};
        ASSERT_EQ(poll(&wait, 1, 10000), 1) << fileBytes(tree.path("stderr"));
        char text[256] = {};
        const ssize_t n = read(fifo, text, sizeof text - 1);
        close(fifo);
        // At least one character and the line feed of echo; an error (-1) or an end of file (0)
        // stops the test here.
        ASSERT_GT(n, 1);
        // The line feed is dropped: "abc" and a line feed give n = 4 and /dev/shm/abc, the place
        // where Linux shows shared memory by name.
        const std::string section = "/dev/shm/" + std::string(text, static_cast<std::size_t>(n) - 1);
        // Seen to exist first, so that its absence after the signal means it was removed.
        EXPECT_TRUE(std::filesystem::exists(section)) << section;

        ASSERT_EQ(kill(pid, signal), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // The launcher must catch the signal and exit by itself; one killed by it could not have
        // cleaned up. Its status is 2, not the 3 the script exits with.
        ASSERT_TRUE(WIFEXITED(status)) << name;
        EXPECT_EQ(WEXITSTATUS(status), 2) << name;
        EXPECT_EQ(fileBytes(got), std::string(name) + "\n");  // the program got it and was waited for
        EXPECT_FALSE(std::filesystem::exists(section)) << name;
        EXPECT_EQ(fileBytes(tree.path("stderr")), std::string(u8"varnix-launch: запуск прерван сигналом SIG") + name + "\n");
        EXPECT_EQ(fileBytes(tree.path("stdout")), "");
    }
}
