// Drives cParser over arbitrary bytes with a mix of operations chosen by the input's first
// bytes, and checks the results against plain reference scans built on FirstWord. Also runs
// the text helpers over the same bytes. Every run does a bounded number of operations.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "text/PageText.h"
#include "text/Parser.h"
#include "text/TagVocabulary.h"
#include "text/TextHelpers.h"

namespace {

// Replays the input as a series of parser calls whose outcome can be predicted without the parser,
// and aborts on the first mismatch so that the fuzzer reports it. The entry point first runs up to
// 24 operations on one parser, whose position carries over from one to the next, with a copied
// parser showing where a block begins. It then reads what is left in table order until the end or
// a standstill, and last passes the same text to the helper checks, which do not depend on the
// parser's state.
#define FUZZ_CHECK(cond) \
    do {                 \
        if (!(cond)) std::abort(); \
    } while (0)

// The reference scans take FirstWord at every '#', which is quadratic on hostile input,
// so they only run on inputs up to this size.
constexpr std::size_t kReferenceLimit = 2048;

bool contains(const std::vector<std::string>& list, const std::string& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

// Expects `start` just after a start tag, hence the depth of 1, and looks for '#' only from `start
// + 1`. With start 0, "a#end" ends at 1, while an "#end" at 0 itself is passed over; an unclosed
// block runs to the end of the text.
std::size_t referenceBlockEnd(const std::string& text, std::size_t start) {
    std::size_t depth = 1;
    for (std::size_t p = start + 1; p < text.size(); ++p) {
        if (text[p] != '#') continue;
        const std::string word = FirstWord(text, p);
        if (contains(tagVocabulary().BlockTags, word)) ++depth;
        else if (word == "#end" && --depth == 0) return p;
    }
    return text.size();
}

// Unlike the block scan, this one tests `from` itself, so free text that begins at a known tag is
// empty.
std::size_t referenceTextEnd(const std::string& text, std::size_t from) {
    for (std::size_t p = from; p < text.size(); ++p)
        if (text[p] == '#' && contains(tagVocabulary().KnownTags, FirstWord(text, p))) return p;
    return text.size();
}

// What ReadBlock must give for a block running from `start` to `end`.
void checkBlock(const std::string& text, std::size_t start, std::size_t end,
                const std::string& out) {
    // Only trailing spaces are trimmed; a line break before the end tag stays in the block.
    std::size_t length = end - start;
    while (length > 0 && text[start + length - 1] == ' ') --length;
    FUZZ_CHECK(out == text.substr(start, length));
}

bool atEndReference(const std::string& text, std::size_t position) {
    std::size_t n = text.size();
    auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\0'; };
    while (n > 0 && blank(text[n - 1])) --n;
    // The last character that is not blank already counts as the end, so in "ab  " position 1 is
    // enough. A single such character must be passed first, since n - 1 would be 0 and hold
    // everywhere.
    return n == 0 || (n == 1 ? position >= 1 : position >= n - 1);
}

void runHelpers(const std::string& text, unsigned char seed) {
    // Ranges from 0 to size + 1, so the helpers also meet a start at the end and one past it.
    const std::size_t from = text.empty() ? 0 : seed % (text.size() + 2);

    const std::string word = FirstWord(text, from);
    FUZZ_CHECK(from >= text.size() ? word.empty() : text.compare(from, word.size(), word) == 0);
    FUZZ_CHECK(StartsWithAt(text, from, word) == (from <= text.size()));

    FUZZ_CHECK(ReplaceAll(text, "#end", "#end") == text);
    FUZZ_CHECK(ReplaceAll(text, "", "x") == text);
    const std::string replaced = ReplaceAll(text, "#", "");
    FUZZ_CHECK(replaced.find('#') == std::string::npos);
    FUZZ_CHECK(ReplaceAll(text, "\r\n", "<br>").find("\r\n") == std::string::npos);

    const std::string between = Between(text, "[", "]");
    FUZZ_CHECK(between.find(']') == std::string::npos);
    FUZZ_CHECK(between.empty() || text.find("[" + between + "]") != std::string::npos);

    const std::string lower = LowerCase(text);
    FUZZ_CHECK(lower.size() == text.size() && LowerCase(lower) == lower);

    const std::string squeezed = SqueezeSpaces(text);
    if (text.size() >= 2) {
        FUZZ_CHECK(squeezed.find("  ") == std::string::npos);
        FUZZ_CHECK(squeezed.empty() || (squeezed.front() != ' ' && squeezed.back() != ' '));
    } else {
        FUZZ_CHECK(squeezed == text);
    }

    FUZZ_CHECK(LeadingInt(text, from) >= 0);

    const std::size_t earliest = FindEarliest(text, "#end", "#}", from);
    // npos is the largest size_t, so the minimum picks whichever string was found and stays npos
    // when neither was.
    FUZZ_CHECK(earliest == std::min(text.find("#end", from), text.find("#}", from)));

    std::string page = text;
    // Six characters give way to four, so a length two shorter means that exactly one field was
    // replaced.
    if (ReplaceField(page, "#NAME#", "Ivan"))
        FUZZ_CHECK(page.size() + 2 == text.size() && page.find("Ivan") != std::string::npos);
    else
        FUZZ_CHECK(page == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const sTagVocabulary& vocabulary = tagVocabulary();
    const bool withReference = size <= kReferenceLimit;
    cParser parser(text);

    // The first bytes choose the operations: the low three bits the kind, the rest a tag
    // and whether the end tag is consumed.
    const std::size_t operations = std::min<std::size_t>(size, 24);
    for (std::size_t i = 0; i < operations; ++i) {
        // The bit fields overlap: 0x40 and 0x80 also count in the tag index. For 0x0A the kind is
        // 2, the row is 1 modulo the table size, and the end tag stays unread.
        const unsigned op = data[i];
        const bool consumeEnd = (op & 0x80) != 0;
        const std::string& open = vocabulary.TagTable[(op >> 3) % vocabulary.TagTable.size()].open;
        const std::size_t before = parser.Position();

        cParser probe = parser;  // where the start tag, if it matches, leaves the parser
        const bool startMatches = probe.MatchTag((op & 0x40) ? "" : open);
        const std::string startTag = (op & 0x40) ? std::string() : open;
        std::string out = "stale";

        switch (op & 7) {
        case 0:
        case 1: {
            const std::string& tag = vocabulary.KnownTags[(op >> 3) % vocabulary.KnownTags.size()];
            const bool matched = parser.MatchTag(tag);
            FUZZ_CHECK(!matched || text.compare(parser.Position() - tag.size(), tag.size(), tag) == 0);
            break;
        }
        case 2:
        case 3: {
            const bool read = parser.ReadBlock(startTag, "#end", out, consumeEnd);
            // The start tag alone decides success; a missing end tag makes the block run to the
            // end of the text.
            FUZZ_CHECK(read == startMatches);
            if (!read) {
                FUZZ_CHECK(out.empty());
                break;
            }
            const std::size_t start = probe.Position();
            FUZZ_CHECK(parser.Position() >= start);
            if (withReference) {
                const std::size_t end = referenceBlockEnd(text, start);
                checkBlock(text, start, end, out);
                // 4 is the length of "#end". For an unclosed block in 10 bytes, `end` is 10 and
                // the minimum holds the position at 10, not 14.
                FUZZ_CHECK(parser.Position() == std::min(end + (consumeEnd ? 4 : 0), size));
            }
            break;
        }
        case 4: {
            const std::string endTag = (op & 0x20) ? "#}" : "#zast";
            const bool read = parser.ReadBlock(startTag, endTag, out, consumeEnd);
            FUZZ_CHECK(read == startMatches);
            if (read) {
                const std::size_t start = probe.Position();
                // These end tags do not nest: the first one at or after `start` closes the block.
                const std::size_t end = std::min(text.find(endTag, start), size);
                checkBlock(text, start, end, out);
                FUZZ_CHECK(parser.Position() ==
                           std::min(end + (consumeEnd ? endTag.size() : 0), size));
            } else {
                FUZZ_CHECK(out.empty());
            }
            break;
        }
        case 5: {
            const bool read = parser.ReadBlock(startTag, "", out, consumeEnd);
            FUZZ_CHECK(read == startMatches);
            // With no end tag the block takes the whole rest, trailing spaces included.
            FUZZ_CHECK(!read || (out == text.substr(probe.Position()) && parser.Position() == size));
            break;
        }
        case 6: {
            parser.ReadText(out);
            FUZZ_CHECK(out == text.substr(before, parser.Position() - before));
            if (withReference) FUZZ_CHECK(parser.Position() == referenceTextEnd(text, before));
            break;
        }
        default:
            FUZZ_CHECK(parser.AtEnd() == atEndReference(text, parser.Position()));
            break;
        }
        FUZZ_CHECK(parser.Position() >= before && parser.Position() <= size);
    }

    // Then read the rest the way the loaders do: blocks, single tags, free text. Each round
    // either moves forward or stops, so this ends after at most size + 1 rounds.
    std::string out;
    while (!parser.AtEnd()) {
        const std::size_t before = parser.Position();
        bool read = false;
        for (const sTeg& row : vocabulary.TagTable) {
            if (parser.ReadBlock(row.open, row.close, out, true)) {
                read = true;
                break;
            }
        }
        if (!read) {
            for (const std::string& tag : vocabulary.SingleTags) {
                if (parser.MatchTag(tag)) break;
            }
            parser.ReadText(out);
        }
        // A known tag that no table row or single tag consumes stops ReadText at once, and without
        // this exit the loop would stay there for ever.
        if (parser.Position() == before) break;
    }

    runHelpers(text, size > 0 ? data[size - 1] : 0);
    return 0;
}
