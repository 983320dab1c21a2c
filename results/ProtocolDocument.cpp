#include "results/ProtocolDocument.h"

#include "text/Parser.h"
#include "text/TextHelpers.h"
#include "tickets/Ticket.h"

#include <cstdio>
#include <ctime>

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
        if (!decoded) value += stored[at++];
    }
    return value;
}

std::string ProtocolElement(const std::string& name, const std::string& value) {
    return "<" + name + ">" + EscapeProtocolValue(value) + "</" + name + ">";
}

std::string ProtocolValue(const std::string& document, const std::string& name) {
    return UnescapeProtocolValue(Between(document, "<" + name + ">", "</" + name + ">"));
}

std::string WithoutElement(std::string document, const std::string& name) {
    const std::size_t start = document.find("<" + name + ">");
    if (start == std::string::npos) return document;
    const std::string close = "</" + name + ">";
    const std::size_t end = document.find(close, start);
    if (end == std::string::npos) return document;
    document.erase(start, end + close.size() - start);
    return document;
}

std::string ProtocolTimeStamp(std::int64_t calendarSeconds) {
    const std::time_t seconds = static_cast<std::time_t>(calendarSeconds);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%2.2d.%2.2d.%2.2d/%2.2d:%2.2d:%2.2d", local.tm_mday, local.tm_mon + 1,
                  local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::string ProtocolFileName(const std::string& examPath) {
    const std::size_t slash = examPath.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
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
    parser.ReadBlock("", "<REZULT>", ignored, true);
    for (const char* name : kResultElements)
        if (readElement(parser, name, value)) contents.result.emplace_back(name, value);
    parser.ReadBlock("</REZULT>", "<TICKET>", ignored, false);
    // Every record read consumes its TICKETNUM, so the loop ends.
    while (!parser.AtEnd()) {
        parser.ReadBlock("<TICKET>", "<TICKETNUM>", ignored, false);
        sTicketRecord ticket;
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
