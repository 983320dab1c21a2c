#pragma once
// What every command-line tool of the program does alike: options and operands read the
// same way ("--" ends the options), its name in front of every message, exit status 0 on
// success, 1 when the work failed and 2 for a wrong command line, "--help" and "--version",
// file names taken byte for byte or refused, and every write to standard output checked, so
// that a full disk or a closed pipe is a failed run and never a silent success. The tools'
// own words are Russian, like the numbered messages.

#include "storage/Installation.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

inline constexpr int kExitOk = 0, kExitFailed = 1, kExitUsage = 2;

class cCommandLine {
public:
    // `usage` is the UTF-8 text "--help" prints; `flags` the options that take no value and
    // `valued` those that take the next argument ("--seed N").
    cCommandLine(const char* tool, const char* usage, std::vector<std::string> flags,
                 std::vector<std::string> valued = {});

    // Reads the arguments. False when the run is over already: "--help" or "--version" was
    // printed (`exitStatus()` 0), or an option is unknown or lacks its value (2).
    bool parse(int argc, char** argv);
    int exitStatus() const { return exitStatus_; }

    bool has(const std::string& flag) const;
    // The value of a valued option; nothing when it was not given.
    std::optional<std::string> value(const std::string& option) const;
    // The operands as given, UTF-8.
    const std::vector<std::string>& operands() const { return operands_; }

    // Operand `i` as a Windows-1251 file name; nothing (and the message printed) when the
    // name holds a character Windows-1251 cannot hold, which would name another file.
    std::optional<std::string> path(std::size_t i) const;

    // The installation of the tool's program tree for the user running it, made on the first
    // call; null, with the failure printed, when the tree's name or its settings cannot be
    // used.
    const cInstallation* installation();

    // Prints "tool: " + what (UTF-8) and the usage hint; returns kExitUsage.
    int usageError(const std::string& what) const;
    // Prints "tool: " + the message (Windows-1251) as forTerminal shows it; returns
    // kExitFailed.
    int fail(const std::string& message1251) const;
    // Prints "tool: warning: " + the message, as fail does.
    void warn(const std::string& message1251) const;

    // Writes Windows-1251 text to standard output in UTF-8; a failed write is remembered.
    void print(const std::string& text1251);
    // Writes bytes to standard output unchanged.
    void write(const std::string& bytes);
    // Flushes standard output: `status` when everything was written, else the failure.
    int finish(int status);

private:
    const char* tool_;
    const char* usage_;
    std::vector<std::string> flags_, valued_;
    std::vector<std::string> given_;
    std::vector<std::pair<std::string, std::string>> values_;
    std::vector<std::string> operands_;
    int exitStatus_ = kExitOk;
    bool writeFailed_ = false;
    std::unique_ptr<cInstallation> installation_;
};

// A UTF-8 source text as Windows-1251; nothing when it holds a character Windows-1251 cannot
// hold or a broken byte sequence, with `where` set to the Windows-1251 text
// "строка L, столбец C" of the first one (both from 1, the column counted in characters).
std::optional<std::string> sourceTo1251(const std::string& utf8, std::string& where);

// `text` with every control character (below 0x20, and 0x7F) written out as "\t", "\r",
// "\n" or "\xNN", so that nothing a student typed reaches the terminal raw. Other bytes stay.
std::string escapeControls(const std::string& text);

// A message for the terminal: each part of a chain and each line break of its own on a line,
// the control characters of each line escaped, and lines longer than `longest` bytes cut to
// it, ending in "...".
std::string forTerminal(const std::string& text1251, std::size_t longest = std::string::npos);
