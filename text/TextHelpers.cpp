/*
 * Stateless byte-string helpers for searching, replacing, case folding and reading numbers; the
 * one shared datum is a constant case table. Each function leaves its input untouched and returns
 * a fresh value. Missing matches and start positions at or past the end come back as an empty
 * string, zero, false or npos, so callers need no range check first.
 */
#include "text/TextHelpers.h"

#include <algorithm>
#include <array>
#include <climits>

namespace {


// Windows-1251 capitals to small letters. Written as byte values so the table does not
// depend on the compiler's execution character set.
constexpr std::array<unsigned char, 256> makeLowerTable() {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = static_cast<unsigned char>(i);
    for (int c = 'A'; c <= 'Z'; ++c) t[c] = static_cast<unsigned char>(c + ('a' - 'A'));
    for (int c = 0xC0; c <= 0xDF; ++c) t[c] = static_cast<unsigned char>(c + 0x20);  // А..Я
    // Ё lies outside the run 0xC0..0xDF and its small letter is 0x10 higher, not 0x20, so the loop
    // above cannot cover it.
    t[0xA8] = 0xB8;                                                                // Ё
    return t;
}

constexpr std::array<unsigned char, 256> kLower = makeLowerTable();

}  // namespace

std::string FirstWord(const std::string& text, std::size_t from) {
    if (from >= text.size()) return {};
    std::size_t p = from;
    while (p < text.size() && IsWordBreak(text[p])) ++p;
    while (p < text.size() && !IsWordBreak(text[p])) ++p;
    // The length counts from `from`, not from the word: " ab cd" from 0 gives " ab", so adding the
    // result's size to `from` lands right behind the word.
    return text.substr(from, p - from);
}

std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;  // an empty pattern would match everywhere without end
    std::string result;
    std::size_t done = 0;
    // `done` marks the start of the text not yet copied. Searching on from there keeps matches
    // from overlapping: "aaa" with "aa" replaced by "b" gives "ba".
    for (std::size_t hit = text.find(from); hit != std::string::npos; hit = text.find(from, done)) {
        result.append(text, done, hit - done);
        result += to;
        done = hit + from.size();
    }
    result.append(text, done, std::string::npos);
    return result;
}

std::string Between(const std::string& text, const std::string& open, const std::string& close) {
    const std::size_t o = text.find(open);
    if (o == std::string::npos) return {};
    const std::size_t from = o + open.size();
    // The search starts behind `open`, so equal delimiters work: "|x|" with "|" twice gives "x".
    const std::size_t c = text.find(close, from);
    if (c == std::string::npos) return {};
    return text.substr(from, c - from);
}

std::string LowerCase(const std::string& text) {
    std::string result = text;
    // A plain char may be signed; without the inner cast Cyrillic bytes would become negative
    // indices.
    for (char& c : result) c = static_cast<char>(kLower[static_cast<unsigned char>(c)]);
    return result;
}

std::string SqueezeSpaces(const std::string& text) {
    if (text.size() < 2) return text;
    std::string result;
    result.reserve(text.size());
    bool pendingSpace = false;
    for (char c : text) {
        if (c == ' ') {
            pendingSpace = !result.empty();  // spaces before the first word are dropped
        } else {
            if (pendingSpace) result += ' ';
            pendingSpace = false;
            result += c;
        }
    }
    return result;  // a pending space at the end is never written
}

std::int32_t LeadingInt(const std::string& text, std::size_t from) {
    std::int64_t value = 0;
    // Capping after every digit keeps the product within 64 bits however long the run is.
    for (std::size_t p = from; p < text.size() && IsDigit(text[p]); ++p)
        value = std::min<std::int64_t>(value * 10 + (text[p] - '0'), INT32_MAX);
    return static_cast<std::int32_t>(value);
}

std::size_t FindEarliest(const std::string& text, const std::string& a, const std::string& b,
                         std::size_t from) {
    const std::size_t pa = text.find(a, from);
    const std::size_t pb = text.find(b, from);
    return pa < pb ? pa : pb;  // npos is the largest value, so a missing one never wins
}

bool StartsWithAt(const std::string& text, std::size_t at, const std::string& word) {
    // The first test keeps the unsigned subtraction from wrapping. An empty `word` matches even at
    // the very end.
    if (at > text.size() || text.size() - at < word.size()) return false;
    return text.compare(at, word.size(), word) == 0;
}

std::size_t CountOf(const std::string& text, const std::string& what) {
    if (what.empty()) return 0;
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
    return count;
}

std::int32_t TextToInt(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    std::int64_t value = 0;
    // The cap lies above both 32-bit limits so that the sign can still decide: "-3000000000" stays
    // 3000000000 here and clamps to INT32_MIN, while a cap at INT32_MAX would end one short of it.
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = std::min<std::int64_t>(value * 10 + (text[at] - '0'), std::int64_t{1} << 32);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(negative ? -value : value, INT32_MIN, INT32_MAX));
}
