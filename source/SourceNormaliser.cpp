#include "source/SourceNormaliser.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <vector>

#include "errors/Messages.h"
#include "text/TagVocabulary.h"
#include "text/TextHelpers.h"

// Every step below is one left-to-right pass over the text: it writes its result into a
// second buffer, or changes the text in place where lengths stay or the work is rare, so
// the whole normalisation costs a fixed number of passes. Searches whose start only moves
// forward go through ForwardFinder, which never scans a byte twice.

namespace {

// The tags that start a ticket's answer part, and the end of the ticket, last.
constexpr std::string_view kAnswerTags[] = {"#vars", "#varn", "#stand", "#number", "#maxlength", "#}"};

constexpr std::size_t npos = std::string::npos;

// A byte of a word: anything but space, CR and LF (TAB belongs to the word).
bool startsWord(char c) { return !IsWordBreak(c); }

// Whether `pattern` stands at `at`. Compared in place: the patterns are a few bytes long and
// are tried at every '#' of a source, where a library compare call costs more than the bytes.
bool matchesAt(const std::string& text, std::size_t at, std::string_view pattern) {
    if (at > text.size() || text.size() - at < pattern.size()) return false;
    const char* p = text.data() + at;
    for (std::size_t k = 0; k < pattern.size(); ++k)
        if (p[k] != pattern[k]) return false;
    return true;
}

// The first occurrence of `pattern` at or after `from`, or npos.
std::size_t findFrom(const std::string& text, std::string_view pattern, std::size_t from) {
    return std::string_view(text).find(pattern, from);
}

// The first occurrence of a pattern at or after `from`, for callers whose `from` never
// decreases: an answer that still lies ahead is returned again without searching.
class ForwardFinder {
public:
    ForwardFinder(const std::string& text, std::string pattern) : text_(text), pattern_(std::move(pattern)) {}

    std::size_t next(std::size_t from) {
        if (!searched_ || (found_ != npos && found_ < from)) {
            found_ = findFrom(text_, pattern_, from);
            searched_ = true;
        }
        return found_;
    }

private:
    const std::string& text_;
    const std::string pattern_;
    std::size_t found_ = npos;
    bool searched_ = false;
};

// The same for the first byte that satisfies a predicate; the text length when none does.
template <bool (*Wanted)(char)>
class ForwardScan {
public:
    explicit ForwardScan(const std::string& text) : text_(text) {}

    std::size_t next(std::size_t from) {
        if (!searched_ || found_ < from) {
            found_ = from;
            while (found_ < text_.size() && !Wanted(text_[found_])) ++found_;
            searched_ = true;
        }
        return found_;
    }

private:
    const std::string& text_;
    std::size_t found_ = 0;
    bool searched_ = false;
};

std::size_t earliest(std::size_t a, std::size_t b) { return a < b ? a : b; }

// Appends text[from, to) with every CR LF inside the range turned into "<br/>".
void appendWithBreaks(std::string& out, const std::string& text, std::size_t from, std::size_t to) {
    while (from < to) {
        const void* cr = std::memchr(text.data() + from, '\r', to - from);
        const std::size_t p = cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - text.data()) : to;
        out.append(text, from, p - from);
        if (p == to) return;
        if (p + 1 < to && text[p + 1] == '\n') {
            out += "<br/>";
            from = p + 2;
        } else {
            out += '\r';
            from = p + 1;
        }
    }
}

// Appends the run of spaces, CR and LF at `from`: as one "<br/>" when it holds a line feed,
// unchanged otherwise. Returns the position behind the run.
std::size_t appendLineEndRun(std::string& out, const std::string& text, std::size_t from) {
    std::size_t end = from;
    bool hasLineFeed = false;
    while (end < text.size() && IsWordBreak(text[end])) hasLineFeed |= text[end++] == '\n';
    if (hasLineFeed)
        out += "<br/>";
    else
        out.append(text, from, end - from);
    return end;
}

// Ends a pass that copies `in` to `out` and acts on some places on the way, `copied` bytes
// of `in` being done. A pass that found nothing to act on has written nothing: it then
// returns false and its caller keeps the text as it is, which spares a copy of the whole
// text for each of the many steps that most sources give nothing to do.
bool finishPass(const std::string& in, std::string& out, std::size_t copied) {
    if (copied == 0 && out.empty()) return false;
    out.append(in, copied, npos);
    return true;
}

// Whether text[from, to) holds a CR LF. Looks no further than `to`.
bool hasLineBreak(const std::string& text, std::size_t from, std::size_t to) {
    while (from + 1 < to) {
        const void* cr = std::memchr(text.data() + from, '\r', to - 1 - from);
        if (!cr) return false;
        from = static_cast<std::size_t>(static_cast<const char*>(cr) - text.data()) + 1;
        if (text[from] == '\n') return true;
    }
    return false;
}

// Copies `in` up to `start` and then [start, end) with its CR LFs as "<br/>", `copied`
// bytes of `in` being done; a range without line breaks is left for the final copy.
void breakLinesBetween(std::string& out, const std::string& in, std::size_t& copied, std::size_t start,
                       std::size_t end) {
    if (!hasLineBreak(in, start, end)) return;
    out.append(in, copied, start - copied);
    appendWithBreaks(out, in, start, end);
    copied = end;
}

// ReplaceAll in place. Most sources hold none of the rarer patterns, and a quick search
// then spares building a new text.
void replaceAllIn(std::string& text, const std::string& from, const std::string& to) {
    if (findFrom(text, from, 0) != npos) text = ReplaceAll(text, from, to);
}

struct Replacement {
    std::string_view from;
    std::string_view to;
};

// Replaces every occurrence of each `from` in one pass. Every `from` is '#' and at least one
// more byte, none is the start of another and no `to` holds one, so this gives what
// replacing them one after the other would.
bool replaceMarkers(const std::string& in, std::string& out, std::initializer_list<Replacement> replacements) {
    std::array<bool, 256> follower{};  // the bytes that stand behind '#' in some `from`
    for (const Replacement& r : replacements) follower[static_cast<unsigned char>(r.from[1])] = true;
    out.reserve(in.size());
    std::size_t copied = 0;
    for (std::size_t p = in.find('#'); p != npos; p = in.find('#', p + 1)) {
        if (p + 1 == in.size() || !follower[static_cast<unsigned char>(in[p + 1])]) continue;
        for (const Replacement& r : replacements) {
            if (!matchesAt(in, p, r.from)) continue;
            out.append(in, copied, p - copied);
            out += r.to;
            copied = p + r.from.size();
            p = copied - 1;
            break;
        }
    }
    return finishPass(in, out, copied);
}

// ---------------------------------------------------------------------------------------
// The tags whose case and spacing are put right: the open and close of every tag-table row,
// then the single tags, each once.

class TagList {
public:
    TagList() {
        const sTagVocabulary& vocabulary = tagVocabulary();
        auto add = [this](const std::string& tag) {
            if (std::find(tags_.begin(), tags_.end(), tag) == tags_.end()) tags_.push_back(tag);
        };
        for (const sTeg& row : vocabulary.TagTable) {
            add(row.open);
            add(row.close);
        }
        for (const std::string& tag : vocabulary.SingleTags) add(tag);
        // Asked at every '#' of a source: the tags are grouped by the byte behind their '#',
        // so only the few tags that start alike are compared.
        for (const std::string& tag : tags_) byFirstLetter_[static_cast<unsigned char>(tag[1])].push_back(tag);
    }

    // The length of the longest tag of the list that stands at `at`, or 0. With
    // `ignoreCase`, Latin capitals match their small letters.
    std::size_t longestAt(const std::string& text, std::size_t at, bool ignoreCase = false) const {
        if (at + 1 >= text.size() || text[at] != '#') return 0;
        const auto fold = [ignoreCase](char c) {
            return ignoreCase && c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        std::size_t longest = 0;
        for (const std::string& tag : byFirstLetter_[static_cast<unsigned char>(fold(text[at + 1]))]) {
            if (tag.size() <= longest || text.size() - at < tag.size()) continue;
            std::size_t k = 2;
            while (k < tag.size() && fold(text[at + k]) == tag[k]) ++k;
            if (k == tag.size()) longest = tag.size();
        }
        return longest;
    }

private:
    std::vector<std::string> tags_;
    std::array<std::vector<std::string>, 256> byFirstLetter_;
};

// Builds the working tag list once.
const TagList& workingTagList() {
    static const TagList list;
    return list;
}

// Reduces every run of spaces to one space.
void collapseSpaces(const std::string& in, std::string& out) {
    out.reserve(in.size());
    std::size_t copied = 0;
    for (std::size_t p = findFrom(in, "  ", 0); p != npos; p = findFrom(in, "  ", copied)) {
        out.append(in, copied, p + 1 - copied);
        copied = p + 1;
        while (copied < in.size() && in[copied] == ' ') ++copied;
    }
    out.append(in, copied, npos);
}

// Writes every vocabulary tag, in whatever case it was typed, in its lower-case spelling,
// over the same bytes; everything else keeps its case. Tags are Latin letters and braces,
// and LowerCase turns no other byte into one of those, so matching with Latin case ignored
// finds exactly the tags of the lower-cased text, without building that copy.
void canonicalTagSpelling(std::string& text, const TagList& tags) {
    for (std::size_t p = text.find('#'); p != npos; p = text.find('#', p + 1))
        for (std::size_t k = p, end = p + tags.longestAt(text, p, true); k < end; ++k)
            if (text[k] >= 'A' && text[k] <= 'Z') text[k] = static_cast<char>(text[k] - 'A' + 'a');
}

// "\@" stands for "@".
void unescapeAt(std::string& text) { replaceAllIn(text, "\\@", "@"); }

// "\#" becomes a character reference, so it never starts a tag.
void escapeHash(std::string& text) { replaceAllIn(text, "\\#", "&#x0023;"); }

// Drops a quoted text that holds only blanks, written as `#text"`, together with
// everything up to the "#end" behind it.
bool dropBlankQuotedTexts(const std::string& in, std::string& out) {
    ForwardFinder quotes(in, "\"");
    ForwardFinder ends(in, "#end");
    out.reserve(in.size());
    std::size_t copied = 0;
    std::size_t from = 0;
    for (std::size_t p; (p = findFrom(in, "#text\"", from)) != npos;) {
        const std::size_t start = p + 6;
        const std::size_t quote = quotes.next(start);
        if (quote == npos) break;
        from = quote;
        if (!std::all_of(in.begin() + start, in.begin() + quote, IsBlank)) continue;
        const std::size_t end = ends.next(quote + 1);
        if (end == npos) continue;  // nothing closes it: the marker stays in the text
        out.append(in, copied, p - copied);
        copied = from = end + 4;
    }
    return finishPass(in, out, copied);
}

// Drops the empty question texts `#text""#end` and `#text" "#end`.
void dropEmptyTexts(std::string& text) {
    replaceAllIn(text, "#text\"\"#end", "");
    replaceAllIn(text, "#text\" \"#end", "");
}

// Glues each "#text" to what follows, so its opening quote stands right behind it.
bool glueTextTags(const std::string& in, std::string& out) {
    out.reserve(in.size());
    std::size_t copied = 0;
    for (std::size_t p = findFrom(in, "#text", 0); p != npos; p = findFrom(in, "#text", copied)) {
        std::size_t end = p + 5;
        out.append(in, copied, end - copied);
        while (end < in.size() && IsBlank(in[end])) ++end;
        copied = end;
    }
    return finishPass(in, out, copied);
}

// Turns the line breaks of every quoted question text into "<br/>". A formula or a raw
// HTML region inside the quotes may hold quotes of its own: the text then ends at the
// first quote behind that region's closing tag.
bool breakQuotedTextLines(const std::string& in, std::string& out) {
    ForwardFinder quotes(in, "\"");
    ForwardFinder maths(in, "#math");
    ForwardFinder rawStarts(in, "#ttstart");
    ForwardFinder ends(in, "#end");
    ForwardFinder rawStops(in, "#ttstop");
    out.reserve(in.size() + in.size() / 8);
    std::size_t copied = 0;
    std::size_t from = 0;
    for (std::size_t p; (p = findFrom(in, "#text\"", from)) != npos;) {
        const std::size_t start = p + 6;
        std::size_t end = quotes.next(start);
        for (std::size_t look = start; end != npos;) {
            const std::size_t inner = earliest(maths.next(look), rawStarts.next(look));
            if (inner == npos || inner >= end) break;
            const std::size_t close = earliest(ends.next(inner), rawStops.next(inner));
            if (close == npos) Raise(eMessage::RawTextUnbalanced);
            end = quotes.next(close);
            look = close;
        }
        if (end == npos) break;  // an unclosed quote is not a quoted text
        from = end;
        breakLinesBetween(out, in, copied, start, end);
    }
    return finishPass(in, out, copied);
}

// Turns line breaks into "<br/>" from behind each `opener` (skipping `skip` bytes of it) up
// to the next "#end". An opener inside such a block ends at the same "#end", so the pass
// goes on behind it. A block that nothing closes keeps its line breaks.
bool breakBlockLines(const std::string& in, std::string& out, const std::string& opener, std::size_t skip,
                     const std::string& longerTag) {
    ForwardFinder ends(in, "#end");
    out.reserve(in.size() + in.size() / 8);
    std::size_t copied = 0;
    std::size_t from = 0;
    for (std::size_t p; (p = findFrom(in, opener, from)) != npos;) {
        if (StartsWithAt(in, p, longerTag)) {
            from = p + 1;
            continue;
        }
        const std::size_t start = p + skip;
        const std::size_t end = ends.next(start);
        if (end == npos) break;
        from = end;
        breakLinesBetween(out, in, copied, start, end);
    }
    return finishPass(in, out, copied);
}

// Line breaks inside "#quest" blocks become "<br/>"; table-style "#questtabl" blocks keep theirs.
bool breakQuestionLines(const std::string& in, std::string& out) {
    return breakBlockLines(in, out, "#quest", 6, "#questtabl");
}

// Line breaks inside "#vars" and "#varn" blocks become "<br/>", from the byte behind the
// tag on.
bool breakVariantLines(const std::string& in, std::string& out) {
    return breakBlockLines(in, out, "#var", 5, "#varinput");
}

// A table-style question is an ordinary question from here on.
void renameTableQuestions(std::string& text) { replaceAllIn(text, "#questtabl", "#quest"); }

// "#endris" becomes "#end"; a line end behind it becomes one "<br/>".
bool closePictures(const std::string& in, std::string& out) {
    out.reserve(in.size());
    std::size_t copied = 0;
    for (std::size_t p = findFrom(in, "#endris", 0); p != npos; p = findFrom(in, "#endris", copied)) {
        out.append(in, copied, p - copied);
        out += "#end";
        copied = appendLineEndRun(out, in, p + 7);
    }
    return finishPass(in, out, copied);
}

// Hides from the later steps what a formula may contain: "#}" becomes "_num}", "<" becomes
// "_less" and a double quote "_module" (the formula element turns them back). A line end
// behind the formula's "#end" becomes one "<br/>". A formula without "#end" is left for the
// balance check to report.
bool escapeFormulas(const std::string& in, std::string& out) {
    ForwardFinder ends(in, "#end");
    out.reserve(in.size() + in.size() / 8);
    std::size_t copied = 0;
    for (std::size_t p = findFrom(in, "#math", 0); p != npos; p = findFrom(in, "#math", copied)) {
        const std::size_t end = ends.next(p);
        if (end == npos) break;
        out.append(in, copied, p - copied);
        for (std::size_t k = p; k < end; ++k) {
            if (in[k] == '#' && k + 1 < end && in[k + 1] == '}') {
                out += "_num}";
                ++k;
            } else if (in[k] == '<') {
                out += "_less";
            } else if (in[k] == '"') {
                out += "_module";
            } else {
                out += in[k];
            }
        }
        out += "#end";
        copied = appendLineEndRun(out, in, end + 4);
    }
    return finishPass(in, out, copied);
}

// "#endtabl" becomes "#end"; a CR LF behind it (after spaces) becomes "<br/>". When the
// word that follows holds an answer tag and no "#end" of its own, the table closed the
// question block, which gets its own "#end" there.
bool closeTables(const std::string& in, std::string& out) {
    std::vector<ForwardFinder> answerTags;
    for (std::string_view tag : kAnswerTags) answerTags.emplace_back(in, std::string(tag));
    ForwardScan<startsWord> wordStarts(in);
    ForwardScan<IsWordBreak> wordEnds(in);

    out.reserve(in.size());
    std::size_t copied = 0;
    for (std::size_t p = findFrom(in, "#endtabl", 0); p != npos; p = findFrom(in, "#endtabl", copied)) {
        out.append(in, copied, p - copied);
        out += "#end";
        std::size_t at = p + 8;
        while (at < in.size() && in[at] == ' ') out += in[at++];
        if (StartsWithAt(in, at, "\r\n")) {
            out += "<br/>";
            at += 2;
        }
        // The word at `at` as FirstWord gives it: leading blanks included.
        const std::size_t wordEnd = wordEnds.next(wordStarts.next(at));
        const std::size_t head = std::min(at + 8, wordEnd);
        bool closed = false;
        for (std::size_t k = at; k + 4 <= head && !closed; ++k) closed = in.compare(k, 4, "#end") == 0;
        if (!closed && std::any_of(answerTags.begin(), answerTags.end(),
                                   [&](ForwardFinder& tag) { return tag.next(at) < wordEnd; }))
            out += "#end";
        copied = at;
    }
    return finishPass(in, out, copied);
}

// Gives every vocabulary tag one space before it and, where no blank follows, one after it;
// a run of three or more blanks behind a tag keeps only its first and last byte. "#endif"
// stays whole. A tag that is the start of a longer tag of the list ("#num" in "#number",
// "#estim" in "#estimtype") is not a tag there: only the longest tag at a position counts.
//
// The text's first byte is never taken as blank space before a tag. Because each tag's
// own bytes stay whole, treating the tags in text order gives the same result as treating
// them tag by tag.
bool spaceTags(const std::string& in, std::string& out, const TagList& tags) {
    out.reserve(in.size() + in.size() / 4);
    std::size_t copied = 0;
    for (std::size_t from = 0, p; (p = in.find('#', from)) != npos;) {
        const std::size_t length = tags.longestAt(in, p);
        from = p + 1;
        if (length == 0) continue;
        out.append(in, copied, p - copied);
        while (out.size() > 1 && IsBlank(out.back())) out.pop_back();
        out += ' ';
        out.append(in, p, length);

        const std::size_t after = p + length;
        std::size_t run = 0;
        while (after + run < in.size() && IsBlank(in[after + run])) ++run;
        const bool endif = length == 4 && matchesAt(in, p, "#end") && run <= 1 && matchesAt(in, after + run, "if");
        if ((run == 0 || in[after] != ' ') && !endif) out += ' ';
        if (run >= 3) {
            out += in[after];
            out += in[after + run - 1];
        } else {
            out.append(in, after, run);
        }
        copied = from = after + run;
    }
    return finishPass(in, out, copied);
}

// Two ticket ends in a row are one.
void mergeTicketEnds(std::string& text) { replaceAllIn(text, "#} #}", "#}"); }

// Closes an open question block in front of the answer part of every ticket. In front of
// the first occurrence in a ticket of each answer tag, and of every "#}", "#end " is put
// unless it stands there already; a quote right before it, closing a quoted question text,
// goes (`text" #stand` and `text" #end #stand` both become `text #end #stand`).
//
// This is one pass for all answer tags; taking the tags one after the other over the whole
// text gives the same result. What is done in front of one tag stays within the seven bytes
// before it, and since every tag here has one space before it, no other tag's decision
// depends on those bytes.
bool closeQuestionBlocks(const std::string& in, std::string& out) {
    constexpr std::size_t kCount = std::size(kAnswerTags);
    constexpr std::size_t kTicketEnd = kCount - 1;
    // Where each tag is next treated: after the "#}" behind its last treated occurrence.
    std::size_t treatFrom[kCount] = {};
    ForwardFinder ticketEnds(in, "#}");
    out.reserve(in.size() + in.size() / 8);
    std::size_t copied = 0;
    for (std::size_t from = 0, p; (p = in.find('#', from)) != npos;) {
        from = p + 1;
        std::size_t tag = 0;
        while (tag < kCount && !matchesAt(in, p, kAnswerTags[tag])) ++tag;
        if (tag == kCount || p < treatFrom[tag] || matchesAt(in, p, "#numberwork")) continue;

        out.append(in, copied, p - copied);
        copied = p;
        // The edits touch only the last bytes written, so each costs a few byte moves.
        if (!out.ends_with("#end ")) {
            if (out.size() >= 2 && out[out.size() - 2] == '"') out.erase(out.size() - 2, 1);
            out += "#end ";
        } else if (out.size() >= 7 && out[out.size() - 7] == '"') {
            out.erase(out.size() - 7, 1);
        }
        if (tag != kTicketEnd) {
            const std::size_t ticketEnd = ticketEnds.next(p + kAnswerTags[tag].size());
            treatFrom[tag] = ticketEnd == npos ? npos : ticketEnd + 2;
        }
    }
    return finishPass(in, out, copied);
}

// Drops the closing quote of a quoted text that stands right before a table.
bool dropQuoteBeforeTables(const std::string& in, std::string& out) {
    out.reserve(in.size());
    std::size_t copied = 0;
    for (std::size_t p = findFrom(in, "#tabl", 0); p != npos; p = findFrom(in, "#tabl", p + 1)) {
        if (p < 2 || in[p - 2] != '"') continue;
        out.append(in, copied, p - 2 - copied);
        copied = p - 1;
    }
    return finishPass(in, out, copied);
}

// Removes each "#text" with the blank and the opening quote behind it, so the question text
// stands alone. When only spaces and quotes and then an "#end" follow within ten bytes,
// the empty text goes as well, through that "#end". A text that is not quoted keeps its
// first character.
bool stripTextMarkers(const std::string& in, std::string& out) {
    out.reserve(in.size());
    std::size_t copied = 0;
    for (std::size_t p = findFrom(in, "#text", 0); p != npos; p = findFrom(in, "#text", copied)) {
        out.append(in, copied, p - copied);
        std::size_t at = p + 5;
        if (at < in.size() && in[at] == ' ') ++at;
        if (at < in.size() && in[at] == '"') ++at;
        const std::size_t limit = std::min(in.size(), at + 10);
        std::size_t k = at;
        while (k < limit && (in[k] == ' ' || in[k] == '"')) ++k;
        if (k < limit && StartsWithAt(in, k, "#end")) at = k + 4;
        copied = at;
    }
    return finishPass(in, out, copied);
}

// The first "#name" of the source is the exam's name. Without one the exam cannot be read.
void markExamName(std::string& text) {
    const std::size_t p = findFrom(text, "#name", 0);
    if (p == npos) Raise(eMessage::NameTagMissing);
    text.replace(p, 5, "#examname");
}

// Theory panels and the comments for wrong and partly right answers become their HTML,
// wrapped in raw-HTML markers.
bool expandTheoryAndComments(const std::string& in, std::string& out) {
    static const char* const kHelpStart =
        "#ttstart<theory>"
        "<div onclick=\"toggle(theory)\" class=\"tabbutton blue\"><p>&nbsp;&nbsp;<b>Теория</b>&nbsp;&nbsp;</div>"
        "<div id=\"theory\" class=\"hidden\"><div class=\"tabcontent blue\">#ttstop";
    static const char* const kSolveStart =
        "#ttstart<solve><div id='solvediv'>"
        "<div class=\"tabbutton red\"><p nowrap>&nbsp;&nbsp;<b>Комментарий к неверному ответу</b>&nbsp;&nbsp;</p></div>"
        "<div><div id=\"solve\" class=\"tabcontent red\">#ttstop";
    static const char* const kPartialSolveStart =
        "#ttstart<partialsolve><div id='partialsolvediv'>"
        "<div class=\"tabbutton orange\"><p nowrap>&nbsp;&nbsp;<b>Комментарий к частично верному ответу</b>"
        "&nbsp;&nbsp;</p></div>"
        "<div><div id=\"partialsolve\" class=\"tabcontent orange\">#ttstop";
    return replaceMarkers(in, out,
                          {{"#helpstart", kHelpStart},
                           {"#helpstop", "#ttstart</div></div><br/><br/></theory>#ttstop"},
                           {"#solvstart", kSolveStart},
                           {"#solvstop", "#ttstart</div></div></div></div><br/></solve>#ttstop"},
                           {"#partialsolvstart", kPartialSolveStart},
                           {"#partialsolvstop", "#ttstart</div></div></div><br/></partialsolve>#ttstop"}});
}

// "#linkstart{target}label#linkstop" becomes a raw-HTML link that opens the target outside
// the page; the script argument has its backslashes doubled, the alt text keeps them.
// An empty "#linkstart#linkstop" stays in the text unchanged, and the links behind it still
// expand.
bool expandLinks(const std::string& in, std::string& out) {
    ForwardFinder stops(in, "#linkstop");
    out.reserve(in.size());
    std::size_t copied = 0;
    for (std::size_t from = 0, p; (p = findFrom(in, "#linkstart", from)) != npos;) {
        const std::size_t start = p + 10;
        const std::size_t stop = stops.next(start);
        if (stop == npos) break;
        if (stop == start) {
            from = start;
            continue;
        }
        const std::string link = in.substr(start, stop - start);
        const std::string target = Between(link, "{", "}");
        const std::size_t brace = link.find('}');
        const std::string label = brace == npos ? link : link.substr(brace + 1);
        out.append(in, copied, p - copied);
        out += "#ttstart<a href=\"#\" onclick=\"window.external.Browse('";
        out += ReplaceAll(target, "\\", "\\\\");
        out += "')\" alt=\"";
        out += target;
        out += "\">";
        out += label;
        out += "</a>#ttstop";
        copied = from = stop + 9;
    }
    return finishPass(in, out, copied);
}

// One protected region: the positions of its opening and its closing tag.
struct TagBlock {
    std::size_t open;
    std::size_t close;
};

// The regions of one tag pair, in text order. Each opening needs a closing tag before the
// next opening.
std::vector<TagBlock> tagBlocks(const std::string& in, const std::string& open, const std::string& close) {
    ForwardFinder opens(in, open);
    ForwardFinder closes(in, close);
    std::vector<TagBlock> blocks;
    for (std::size_t a = opens.next(0); a != npos;) {
        const std::size_t c = closes.next(a + 1);
        const std::size_t nextOpen = opens.next(a + 1);
        if (c == npos || nextOpen < c) Raise(eMessage::TagUnbalanced, {open});
        blocks.push_back({a, c});
        a = nextOpen;
    }
    return blocks;
}

struct ProtectedRegions {
    std::vector<TagBlock> raw;       // #ttstart ... #ttstop
    std::vector<TagBlock> formulas;  // #math ... #end
};

// Checks that raw-HTML and formula regions are balanced and records where they lie.
ProtectedRegions protectedRegions(const std::string& in) {
    ProtectedRegions regions;
    regions.raw = tagBlocks(in, "#ttstart", "#ttstop");
    regions.formulas = tagBlocks(in, "#math", "#end");
    return regions;
}

// The bytes strictly inside the regions, as sorted, disjoint [from, to) ranges. Regions of
// one kind never overlap; a formula may lie inside a raw-HTML region.
std::vector<TagBlock> protectedRanges(const ProtectedRegions& regions) {
    std::vector<TagBlock> ranges;
    ranges.reserve(regions.raw.size() + regions.formulas.size());
    std::merge(regions.raw.begin(), regions.raw.end(), regions.formulas.begin(), regions.formulas.end(),
               std::back_inserter(ranges), [](const TagBlock& a, const TagBlock& b) { return a.open < b.open; });
    std::vector<TagBlock> merged;
    for (const TagBlock& block : ranges) {
        const TagBlock range{block.open + 1, block.close};
        if (!merged.empty() && range.open <= merged.back().close)
            merged.back().close = std::max(merged.back().close, range.close);
        else
            merged.push_back(range);
    }
    return merged;
}

// Appends text[from, to) with "<" and ">" written as "&lt;" and "&gt;", except those of
// "<br/>": a "<" followed by "br" and a ">" preceded by "r/" stay.
void appendEscaped(std::string& out, const std::string& text, std::size_t from, std::size_t to) {
    std::size_t copied = from;
    for (std::size_t p = from; p < to; ++p) {
        const char c = text[p];
        if (c != '<' && c != '>') continue;
        if (c == '<' && StartsWithAt(text, p + 1, "br")) continue;
        if (c == '>' && p >= 2 && text.compare(p - 2, 2, "r/") == 0) continue;
        out.append(text, copied, p - copied);
        out += c == '<' ? "&lt;" : "&gt;";
        copied = p + 1;
    }
    out.append(text, copied, to - copied);
}

// Outside the protected regions, "<" and ">" are shown as they are; only the line break
// "<br/>" passes.
bool escapeMarkup(const std::string& in, std::string& out, const ProtectedRegions& regions) {
    out.reserve(in.size() + in.size() / 8);
    std::size_t done = 0;
    for (const TagBlock& range : protectedRanges(regions)) {
        appendEscaped(out, in, done, range.open);
        out.append(in, range.open, range.close - range.open);
        done = range.close;
    }
    appendEscaped(out, in, done, in.size());
    return true;
}

// The raw-HTML markers have done their work.
bool dropRawMarkers(const std::string& in, std::string& out) {
    return replaceMarkers(in, out, {{"#ttstart", ""}, {"#ttstop", ""}});
}

}  // namespace

sNormalisedSource normaliseSource(const std::string& source) {
    const TagList& tags = workingTagList();
    std::string text;
    std::string next;
    // Runs a step that builds a new text: from `text` into the cleared `next`, which then
    // becomes the text unless the step found nothing to do. The two buffers keep their
    // memory from step to step. The steps that change the text in place are called directly.
    auto run = [&](auto step, const auto&... arguments) {
        next.clear();
        if (step(text, next, arguments...)) text.swap(next);
    };
    // Room for the growth of a typical source (HTML for theory and comments, "<br/>"s), so
    // the buffers are not moved while the steps run.
    text.reserve(2 * source.size());
    next.reserve(2 * source.size());
    collapseSpaces(source, text);
    canonicalTagSpelling(text, tags);
    unescapeAt(text);
    escapeHash(text);
    run(dropBlankQuotedTexts);
    dropEmptyTexts(text);
    run(glueTextTags);
    run(breakQuotedTextLines);
    run(breakQuestionLines);
    run(breakVariantLines);
    renameTableQuestions(text);
    run(closePictures);
    run(escapeFormulas);
    run(closeTables);
    run(spaceTags, tags);
    mergeTicketEnds(text);
    run(closeQuestionBlocks);
    run(dropQuoteBeforeTables);
    run(stripTextMarkers);
    markExamName(text);
    run(expandTheoryAndComments);

    sNormalisedSource result;
    result.hasSolutions = findFrom(text, "<solve>", 0) != npos || findFrom(text, "<partialsolve>", 0) != npos;
    run(expandLinks);
    run(escapeMarkup, protectedRegions(text));
    run(dropRawMarkers);
    result.text = std::move(text);
    return result;
}
