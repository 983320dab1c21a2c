/*
 * Fills page templates by plain byte search and converts text on its way into and out of pages.
 * The two replacing functions change the page in place, one match per call, and their result tells
 * a caller whether to go on; the conversions return new strings.
 */
#include "text/PageText.h"

#include "text/TextHelpers.h"


bool ReplaceField(std::string& page, const std::string& field, const std::string& value) {
    // An empty field name would "occur" everywhere and a replace-until-false loop never ends.
    if (field.empty()) return false;
    const std::size_t at = page.find(field);
    if (at == std::string::npos) return false;
    page.replace(at, field.size(), value);
    return true;
}

bool ReplaceRange(std::string& page, const std::string& startMark, const std::string& endMark,
                  const std::string& value) {
    const std::size_t start = page.find(startMark);
    if (start == std::string::npos) return false;
    const std::size_t end = page.find(endMark, start);
    if (end == std::string::npos || end == 0) return false;
    // Both marks go too: in "a[x]b" with "[" and "]", start is 1 and end 3, so 3 + 1 - 1 = 3 bytes
    // are replaced.
    page.replace(start, end + endMark.size() - start, value);
    return true;
}

std::string toPageText(const std::string& text) {
    // "#" goes first, because the "&#39;" written next holds a "#" that must stay.
    std::string page = ReplaceAll(text, "#", "&#x0023;");
    page = ReplaceAll(page, "'", "&#39;");
    page = ReplaceAll(page, "<", "&lt;");
    page = ReplaceAll(page, ">", "&gt;");
    return ReplaceAll(page, "~amp;", "&");
}

std::string toScriptText(const std::string& text) {
    const std::string plain = ReplaceAll(text, "~amp;", "&");
    std::string script;
    script.reserve(plain.size());
    for (const char c : plain) {
        switch (c) {
            case '\\': script += "\\\\"; break;
            case '\'': script += "\\'"; break;
            case '"': script += "\\\""; break;
            case '\r': script += "\\r"; break;
            case '\n': script += "\\n"; break;
            case '<': script += "\\x3C"; break;
            case '#': script += "\\x23"; break;
            default: script += c;
        }
    }
    return script;
}

std::string fromPageText(const std::string& text) {
    // "&" comes back first, so that "~amp;lt;" turns into "&lt;" and then into "<".
    std::string plain = ReplaceAll(text, "~amp;", "&");
    plain = ReplaceAll(plain, "&gt;", ">");
    plain = ReplaceAll(plain, "&lt;", "<");
    plain = ReplaceAll(plain, "&#39;", "'");
    return ReplaceAll(plain, "&#x0023;", "#");
}
