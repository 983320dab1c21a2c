/*
 * Embeds pictures in HTML in one pass from left to right, changing the string in place. For each
 * image found, the source is cut out, replaced by a short local name, and the escaped file bytes
 * are inserted behind the tag. Positions are worked out again after each change, because both
 * edits shift the text that follows.
 */
#include "results/InlineImages.h"

#include "platform/FileAddress.h"
#include "platform/Files.h"

namespace {

// The first byte of the value of the first `src=` after `from`; npos when there is none.
std::size_t sourceValueAfter(const std::string& html, std::size_t from) {
    const std::size_t src = html.find("src=", from);
    if (src == std::string::npos) return std::string::npos;
    const std::size_t value = src + 4;
    return value < html.size() && html[value] == '"' ? value + 1 : value;
}

// The bytes of the picture file `path` with each NUL as the sixteen bytes 0x01 ... 0x10.
std::string escapedPicture(const std::string& path) {
    std::string bytes;
    if (readWholeFile(path, bytes) != eFileRead::Ok) return {};
    static const std::string nulEscape = [] {
        std::string escape;
        for (char c = 1; c <= 16; ++c) escape += c;
        return escape;
    }();
    std::string escaped;
    escaped.reserve(bytes.size());
    for (char c : bytes) {
        if (c == '\0') escaped += nulEscape;
        else escaped += c;
    }
    return escaped;
}

}  // namespace

std::string InlineImages(std::string html) {
    const std::size_t firstImage = html.find("<img");
    if (firstImage == std::string::npos) return html;
    for (std::size_t p = sourceValueAfter(html, firstImage); p != std::string::npos;) {
        const std::size_t pathEnd = html.find('"', p);
        if (pathEnd == std::string::npos) break;
        const std::string source = html.substr(p, pathEnd - p);
        // A source that addressPath does not read as an address is used as a path unchanged.
        const std::string path = addressPath(source).value_or(source);
        const std::size_t slash = path.find_last_of("/\\");
        // Either kind of slash ends the folder part: "a/b\c.png" becomes "images/c.png".
        const std::string local = "images/" + (slash == std::string::npos ? path : path.substr(slash + 1));
        html.replace(p, source.size(), local);
        const std::size_t close = html.find('>', p);
        if (close == std::string::npos) break;
        const std::string embedded = escapedPicture(path) + "</img>";
        html.insert(close + 1, embedded);
        // The search resumes behind the inserted bytes, so a "<img" that happens to occur inside
        // picture data is not taken for an element.
        const std::size_t next = html.find("<img", close + 1 + embedded.size());
        if (next == std::string::npos) break;
        p = sourceValueAfter(html, next);
    }
    return html;
}
