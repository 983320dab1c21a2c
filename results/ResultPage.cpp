#include "results/ResultPage.h"

#include "errors/AppException.h"
#include "errors/Messages.h"
#include "pages/PageTemplate.h"
#include "results/ProtocolDocument.h"
#include "text/PageText.h"

#include <cstdlib>
#include <vector>

namespace {

// "Surname N." and, with a patronymic, " P.".
std::string studentLine(const std::string& surname, const std::string& name, const std::string& patron) {
    std::string line = surname + " " + name.substr(0, 1) + ".";
    if (!patron.empty()) line += " " + patron.substr(0, 1) + ".";
    return line;
}

void fillMark(std::string& page, const std::string& mark) {
    std::string colour, style, blink;
    if (mark == kFailedMark) {
        colour = "#008000", style = "none";
    } else if (mark == kPassedMark) {
        colour = "#ff0000", style = "block", blink = "blink();";
    } else {
        return;  // an unknown mark leaves its placeholders in place
    }
    ReplaceField(page, "#MARK#", "<font color='" + colour + "'>" + mark + "</font>");
    ReplaceField(page, "#VISIBLESTYLE#", style);
    ReplaceField(page, "#VISIBLESTYLE#", style);
    ReplaceField(page, "#BLINK#", blink);
}

// Whether the result number is a sum of weighted points rather than a percentage: the
// protocol writer sums points once a weighted ticket (its source starts "#weight") was
// answered right or partly right.
bool resultInPoints(const std::vector<sTicketRecord>& tickets) {
    for (const sTicketRecord& ticket : tickets)
        if (ticket.source.rfind("#weight", 0) == 0 && ticket.verdict != "0") return true;
    return false;
}

// The unit after the result number: "%", or the Russian word for points that agrees with
// the number.
std::string resultUnit(const std::string& number, bool points) {
    if (!points) return "%";
    const int n = std::atoi(number.c_str()) % 100;
    if (n % 10 == 1 && n != 11) return "балл";
    if (n % 10 >= 2 && n % 10 <= 4 && (n < 12 || n > 14)) return "балла";
    return "баллов";
}

// The option list of ticket numbers, the first one selected, and the verdict list.
void fillTickets(std::string& page, const std::vector<sTicketRecord>& tickets) {
    std::string options, verdicts;
    for (std::size_t i = 0; i < tickets.size(); ++i) {
        const std::string k = std::to_string(i + 1);
        options += "<option value='" + k + "'" + (i == 0 ? " selected='selected'" : "") + ">" +
                   toPageText(tickets[i].number) + "\n";
        const std::string& verdict = tickets[i].verdict;
        if (verdict == "0") verdicts += "'Не правильно',";
        else if (verdict == "1") verdicts += "'Правильно',";
        else if (verdict == "2") verdicts += "'Частично правильно',";
    }
    if (!verdicts.empty()) verdicts.pop_back();  // the trailing comma
    ReplaceField(page, "#TICKETARRAY#", verdicts);
    ReplaceField(page, "#TICKETNUMARRAY#", options);
}

}  // namespace

std::string BuildResultPage(sRunState& run, const std::string& document, const std::string& caption) {
    // The student's answers are never shown here.
    const sProtocolContents protocol = ReadProtocol(WithoutElement(document, "STANSWER"));
    std::string page;
    try {
        page = readTemplate(run, "GraduationSchool");
    } catch (const EReadExamException& e) {
        RaiseChained(eMessage::ResultTemplateUnreadable, e.message());
    }
    const auto shown = [&](const char* name) { return toPageText(protocol.value(name)); };

    ReplaceField(page, "#DISCIPLINE#", caption.empty() ? shown("SPEC") : toPageText(caption));
    const std::string student =
        run.demoMode ? "Demo"
                     : toPageText(studentLine(protocol.value("STUDENTSURNAME"), protocol.value("STUDENTNAME"),
                                              protocol.value("STUDENTPATRON")));
    ReplaceField(page, "#STUDENT#", student);
    ReplaceField(page, "#STUDENT#", student);
    ReplaceField(page, "#STUDENTBIRTHDAY#", shown("STUDENTBIRTHDAY"));
    ReplaceField(page, "#STUDENTSTATE#", shown("STUDENTSTATE"));
    ReplaceField(page, "#STUDENTCITY#", shown("STUDENTCITY"));
    ReplaceField(page, "#STUDENTCITY#", shown("STUDENTCITY"));
    ReplaceField(page, "#SPECIALITY#", shown("SPECCODE"));
    ReplaceField(page, "#STLOGIN#", shown("STUDENTLOGIN"));
    ReplaceField(page, "#TYPE#", shown("OPTIONAL"));
    const std::string timeStart = protocol.value("TIMESTART");
    ReplaceField(page, "#TIMESTART#", toPageText(timeStart.substr(0, timeStart.find('/'))));  // the date alone
    ReplaceField(page, "#TICKETCOUNT#", shown("TICKETCOUNT"));
    ReplaceField(page, "#RIGHTANSWER#", shown("RIGHTANSWER"));
    fillMark(page, protocol.value("MARK"));
    ReplaceField(page, "#PROC#", shown("PROC"));
    ReplaceField(page, "#PROCUNIT#", resultUnit(protocol.value("PROC"), resultInPoints(protocol.tickets)));
    fillTickets(page, protocol.tickets);
    ReplaceField(page, "#FORMDEMOMODE#", run.demoMode ? "true" : "false");
    return page;
}
