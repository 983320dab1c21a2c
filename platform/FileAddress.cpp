#include "platform/FileAddress.h"

#include "platform/Charset.h"

namespace {

constexpr const char* kScheme = "file://";
constexpr std::size_t kSchemeLength = 7;

bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// The value of a hexadecimal digit; -1 for any other character.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::string fileAddress(const std::string& path) {
    static const char digits[] = "0123456789ABCDEF";
    std::string address = kScheme;
    // The unsigned type keeps bytes from 0x80 up positive for the digit lookup: a blank, 0x20,
    // becomes "%20".
    for (const unsigned char c : cp1251ToUtf8(path)) {
        if (unreserved(c) || c == '/') {
            address += static_cast<char>(c);
        } else {
            address += '%';
            address += digits[c >> 4];
            address += digits[c & 0xF];
        }
    }
    return address;
}

std::optional<std::string> addressPath(const std::string& address) {
    if (address.compare(0, kSchemeLength, kScheme) != 0) return std::nullopt;
    // Characters a page wrote unescaped become UTF-8 first, so they can be mixed with escaped
    // bytes.
    const std::string text = cp1251ToUtf8(std::string_view(address).substr(kSchemeLength));
    std::string path;
    path.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            path += text[i];
            continue;
        }
        // Both digits must be there: "%41" gives 4 * 16 + 1 = 65, "A", while a text ending in "%4"
        // is refused.
        const int high = i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
        const int low = high >= 0 ? hexValue(text[i + 2]) : -1;
        if (low < 0) return std::nullopt;
        path += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return utf8ToCp1251Exact(path);
}
