/*
 * Builds the page of one ticket, starting the test on the first request. The template's fields are
 * filled first, then the finished page goes through the ticket's Render, and the ticket selector
 * is written in last.
 */
#include "errors/AppException.h"
#include "errors/Messages.h"
#include "exam/Exam.h"
#include "pages/PageTemplate.h"
#include "text/PageText.h"

#include <algorithm>
#include <cstdio>

namespace {

// Seconds as h:mm:ss, each part padded to two digits; a negative time shows as 0:00:00.
std::string clockText(std::int32_t seconds) {
    seconds = std::max(seconds, 0);
    char text[32];
    // 3725 seconds give 01:02:05: 3725 / 60 is 62, and 62 % 60 leaves 2 minutes.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

}  // namespace

std::string cExam::TicketHtml(std::int32_t ticket, const tProgress& progress) {
    try {
        if (tickets_.empty()) StartTest(progress);
        if (tickets_.empty()) Raise(eMessage::NoTickets);
        // The empty test is ruled out above because clamp needs its upper bound, size - 1, to be
        // no less than 0.
        currentTicket_ = std::clamp<std::int32_t>(ticket, 0, static_cast<std::int32_t>(tickets_.size()) - 1);
        cTicket& current = *tickets_[static_cast<std::size_t>(currentTicket_)];

        std::string page;
        try {
            page = readTemplate(run_, "Ticket");
        } catch (const EReadExamException& e) {
            RaiseChained(eMessage::TicketTemplateUnreadable, e.message());
        }
        ReplaceField(page, "#VUZ#", logo_->vuz());
        ReplaceField(page, "#TYPE#", logo_->examName());
        ReplaceField(page, "#NAME#", logo_->HeaderLine(student_.ExamCaption()));
        ReplaceField(page, "#TIC#", clockText(timeLimit()));
        ReplaceField(page, "#THEME#", themes_[static_cast<std::size_t>(current.themeIndex())].name());
        ReplaceField(page, "#TICKETNUM#", std::to_string(currentTicket_));
        // The same field is filled twice, first with the 0-based index and then with the number
        // shown: index 4 gives 4, then 5. The order of the calls matters.
        ReplaceField(page, "#TICKETNUM#", std::to_string(currentTicket_ + 1));
        ReplaceField(page, "#TICKETCOUNT#", std::to_string(tickets_.size()));
        ReplaceField(page, "#USERTYPE#", run_.studentMode ? "Студент:" : "Абитуриент:");
        ReplaceField(page, "#STUDENT#", toPageText(student_.ShortName(run_)));
        page = current.Render(FinishPage(std::move(page)), false);
        // The selector starts with count 0, so the first page makes it; WriteInto requires the
        // current index to be below its count.
        if (selector_.count() != tickets_.size()) selector_ = cTicketSelector(tickets_.size());
        selector_.WriteInto(page, "#TICKETNUMS#", static_cast<std::size_t>(currentTicket_));
        return page;
    } catch (const EExamException&) {
        // Errors that already carry their number, such as NoTickets, pass unwrapped.
        throw;
    } catch (const EAppException& e) {
        RaiseChained(eMessage::TicketPage, e.message());
    }
}
