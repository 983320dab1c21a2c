#pragma once
// The protocol document: the record of one finished exam run as one Windows-1251 text of
// elements "<NAME>value</NAME>", with no declaration, attributes or anything between them:
//
//   <PROTOCOLVER>65543</PROTOCOLVER>
//   <REZULT> the 24 result elements, NUMBERWORK ... PROC, in kResultElements order </REZULT>
//   <EXAM> a ticket record per ticket of the test, in test order </EXAM>
//   <PRINT> the printable copy, HTML with its pictures embedded </PRINT>   (printable exams)
//
// A ticket record is <TICKET><TICKETNUM/><TICKETSRC/><TIMESPENT/><STANSWER/><TRUEANSWER/>
// </TICKET>. Every element value is escaped: "&", "<" and ">" are stored as "&amp;", "&lt;"
// and "&gt;", so no typed text can open or close an element; readers decode them. The
// printable copy is markup and is stored as it is.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

inline constexpr const char* kProtocolVersionElement = "<PROTOCOLVER>65543</PROTOCOLVER>";
inline constexpr const char* kProtocolExtension = ".rez";

// The result elements in document order.
inline constexpr const char* kResultElements[] = {
    "NUMBERWORK",     "VUZ",         "KAF",        "DELKO",      "RANVA",     "NAME",
    "SPEC",           "STUDENTSURNAME", "STUDENTNAME", "STUDENTPATRON", "STUDENTBIRTHDAY", "STUDENTSTATE",
    "STUDENTCITY",    "SPECCODE",    "STUDENTLOGIN", "BASETYPE",  "OPTIONAL",  "FILE",
    "TIMESTART",      "TIMEEND",     "TICKETCOUNT", "RIGHTANSWER", "MARK",     "PROC",
};

// The elements of a ticket record in record order.
inline constexpr const char* kTicketElements[] = {"TICKETNUM", "TICKETSRC", "TIMESPENT", "STANSWER", "TRUEANSWER"};

// The mark texts.
inline constexpr const char* kPassedMark = "зачтено";
inline constexpr const char* kFailedMark = "не зачтено";

std::string EscapeProtocolValue(const std::string& value);
// The stored form back to the value; text that is not one of the three escapes stays.
std::string UnescapeProtocolValue(const std::string& stored);

// "<NAME>" + the escaped value + "</NAME>".
std::string ProtocolElement(const std::string& name, const std::string& value);

// The decoded value of the first element `name`; empty when there is none.
std::string ProtocolValue(const std::string& document, const std::string& name);

// `document` without its first element `name` (from its first opening tag through the
// first closing tag after it); unchanged when either is missing.
std::string WithoutElement(std::string document, const std::string& name);

// Local time of `calendarSeconds` as "DD.MM.YYYY/hh:mm:ss".
std::string ProtocolTimeStamp(std::int64_t calendarSeconds);

// The FILE value of an exam path: the file name up to its first full stop, then the path's
// last extension ("/t/a.b.vxt" gives "a.vxt"); a name without a full stop as it is.
std::string ProtocolFileName(const std::string& examPath);

// The verdict digit of a score: "1" above 0.99, "2" above 0.01, otherwise "0".
std::string VerdictDigit(double score);

// One ticket record. `seconds` is the time spent, as the 16-bit count the format keeps.
std::string TicketRecord(std::int32_t ticketNumber, const std::string& source, std::uint16_t seconds,
                         const std::string& answer, const std::string& verdict);

// A protocol document taken apart, values decoded: the result elements present, in
// document order, and the ticket records.
struct sTicketRecord {
    std::string number, source, seconds, answer, verdict;
};
struct sProtocolContents {
    std::vector<std::pair<std::string, std::string>> result;
    std::vector<sTicketRecord> tickets;

    // The value of result element `name`; empty when it is absent.
    std::string value(const std::string& name) const;
};
// Reads the elements in the order the format gives them, as the result page does; missing
// elements are left out, nothing raises.
sProtocolContents ReadProtocol(const std::string& document);

// Checks that `document` is a protocol of this version laid out as ReadProtocol reads it:
// the version element, REZULT with every result element in order, EXAM with whole ticket
// records, at most a PRINT element, and nothing else; only blanks (space, CR, LF, TAB) may
// stand between elements. `path` names the file in the messages. Throws EReadExamException
// (4) for another version and EProtocolException1 (98) with the first tag that is missing
// or out of place.
void CheckProtocolLayout(const std::string& document, const std::string& path);
