// Protocol files taken by real processes at once, and what interrupted saves leave behind.

#include "errors/AppException.h"
#include "platform/Files.h"
#include "results/SavedProtocol.h"
#include "support/ProgramTree.h"
#include "support/TestFixtures.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>

namespace {

// Returns bare names in a set, so checks do not depend on the order in which the directory is
// read.
std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

}  // namespace

TEST(ProtocolFile, RunsSavingAtOnceEachKeepTheirProtocol) {
    cProgramTree tree;
    const std::string folder = tree.path("Rez/Petrov_IS");
    std::filesystem::create_directories(folder);
    constexpr int kRuns = 16;
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kRuns; ++i) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The read below ends when no process holds the write end any more, so each child has
            // to close its inherited copy or it would wait for itself.
            close(go[1]);
            char start;
            if (read(go[0], &start, 1) != 0) _exit(3);  // every run waits for the pipe to close
            try {
                SaveNewProtocol(folder, "alg", "protocol of run " + std::to_string(i));
                // Leaves without running destructors or exit handlers, which belong to the parent:
                // the child must not clean up the program tree the other runs still use.
                _exit(0);
            } catch (const EAppException&) {
                _exit(1);
            }
        }
        children.push_back(child);
    }
    close(go[0]);
    close(go[1]);  // all start together
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::set<std::string> contents;
    for (const std::string& name : namesIn(folder)) {
        // Any other extension would be a temporary file that a finished save forgot.
        EXPECT_EQ(std::filesystem::path(name).extension(), ".rez") << name;
        contents.insert(fileBytes(folder + "/" + name));
    }
    EXPECT_EQ(namesIn(folder).size(), static_cast<std::size_t>(kRuns));
    // Sixteen different contents show that no run overwrote another's protocol; sixteen names
    // alone would not.
    EXPECT_EQ(contents.size(), static_cast<std::size_t>(kRuns));
    EXPECT_TRUE(namesIn(folder).count("alg.rez"));
    // The first name has no number, so 16 runs end at 15.
    EXPECT_TRUE(namesIn(folder).count("alg15.rez"));
}

TEST(ProtocolFile, WhatAnInterruptedSaveLeftGoesAtTheNextSaveAndARunningOneIsLeftAlone) {
    cProgramTree tree;
    const std::string folder = tree.path("Rez/Petrov_IS");
    std::filesystem::create_directories(folder);
    // A save killed between write and rename leaves its temporary file; another save is
    // writing its own right now, holding its lock.
    writeBytes(folder + "/alg.rez.Ab12Cd", "half a proto");
    writeBytes(folder + "/alg.rez.Zz99Yy", "being written");
    // The lock belongs to this open descriptor and marks the file as in use, so it has to stay
    // open until the checks are done.
    const int running = open((folder + "/alg.rez.Zz99Yy").c_str(), O_RDONLY);
    ASSERT_GE(running, 0);
    ASSERT_EQ(flock(running, LOCK_EX), 0);
    // Has the same kind of suffix but does not stem from a .rez name, so the cleaning has to pass
    // it by.
    writeBytes(folder + "/notes.txt.Ab12Cd", "not a protocol's");

    // A save killed in a real process, before it could name its file.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::string reason;
        createNewFile(folder + "/killed.rez", std::string(1 << 20, 'x'), &reason);
        // Keeps the child from ending by itself, so that it is the signal that stops it.
        pause();
        _exit(0);
    }
    // Sent without waiting for the child, so it may strike before, during or after the write.
    kill(child, SIGKILL);
    // Once the child is reaped, any lock it held is gone before the next save looks at the folder.
    waitpid(child, nullptr, 0);

    EXPECT_EQ(SaveNewProtocol(folder, "alg", "the new protocol"), folder + "/alg.rez");
    const std::set<std::string> names = namesIn(folder);
    EXPECT_FALSE(names.count("alg.rez.Ab12Cd"));
    EXPECT_TRUE(names.count("alg.rez.Zz99Yy"));
    EXPECT_TRUE(names.count("notes.txt.Ab12Cd"));
    // How far the child got is not fixed, so a file of its may be absent; if one is there, it must
    // hold the full 1 MiB.
    for (const std::string& name : names) {
        if (name.find("killed") != std::string::npos) {
            EXPECT_EQ(fileBytes(folder + "/" + name).size(), 1u << 20) << name;
        }
    }
    close(running);
}

TEST(ProtocolFile, AFolderThatCannotTakeTheFileGivesTheWritersFailure) {
    cProgramTree tree;
    const std::string folder = tree.path("Rez/none");
    // The folder was never made, and saving reports that instead of creating it.
    EXPECT_EQ(failureOf<EReadExamException>([&] { SaveNewProtocol(folder, "alg", "x"); }),
              "(13) Невозможно отредактировать файл:" + folder + "/alg.rez");
}
