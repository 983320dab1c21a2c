/*
 * Builds, takes apart and checks the text form of an exam result. Values are escaped on the way
 * into an element and decoded on the way out, so a search for a closing tag is not misled by typed
 * text. ReadProtocol moves a parser forward and tolerates gaps, while CheckProtocolLayout walks
 * the same order with cLayoutWalk and raises at the first deviation. Both take the result elements
 * from kResultElements, so a change to that table changes what is read and what is accepted
 * together.
 */
#include "results/ProtocolDocument.h"

#include "errors/Messages.h"
#include "text/Parser.h"
#include "text/TextHelpers.h"
#include "tickets/Ticket.h"

#include <cstdio>
#include <ctime>

// One pass over the input, so the "&" of an escape just written is not escaped again: "<" gives
// "&lt;", while a typed "&lt;" gives "&amp;lt;" and comes back as typed.
std::string EscapeProtocolValue(const std::string& value) {
    std::string stored;
    stored.reserve(value.size());
    for (char c : value) {
        switch (c) {
            case '&': stored += "&amp;"; break;
            case '<': stored += "&lt;"; break;
            case '>': stored += "&gt;"; break;
            default: stored += c;
        }
    }
    return stored;
}

std::string UnescapeProtocolValue(const std::string& stored) {
    static const std::pair<std::string, char> escapes[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}};
    std::string value;
    value.reserve(stored.size());
    // Decoded output is not scanned again: "&amp;lt;" yields "&" and then the plain text "lt;",
    // not "<". Replacing the escapes one kind after another could decode twice.
    for (std::size_t at = 0; at < stored.size();) {
        bool decoded = false;
        if (stored[at] == '&') {
            for (const auto& [text, c] : escapes) {
                if (StartsWithAt(stored, at, text)) {
                    value += c;
                    at += text.size();
                    decoded = true;
                    break;
                }
            }
        }
        // Reached for ordinary bytes and for an "&" that starts none of the escapes, so "a&b"
        // stays as it is and the position still advances.
        if (!decoded) value += stored[at++];
    }
    return value;
}

std::string ProtocolElement(const std::string& name, const std::string& value) {
    return "<" + name + ">" + EscapeProtocolValue(value) + "</" + name + ">";
}

// The search text includes the angle brackets, so "NAME" does not match inside "<STUDENTNAME>".
std::string ProtocolValue(const std::string& document, const std::string& name) {
    return UnescapeProtocolValue(Between(document, "<" + name + ">", "</" + name + ">"));
}

std::string WithoutElement(std::string document, const std::string& name) {
    const std::size_t start = document.find("<" + name + ">");
    if (start == std::string::npos) return document;
    const std::string close = "</" + name + ">";
    // Searching from the opening tag passes over a stray closing tag before it. For "a<X>b</X>c"
    // start is 1 and end is 5, so 5 + 4 - 1 = 8 bytes go and "ac" remains.
    const std::size_t end = document.find(close, start);
    if (end == std::string::npos) return document;
    document.erase(start, end + close.size() - start);
    return document;
}

std::string ProtocolTimeStamp(std::int64_t calendarSeconds) {
    const std::time_t seconds = static_cast<std::time_t>(calendarSeconds);
    // localtime_r fills this local structure instead of the C library's shared one, so calls on
    // different threads do not overwrite each other's result.
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    // tm_mon counts from 0 and tm_year from 1900, hence the corrections. The precision is a
    // minimum of digits: day 5 prints as "05", and the year keeps its four.
    std::snprintf(text, sizeof text, "%2.2d.%2.2d.%2.2d/%2.2d:%2.2d:%2.2d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::string ProtocolFileName(const std::string& examPath) {
    const std::size_t slash = examPath.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // Starting at the file name keeps a full stop in a folder from counting: "/t.d/ab" gives "ab".
    // Once a stop is found here, the rfind below cannot land before it.
    const std::size_t firstDot = examPath.find('.', nameStart);
    if (firstDot == std::string::npos) return examPath.substr(nameStart);
    return examPath.substr(nameStart, firstDot - nameStart) + examPath.substr(examPath.rfind('.'));
}

std::string VerdictDigit(double score) { return std::to_string(static_cast<std::int32_t>(verdictOf(score))); }

std::string TicketRecord(std::int32_t ticketNumber, const std::string& source, std::uint16_t seconds,
                         const std::string& answer, const std::string& verdict) {
    return "<TICKET>" + ProtocolElement("TICKETNUM", std::to_string(ticketNumber)) + ProtocolElement("TICKETSRC", source) +
           ProtocolElement("TIMESPENT", std::to_string(seconds)) + ProtocolElement("STANSWER", answer) +
           ProtocolElement("TRUEANSWER", verdict) + "</TICKET>";
}

std::string sProtocolContents::value(const std::string& name) const {
    for (const auto& [element, text] : result)
        if (element == name) return text;
    return {};
}

namespace {

// Reads element `name` at the parser's position into `value`, decoded.
bool readElement(cParser& parser, const std::string& name, std::string& value) {
    // A fresh string per call, so the caller's reused variable does not carry the previous
    // element's text over when this one is missing.
    std::string stored;
    const bool found = parser.ReadBlock("<" + name + ">", "</" + name + ">", stored, true);
    value = UnescapeProtocolValue(stored);
    return found;
}

}  // namespace

sProtocolContents ReadProtocol(const std::string& document) {
    sProtocolContents contents;
    cParser parser(document);
    std::string ignored, value;
    // Moves past the version element to the start of the results; the skipped text is dropped.
    parser.ReadBlock("", "<REZULT>", ignored, true);
    for (const char* name : kResultElements)
        if (readElement(parser, name, value)) contents.result.emplace_back(name, value);
    parser.ReadBlock("</REZULT>", "<TICKET>", ignored, false);
    // Every record read consumes its TICKETNUM, so the loop ends.
    while (!parser.AtEnd()) {
        parser.ReadBlock("<TICKET>", "<TICKETNUM>", ignored, false);
        sTicketRecord ticket;
        // A missing or empty number ends the list; the records gathered before it are kept.
        if (!readElement(parser, "TICKETNUM", ticket.number) || ticket.number.empty()) break;
        readElement(parser, "TICKETSRC", ticket.source);
        readElement(parser, "TIMESPENT", ticket.seconds);
        readElement(parser, "STANSWER", ticket.answer);
        readElement(parser, "TRUEANSWER", ticket.verdict);
        contents.tickets.push_back(std::move(ticket));
        parser.ReadBlock("</TICKET>", "<TICKET>", ignored, false);
    }
    return contents;
}

namespace {

// Walks a document tag by tag as ReadProtocol does: blanks between elements skipped, an
// element's value running to the first closing tag of its name.
class cLayoutWalk {
public:
    // Keeps references to both strings, so they must outlive the walk.
    cLayoutWalk(const std::string& text, const std::string& path) : text_(text), path_(path) {}

    // Whether `tag` stands next (after blanks).
    bool next(const std::string& tag) {
        // Blanks are consumed even when the tag does not match, but the tag itself is left for
        // expect().
        skipBlanks();
        return StartsWithAt(text_, at_, tag);
    }
    // Consumes `tag`; (98) when something else stands there.
    void expect(const std::string& tag) {
        if (!next(tag)) Raise(eMessage::ProtocolLayout, {path_, tag});
        at_ += tag.size();
    }
    // Consumes the element `name` and gives its stored value.
    std::string element(const std::string& name) {
        expect("<" + name + ">");
        const std::string close = "</" + name + ">";
        // The value may be empty. Escaping keeps typed text from containing this closing tag, so
        // the first one found ends the element.
        const std::size_t end = text_.find(close, at_);
        if (end == std::string::npos) Raise(eMessage::ProtocolLayout, {path_, close});
        std::string value = text_.substr(at_, end - at_);
        at_ = end + close.size();
        return value;
    }
    // Consumes an element that runs to the end of the document (its content is markup and
    // picture bytes, which may hold any text, its own closing tag too).
    void lastElement(const std::string& name) {
        expect("<" + name + ">");
        std::size_t end = text_.size();
        while (end > at_ && IsBlank(text_[end - 1])) --end;
        const std::string close = "</" + name + ">";
        // The length test comes first so that the subtraction below cannot wrap and the closing
        // tag cannot overlap the opening one. "<PRINT></PRINT>" just fits: 15 - 7 = 8 bytes, the
        // length of "</PRINT>".
        if (end - at_ < close.size() || text_.compare(end - close.size(), close.size(), close) != 0)
            Raise(eMessage::ProtocolLayout, {path_, close});
        at_ = text_.size();
    }
    bool atEnd() {
        skipBlanks();
        return at_ == text_.size();
    }

private:
    void skipBlanks() {
        while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
    }

    const std::string& text_;
    const std::string& path_;
    // Offset of the next unread byte; it moves only forward and stays within the text.
    std::size_t at_ = 0;
};

}  // namespace

void CheckProtocolLayout(const std::string& document, const std::string& path) {
    cLayoutWalk walk(document, path);
    // The stored value is compared exactly, so " 65543" with a blank counts as another version. A
    // document that does not begin with this element fails earlier, in expect(), as a layout
    // error.
    if ("<PROTOCOLVER>" + walk.element("PROTOCOLVER") + "</PROTOCOLVER>" != kProtocolVersionElement)
        Raise(eMessage::UnsupportedVersion, {path});
    walk.expect("<REZULT>");
    // Only presence and order matter here; the values are dropped, and empty ones pass.
    for (const char* name : kResultElements) walk.element(name);
    walk.expect("</REZULT>");
    walk.expect("<EXAM>");
    // A list without tickets is accepted. Once a record has opened, its five elements and closing
    // tag must follow.
    while (walk.next("<TICKET>")) {
        walk.expect("<TICKET>");
        for (const char* name : kTicketElements) walk.element(name);
        walk.expect("</TICKET>");
    }
    walk.expect("</EXAM>");
    if (walk.next("<PRINT>")) walk.lastElement("PRINT");
    if (!walk.atEnd()) Raise(eMessage::ProtocolLayout, {path, "<PRINT>"});  // the one element after the list
}
