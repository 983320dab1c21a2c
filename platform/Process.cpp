#include "platform/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>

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

// The wait status of `pid` once it has ended; -1 when it cannot be waited for.
int blockingWait(pid_t pid) {
    int status = 0;
    pid_t waited = 0;
    do waited = waitpid(pid, &status, 0);
    while (waited < 0 && errno == EINTR);
    return waited == pid ? status : -1;
}

// The signals of `passOn` and SIGCHLD blocked for the time of a wait, and not ignored, so
// that sigwaitinfo takes each of them; both as before when it goes.
class cWaitSignals {
public:
    explicit cWaitSignals(const std::vector<int>& passOn) {
        sigemptyset(&waited_);
        for (const int signal : passOn) sigaddset(&waited_, signal);
        sigaddset(&waited_, SIGCHLD);
        pthread_sigmask(SIG_BLOCK, &waited_, &previous_);
        // An ignored SIGCHLD would be discarded, and the children reaped unseen.
        struct sigaction defaultAction {};
        defaultAction.sa_handler = SIG_DFL;
        sigaction(SIGCHLD, &defaultAction, &previousChildAction_);
        childMask_ = previous_;
        for (const int signal : passOn) sigdelset(&childMask_, signal);
    }
    ~cWaitSignals() {
        sigaction(SIGCHLD, &previousChildAction_, nullptr);
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    cWaitSignals(const cWaitSignals&) = delete;
    cWaitSignals& operator=(const cWaitSignals&) = delete;

    // The mask the started program gets: the one before, the passed-on signals unblocked.
    const sigset_t& childMask() const { return childMask_; }

    // Waits for `pid` to end and gives its wait status; each passed-on signal that arrives
    // meanwhile is sent to it and noted in `passedOn`.
    int waitFor(pid_t pid, int& passedOn) const {
        int status = 0;
        for (;;) {
            siginfo_t info;
            const int signal = sigwaitinfo(&waited_, &info);
            if (signal < 0 && errno != EINTR) return blockingWait(pid);
            if (signal == SIGCHLD) {
                // Only the end of `pid` ends the wait; another child of ours may have ended.
                const pid_t ended = waitpid(pid, &status, WNOHANG);
                if (ended == pid) return status;
                if (ended < 0 && errno != EINTR) return -1;
            } else if (signal > 0) {
                kill(pid, signal);
                passedOn = signal;
            }
        }
    }

private:
    sigset_t waited_, previous_, childMask_;
    struct sigaction previousChildAction_ {};
};

}  // namespace

sProgramEnd runProgram(const std::vector<std::string>& arguments, eProgramOutput output, const std::vector<int>& passOn) {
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
    std::optional<cWaitSignals> signals;
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (!passOn.empty()) {
        signals.emplace(passOn);
        posix_spawnattr_setsigmask(&attributes, &signals->childMask());
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    }
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        if (caught >= 0) close(caught);
        end.startError = error;
        return end;
    }
    end.started = true;
    const int status = signals ? signals->waitFor(pid, end.passedOn) : blockingWait(pid);
    end.exitStatus = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (caught >= 0) {
        end.output = caughtText(caught);
        close(caught);
    }
    return end;
}
