#include "platform/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

extern char** environ;

namespace {

// An unnamed temporary file, gone with its last descriptor.
int unnamedFile() {
    const char* folder = "/tmp";
    int fd = open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    char name[] = "/tmp/varnix-output-XXXXXX";
    fd = mkostemp(name, O_CLOEXEC);
    if (fd >= 0) unlink(name);
    return fd;
}

std::string caughtText(int fd) {
    std::string text(kCaughtOutput, '\0');
    const ssize_t n = pread(fd, text.data(), text.size(), 0);
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return text;
}

}  // namespace

sProgramEnd runProgram(const std::vector<std::string>& arguments, eProgramOutput output) {
    sProgramEnd end;
    if (arguments.empty()) {
        end.startError = ENOENT;
        return end;
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int caught = -1;
    if (output == eProgramOutput::Caught) {
        caught = unnamedFile();
        if (caught < 0) {
            posix_spawn_file_actions_destroy(&actions);
            end.startError = errno;
            return end;
        }
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, caught, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, caught, STDERR_FILENO);
    } else {
        std::fflush(stdout);
        posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    }
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        if (caught >= 0) close(caught);
        end.startError = error;
        return end;
    }
    end.started = true;
    int status = 0;
    pid_t waited = 0;
    do waited = waitpid(pid, &status, 0);
    while (waited < 0 && errno == EINTR);
    end.exitStatus = waited == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (caught >= 0) {
        end.output = caughtText(caught);
        close(caught);
    }
    return end;
}
