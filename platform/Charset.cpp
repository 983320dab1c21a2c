#include "platform/Charset.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace {

// One iconv conversion; `replacement` stands for each input sequence iconv rejects,
// and `skipInvalid` says how many input bytes such a sequence spans. `replaced` (may be
// null) is set when a replacement was made.
std::string convert(std::string_view text, const char* to, const char* from,
                    std::string_view replacement, std::size_t (*skipInvalid)(std::string_view),
                    bool* replaced = nullptr) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error("iconv cannot convert between Windows-1251 and UTF-8");
    std::string out;
    out.reserve(text.size() * 2);
    char buffer[4096];
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        std::size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (rc != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
        // EILSEQ or EINVAL (a sequence cut off at the end): replace it and go on.
        std::size_t skip = skipInvalid(std::string_view(in, inLeft));
        out.append(replacement);
        if (replaced) *replaced = true;
        in += skip;
        inLeft -= skip;
    }
    iconv_close(cd);
    return out;
}

std::size_t oneByte(std::string_view) { return 1; }

// A malformed or unconvertible UTF-8 character: its lead byte and any continuation bytes.
std::size_t utf8Character(std::string_view rest) {
    std::size_t n = 1;
    while (n < rest.size() && n < 4 && (static_cast<unsigned char>(rest[n]) & 0xC0) == 0x80) ++n;
    return n;
}

}  // namespace

std::string cp1251ToUtf8(std::string_view text) {
    return convert(text, "UTF-8", "CP1251", "\xEF\xBF\xBD", oneByte);
}

std::string utf8ToCp1251(std::string_view text) {
    return convert(text, "CP1251", "UTF-8", "?", utf8Character);
}

std::optional<std::string> utf8ToCp1251Exact(std::string_view text) {
    bool replaced = false;
    std::string converted = convert(text, "CP1251", "UTF-8", "?", utf8Character, &replaced);
    if (replaced) return std::nullopt;
    return converted;
}

std::optional<std::string> fileSystemName(std::string_view path1251) {
    if (path1251.find('\x98') != std::string_view::npos) return std::nullopt;
    // ASCII reads the same in both, and most paths are ASCII: no converter is opened for them.
    if (std::all_of(path1251.begin(), path1251.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return std::string(path1251);
    return cp1251ToUtf8(path1251);
}
