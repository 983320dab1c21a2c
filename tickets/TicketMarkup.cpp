/*
 * Edits ticket HTML as plain strings, by searching for fixed spellings rather than parsing, so
 * letter case and quotes in the searched markup matter. Some functions tidy or cut question text,
 * others turn text into something fit for a quoted attribute. Changes to form fields go in two
 * steps: the field is located and described as a splice, then splices are applied in one copy.
 * Callers can thus collect many changes against the same unchanged page.
 */
#include "tickets/TicketMarkup.h"

#include "text/PageText.h"
#include "text/TextHelpers.h"

#include <vector>

namespace {

constexpr std::size_t npos = std::string::npos;

// The squeezed text without the line breaks (and the blank after or before each) at its
// ends.
std::string squeezedWithoutBreaks(const std::string& text) {
    static const std::string br = "<br/>";
    const std::string squeezed = SqueezeSpaces(text);
    std::size_t begin = 0, end = squeezed.size();
    // Each round drops one break and the blank behind it. "<br/> a <br/>" has 13 characters: begin
    // moves to 6 here, end moves to 7 in the next loop, and "a" is left. The length test ends both
    // loops when only breaks were there.
    while (end - begin >= br.size() && squeezed.compare(begin, br.size(), br) == 0) {
        begin += br.size();
        if (begin < end && squeezed[begin] == ' ') ++begin;
    }
    while (end - begin >= br.size() && squeezed.compare(end - br.size(), br.size(), br) == 0) {
        end -= br.size();
        if (end > begin && squeezed[end - 1] == ' ') --end;
    }
    return squeezed.substr(begin, end - begin);
}

struct Piece {
    std::string text;
    bool table;
};

// The pieces joined in order give the text back, and no text piece is empty, so tables that touch
// become direct neighbours. "a<TABLE>x</Table>b" gives "a", the table and "b".
std::vector<Piece> splitTables(const std::string& text) {
    static const std::string open = "<TABLE", close = "</Table>";
    std::vector<Piece> pieces;
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t start = text.find(open, from);
        const std::size_t end = start == npos ? npos : text.find(close, start);
        if (end == npos) break;  // no complete table left: the rest is text
        if (start > from) pieces.push_back({text.substr(from, start - from), false});
        pieces.push_back({text.substr(start, end + close.size() - start), true});
        from = end + close.size();
    }
    if (from < text.size()) pieces.push_back({text.substr(from), false});
    return pieces;
}

// The table with the float style in its first tag.
std::string floated(std::string table) {
    const std::size_t close = table.find('>');
    if (close == npos) return table;
    // In a tag ending in "/>" the style goes before the slash, otherwise before the ">".
    const std::size_t at = close > 0 && table[close - 1] == '/' ? close - 1 : close;
    return table.insert(at, " style='float:left'");
}

bool hasBreak(const std::string& text) { return text.find("<br>") != npos || text.find("<br/>") != npos; }

}  // namespace

std::string TrimBreaks(const std::string& text) { return squeezedWithoutBreaks(ReplaceAll(text, "<BR>", "<br/>")); }

// Walks the pieces with one state: inRun means that a container div is open and must be closed
// exactly once. Table, " and ", table opens the container at the first table, floats the text and
// the second table inside it, and closes it after the loop.
std::string FloatTables(const std::string& text) {
    const std::vector<Piece> pieces = splitTables(text);
    std::string result;
    result.reserve(text.size() + 64);
    bool inRun = false;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        const bool last = i + 1 == pieces.size();
        if (piece.table && inRun) {
            // Only touching tables need this spacer, since a text between them brings its own
            // blanks. Index i - 1 exists because a run starts at an earlier piece.
            if (pieces[i - 1].table) result += "<div style='float:left'>&nbsp;&nbsp;</div>";
            result += floated(piece.text);
        } else if (piece.table && !last &&
                   (pieces[i + 1].table || pieces[i + 1].text.find("<br>") == npos)) {
            // A table that is last, or is followed by text with "<br>", does not get here and is
            // copied unchanged below.
            result += "<div style='overflow: hidden; _zoom: 1'>" + floated(piece.text);
            inRun = true;
        } else if (!piece.table && inRun) {
            if (!hasBreak(piece.text)) {
                result += "<div style='float:left'>&nbsp;" + piece.text + "&nbsp;</div>";
            } else {
                // A text with a line break ends the run, and the container is closed first so that
                // the text stands outside it.
                result += "</div>" + piece.text;
                inRun = false;
            }
        } else {
            result += piece.text;
        }
    }
    // A run that reaches the end is closed there, so the container never stays open.
    if (inRun) result += "</div>";
    return result;
}

// The cut starts at the class attribute, so the tag is opened anew in front of it and attributes
// before the class are lost. Everything after it is kept, to the end of the text.
std::string SolutionBox(const std::string& text) {
    const std::size_t box = text.find("class=\"tabcontent");
    return box == npos ? std::string() : "<div " + text.substr(box);
}

// `by` must not contain `tagStart`, or the passes would never end. With "<span" and an empty `by`,
// "<sp<span>an x>y" becomes "<span x>y" in the first pass and "y" in the second.
std::string ReplaceTags(const std::string& text, const std::string& tagStart, const std::string& by) {
    std::string result = text;
    // One pass replaces every tag it meets; a tag can only form anew where one was taken
    // out, so passes repeat until one finds none.
    for (std::size_t at = result.find(tagStart); at != npos; at = result.find(tagStart)) {
        std::string pass;
        pass.reserve(result.size());
        std::size_t copied = 0;
        for (; at != npos; at = result.find(tagStart, copied)) {
            const std::size_t close = result.find('>', at);
            pass.append(result, copied, at - copied);
            pass += by;
            // A tag without ">" takes the rest of the text with it.
            copied = close == npos ? result.size() : close + 1;
        }
        pass.append(result, copied, npos);
        result = std::move(pass);
    }
    return result;
}

// Each character is handled once, so the "&" of a reference written here is not escaped again; a
// reference already in the text is, "&lt;" becoming "&amp;lt;".
std::string AttributeText(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size() + 16);
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&#39;"; break;
            case '#': escaped += "&#35;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

namespace {

// The value of the attribute alt="..." in `tag`, as it stands there; empty when it has none.
std::string altOf(const std::string& tag) {
    // The leading blank keeps names that merely end in "alt", such as "data-alt", from matching.
    static const std::string alt = " alt=\"";
    const std::size_t at = tag.find(alt);
    if (at == npos) return {};
    const std::size_t start = at + alt.size(), end = tag.find('"', start);
    return end == npos ? std::string() : tag.substr(start, end - start);
}

}  // namespace

std::string AccessibleText(const std::string& html) {
    std::string text;
    text.reserve(html.size());
    for (std::size_t at = 0; at < html.size();) {
        const char c = html[at];
        if (c == '<') {
            const std::size_t close = html.find('>', at);
            const std::string tag = html.substr(at, close == npos ? npos : close + 1 - at);
            const bool image = LowerCase(tag.substr(0, 4)) == "<img";
            // The blanks keep words apart that only a tag separated: "a<br/>b" is read as "a b".
            text += " " + (image ? altOf(tag) : std::string()) + " ";
            at = close == npos ? html.size() : close + 1;
            continue;
        }
        // "&" falls through to the last branch unchanged, as the input is HTML and its references
        // are already written.
        if (c == '"') text += "&quot;";
        else if (c == '\'') text += "&#39;";
        else if (c == '>') text += "&gt;";
        else if (c == '\r' || c == '\n' || c == '\t') text += ' ';
        else text += c;
        ++at;
    }
    const std::string squeezed = SqueezeSpaces(text);
    return squeezed == " " ? std::string() : squeezed;
}

std::string AriaLabel(const std::string& html) {
    const std::string text = AccessibleText(html);
    return text.empty() ? std::string() : " aria-label=\"" + text + "\"";
}

// Positions refer to the original text, not to one shifted by earlier changes. For "abcdef",
// replacing 2 bytes at 1 by "X" and inserting "-" at 4 gives "aXd-ef". A splice starting before
// the end of the previous one would make the unsigned subtraction wrap.
std::string ApplySplices(const std::string& text, const std::vector<sSplice>& splices) {
    std::string result;
    result.reserve(text.size() + 16 * splices.size());
    std::size_t copied = 0;
    for (const sSplice& splice : splices) {
        result.append(text, copied, splice.at - copied);
        result += splice.text;
        copied = splice.at + splice.length;
    }
    result.append(text, copied, npos);
    return result;
}

std::optional<sField> FindFieldValue(const std::string& page, const std::string& name, const std::string& value,
                                     bool insert, bool textarea, std::size_t from) {
    const std::string tag = textarea ? "<textarea" : "<INPUT TYPE=";
    insert = insert || textarea;
    for (std::size_t at = page.find(tag, from); at != npos; at = page.find(tag, at + tag.size())) {
        const std::size_t nameAt = page.find("NAME=", at + tag.size());
        if (nameAt == npos || nameAt + 6 > page.size()) return std::nullopt;
        // Six characters are "NAME=" and its opening quote, of either sort.
        const std::size_t nameStart = nameAt + 6;
        const std::size_t nameEnd = page.find_first_of("\"'", nameStart);
        if (nameEnd == npos) return std::nullopt;
        // The whole name is compared, so "bmenu1" does not stop at the box "bmenu10".
        if (page.compare(nameStart, nameEnd - nameStart, name) != 0) continue;
        // A double quote would end the attribute the value is written into.
        std::string shown = ReplaceAll(toPageText(value), "\"", "&quot;");
        if (insert) {
            const std::size_t close = page.find('>', nameEnd);
            if (close == npos) return std::nullopt;
            // Length 0 makes this a pure insertion: behind the ">" for a textarea, in front of it
            // for an input, where the text joins the attributes, as cTicketMenu does with
            // "Checked".
            return sField{at, {textarea ? close + 1 : close, 0, std::move(shown)}};
        }
        const std::size_t valueAt = page.find("VALUE=", nameEnd);
        if (valueAt == npos || valueAt + 7 > page.size()) return std::nullopt;
        // Seven characters are "VALUE=" and its opening quote. The old value up to the next quote
        // is replaced; for VALUE='' that length is 0.
        const std::size_t valueStart = valueAt + 7;
        const std::size_t valueEnd = page.find_first_of("\"'", valueStart);
        if (valueEnd == npos) return std::nullopt;
        return sField{at, {valueStart, valueEnd - valueStart, std::move(shown)}};
    }
    return std::nullopt;
}

// The page is left untouched when the field is not found.
bool SetFieldValue(std::string& page, const std::string& name, const std::string& value, bool insert, bool textarea) {
    const std::optional<sField> field = FindFieldValue(page, name, value, insert, textarea);
    if (field) page = ApplySplices(page, {field->value});
    return field.has_value();
}
