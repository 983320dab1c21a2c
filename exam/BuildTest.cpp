/*
 * Builds a test from its source: the parser is read front to back into themes and tickets, then
 * the draw is made over them. The parser must be set beforehand. The ticket counter runs through
 * all themes while reading, serves error messages and progress reports, and returns to 0 after the
 * draw.
 */
#include "errors/AppException.h"
#include "errors/Messages.h"
#include "exam/Exam.h"
#include "text/TextHelpers.h"
#include "tickets/TicketFactory.h"

#include <algorithm>

void cExam::BuildTest(const tProgress& progress) {
    ReadTest(progress);
    Draw();
    currentTicket_ = 0;
}

void cExam::ReadTest(const tProgress& progress) {
    if (!parser_) Raise(eMessage::ProgramFault);
    // Declared outside the try so that the handler knows how far reading got.
    std::int32_t themeCount = 0;
    try {
        readThemesAndTickets(progress, themeCount);
    } catch (const ETicketException& e) {
        // Both counters start at 0: a failure at themeCount 1 and currentTicket_ 2 is reported as
        // theme 2, ticket 3.
        RaiseChained(eMessage::TicketGeneration, e.message(),
                     {std::to_string(themeCount + 1), std::to_string(currentTicket_ + 1)});
    }
}

// Themes, each a "#them" header followed by its tickets
// "#num ... #{ [#weight n] #kind body #}", up to the end of the source.
void cExam::readThemesAndTickets(const tProgress& progress, std::int32_t& themeCount) {
    currentTicket_ = 0;
    bool previousWeighted = false;
    bool themeRead = true;  // whether the last pass got a theme; the source must go on with one
    std::string header, ignored, weightText, kind, body;
    while (!parser_->AtEnd()) {
        if (!themeRead) {
            // Without a theme, back() would have no element to read.
            const bool none = themeCount == 0;
            Raise(eMessage::SourceUnparsable, {std::to_string(none ? -1 : themeCount),
                                               none ? std::string("Заголовок теста") : themes_.back().name(),
                                               std::to_string(none ? -1 : currentTicket_)});
        }
        themeRead = parser_->ReadBlock("#them", "#end", header, true);
        // Goes back to the AtEnd test first, so a missing theme is an error only if source text
        // remains.
        if (!themeRead) continue;
        themes_.emplace_back(header);
        while (parser_->ReadBlock("#num", "#{", ignored, false)) {
            parser_->ReadBlock("#{", "#", ignored, false);
            std::int32_t weight = -1;
            if (parser_->ReadBlock("#weight", "#", weightText, false))
                weight = LeadingInt(SqueezeSpaces(weightText), 0);
            else if (previousWeighted && currentTicket_ != 0)
                Raise(eMessage::WeightMissing, {std::to_string(themeCount + 1), std::to_string(currentTicket_ + 1)});
            // After a weighted ticket the next one needs a weight too, even across a theme
            // boundary.
            previousWeighted = weight != -1;
            parser_->ReadBlock("#", "#", kind, false);
            parser_->ReadBlock("", "#}", body, true);
            std::unique_ptr<cTicket> ticket = makeTicket(run_, kind, body, themeCount, currentTicket_, -1, weight);
            if (!ticket)
                Raise(eMessage::UnknownTicketKind, {kind, std::to_string(themeCount), std::to_string(currentTicket_)});
            tickets_.push_back(std::move(ticket));
            if (progress) progress(numTagCount_, currentTicket_);
            ++currentTicket_;
        }
        ++themeCount;
    }
}
