/*
 * Sorts the arguments into flags, option values and operands, and turns the outcome of a run into
 * an exit status. parse comes first, because has, value, operands and path read what it stored;
 * when it returns false, exitStatus holds the result. print and write only remember a failed
 * write, so a run that wrote output has to end with finish. The free functions below prepare text:
 * control characters are escaped while a message is still Windows-1251, and the conversion to
 * UTF-8 comes last.
 */
#include "tools/CommandLine.h"

#include "errors/AppException.h"
#include "errors/Messages.h"
#include "platform/Charset.h"
#include "text/TextHelpers.h"

#include <algorithm>
#include <cstdio>

namespace {

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// A message as the terminal shows it, in UTF-8.
std::string lines(const std::string& message1251) { return cp1251ToUtf8(forTerminal(message1251)); }

}  // namespace

// The two pointers are kept, not the text behind them, so both strings must outlive the object;
// string literals do.
cCommandLine::cCommandLine(const char* tool, const char* usage, std::vector<std::string> flags,
                           std::vector<std::string> valued)
    : tool_(tool), usage_(usage), flags_(std::move(flags)), valued_(std::move(valued)) {}

bool cCommandLine::parse(int argc, char** argv) {
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            operands_.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            // Acts as soon as it is reached: arguments behind it are not looked at, while an
            // unknown option in front of it has already ended the run.
            std::fputs(usage_, stdout);
            exitStatus_ = finish(kExitOk);
            return false;
        } else if (arg == "--version") {
            std::printf("%s %s\n", tool_, VARNIX_VERSION);
            exitStatus_ = finish(kExitOk);
            return false;
        } else if (contains(flags_, arg)) {
            given_.push_back(arg);
        } else if (contains(valued_, arg)) {
            if (i + 1 >= argc) {
                exitStatus_ = usageError(u8"у параметра " + arg + u8" нет значения");
                return false;
            }
            // The next argument is taken whatever it looks like: "--size --help" stores "--help"
            // as the value.
            values_.emplace_back(arg, argv[++i]);
        } else {
            // Names are compared whole, so "--size=20" ends here too.
            exitStatus_ = usageError(u8"неизвестный параметр " + arg);
            return false;
        }
    }
    return true;
}

bool cCommandLine::has(const std::string& flag) const { return contains(given_, flag); }

std::optional<std::string> cCommandLine::value(const std::string& option) const {
    std::optional<std::string> found;
    for (const auto& [name, text] : values_)
        if (name == option) found = text;  // the last one given counts
    return found;
}

std::optional<std::string> cCommandLine::path(std::size_t i) const {
    // at throws std::out_of_range for a missing operand, so callers check the number of operands
    // first.
    std::optional<std::string> name = utf8ToCp1251Exact(operands_.at(i));
    if (!name)
        std::fprintf(stderr, u8"%s: имя файла нельзя использовать: в нём есть знаки, которых нет в Windows-1251: %s\n",
                     tool_, operands_[i].c_str());
    return name;
}

const cInstallation* cCommandLine::installation() {
    // Only a success is kept: after a failure the pointer stays null, and the next call tries
    // again and prints again. The object keeps ownership of what it returns.
    if (installation_) return installation_.get();
    try {
        installation_ = userInstallation();
        if (!installation_) fail(kUnusableProgramDir);
    } catch (const EAppException& e) {
        fail(e.message());
    }
    return installation_.get();
}

int cCommandLine::usageError(const std::string& what) const {
    std::fprintf(stderr, u8"%s: %s\nСправка: %s --help\n", tool_, what.c_str(), tool_);
    return kExitUsage;
}

int cCommandLine::fail(const std::string& message1251) const {
    std::fprintf(stderr, "%s: %s\n", tool_, lines(message1251).c_str());
    return kExitFailed;
}

void cCommandLine::warn(const std::string& message1251) const {
    std::fprintf(stderr, u8"%s: предупреждение: %s\n", tool_, lines(message1251).c_str());
}

void cCommandLine::print(const std::string& text1251) { write(cp1251ToUtf8(text1251)); }

void cCommandLine::write(const std::string& bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size()) writeFailed_ = true;
}

int cCommandLine::finish(int status) {
    // Short output may still sit in the buffer, so its write error can first show up in this
    // flush.
    if (std::fflush(stdout) != 0 || std::ferror(stdout) || writeFailed_) {
        std::fprintf(stderr, u8"%s: не удалось записать в стандартный вывод\n", tool_);
        return kExitFailed;
    }
    return status;
}

std::optional<std::string> sourceTo1251(const std::string& utf8, std::string& where) {
    if (std::optional<std::string> whole = utf8ToCp1251Exact(utf8)) return whole;
    // Only on failure: find the first character that does not convert.
    std::size_t line = 1, column = 1;
    for (std::size_t at = 0; at < utf8.size();) {
        std::size_t length = 1;
        const auto lead = static_cast<unsigned char>(utf8[at]);
        if (lead >= 0xC0) length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (!utf8ToCp1251Exact(std::string_view(utf8).substr(at, length))) break;
        if (utf8[at] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
        at += length;
    }
    where = "строка " + std::to_string(line) + ", столбец " + std::to_string(column);
    return std::nullopt;
}

std::string escapeControls(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, Cyrillic bytes are negative and would pass for control characters
        // without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            out += c;
        } else if (c == '\t' || c == '\r' || c == '\n') {
            out += c == '\t' ? "\\t" : c == '\r' ? "\\r" : "\\n";
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    return out;
}

std::string forTerminal(const std::string& text1251, std::size_t longest) {
    std::string out;
    const std::string text = ReplaceAll(text1251, kMessageBreak, "\n");
    // The text is split before it is escaped, since escapeControls would turn the line breaks into
    // "\n" written out. With <=, an empty text still gives one empty line.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line = escapeControls(text.substr(start, end - start));
        // With a limit of 10, a 12-byte line keeps 7 bytes and gets "...". The max stops the
        // unsigned subtraction from wrapping when the limit is below 3.
        if (line.size() > longest) line = line.substr(0, std::max<std::size_t>(longest, 3) - 3) + "...";
        out += (start == 0 ? "" : "\n") + line;
        start = end + 1;
    }
    return out;
}
