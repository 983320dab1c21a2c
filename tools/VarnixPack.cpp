// varnix-pack: the container tool of exam authors and of the build. It packs a file into
// a container of the kind its extension names, writes a container's text out, and checks
// containers, with the program's own reader and writer.

#include "errors/AppException.h"
#include "errors/Messages.h"
#include "platform/Charset.h"
#include "platform/Files.h"
#include "storage/Container.h"
#include "storage/FileKind.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const kUsage =
    u8"Usage: varnix-pack [--utf8] COMMAND ARGS\n"
    u8"\n"
    u8"  pack IN OUT     pack the file IN into the container OUT; the extension of OUT\n"
    u8"                  (.vxt .ida .vxs .rez .ntf .dtf .stt .stp .avt .bst) names the kind\n"
    u8"  unpack IN [OUT] write the text of the container IN to OUT, or to standard output\n"
    u8"  verify IN       check the container IN; prints the numbered message when it fails\n"
    u8"\n"
    u8"  --utf8          IN of pack holds UTF-8 text and unpack writes UTF-8; without it\n"
    u8"                  texts are Windows-1251, as the program stores them\n"
    u8"  --help          show this text\n"
    u8"\n"
    u8"Exit status: 0 on success, 1 on failure. Messages go to standard error in UTF-8.\n";

struct Options {
    bool utf8 = false;
    std::vector<std::string> args;  // command and its arguments, as Windows-1251 paths
};

int fail(const std::string& message1251) {
    std::fprintf(stderr, "varnix-pack: %s\n", cp1251ToUtf8(message1251).c_str());
    return 1;
}

int usageError(const char* what) {
    std::fprintf(stderr, u8"varnix-pack: %s\n%s", what, kUsage);
    return 1;
}

bool writeOut(const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

int pack(const Options& o) {
    const std::string& in = o.args[1];
    const std::string& out = o.args[2];
    const eScrambling kind = fileKindOf(out).scrambling;
    if (kind == eScrambling::None || kind == eScrambling::Generator)
        return fail("not a container kind: " + out);
    std::string text = readPlainFile(in);
    writeContainer(out, o.utf8 ? utf8ToCp1251(text) : text);
    return 0;
}

int unpack(const Options& o) {
    eBstStream lastStream = eBstStream::None;
    std::string text = readContainer(o.args[1], lastStream);
    if (o.utf8) text = cp1251ToUtf8(text);
    if (o.args.size() == 3) {
        if (!writeFileReplacing(o.args[2], text)) return fail(Message(eMessage::CannotWriteFile, {o.args[2]}));
        return 0;
    }
    return writeOut(text) ? 0 : fail("cannot write to standard output");
}

int verify(const Options& o) {
    eBstStream lastStream = eBstStream::None;
    std::string text = readContainer(o.args[1], lastStream);
    std::printf(u8"%s: OK, %zu bytes\n", cp1251ToUtf8(o.args[1]).c_str(), text.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--utf8")
            o.utf8 = true;
        else
            o.args.push_back(utf8ToCp1251(arg));
    }
    struct Command {
        const char* name;
        std::size_t minArgs, maxArgs;
        int (*run)(const Options&);
    };
    static const Command commands[] = {{"pack", 2, 2, pack}, {"unpack", 1, 2, unpack}, {"verify", 1, 1, verify}};
    if (o.args.empty()) return usageError(u8"no command given");
    for (const Command& c : commands) {
        if (o.args[0] != c.name) continue;
        if (o.args.size() - 1 < c.minArgs || o.args.size() - 1 > c.maxArgs)
            return usageError(u8"wrong number of arguments");
        try {
            return c.run(o);
        } catch (const EAppException& e) {
            return fail(e.message());
        }
    }
    return usageError(u8"unknown command");
}
