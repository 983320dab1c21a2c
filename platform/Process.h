#pragma once
// Starting another program with an argument vector, never through a shell, and waiting for
// it to end. Arguments reach the program byte for byte, so no text in them can become a
// command of its own.

#include <cstddef>
#include <string>
#include <vector>

// What becomes of the started program's standard output and error.
enum class eProgramOutput {
    Caught,        // both are kept (at most kCaughtOutput bytes) for the caller
    ToOurErrors,   // its output goes to our standard error, its errors stay ours
};

inline constexpr std::size_t kCaughtOutput = 4096;

struct sProgramEnd {
    bool started = false;   // false: the program could not be started (startError says why)
    int startError = 0;     // the errno of a failed start; ENOENT when there is no such program
    int exitStatus = -1;    // its exit status; -1 when a signal ended it
    std::string output;     // with eProgramOutput::Caught, what it wrote (UTF-8 as it came)
    int passedOn = 0;       // the last signal passed on to it while it ran (see runProgram); 0: none
};

// Runs `arguments` (UTF-8; the first is the program, looked up in PATH when it holds no "/")
// with our environment and with standard input from /dev/null when `output` is Caught,
// ours otherwise, and waits for it to end. The output is caught in an unnamed file, not a
// pipe, so a program that leaves a child running (a mail client it starts) ends the wait
// when it ends itself.
//
// While the program runs, the signals of `passOn` (SIGTERM, SIGINT, ...) do not act on this
// process: each one that arrives is sent on to the program, and the wait goes on until it
// ends. The program starts with them unblocked; this process's signal mask is as before
// afterwards. One that arrives after the program has ended acts when it is unblocked again,
// so a caller that must outlive them keeps them blocked itself and looks for them pending.
// Single-threaded callers only: the mask is the thread's.
sProgramEnd runProgram(const std::vector<std::string>& arguments, eProgramOutput output,
                       const std::vector<int>& passOn = {});
