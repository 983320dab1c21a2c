#include "errors/AppException.h"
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
    if (!parser_) throw EExamException("(-1) Ошибка в коде программы");
    std::int32_t themeCount = 0;
    try {
        readThemesAndTickets(progress, themeCount);
    } catch (const ETicketException& e) {
        throw EExamException("(28) Ошибка при генерации билета, Тема #" + std::to_string(themeCount + 1) +
                             " , Билет #" + std::to_string(currentTicket_ + 1) + "<br>" + e.message());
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
            const bool none = themeCount == 0;
            throw EExamException("(87) Невозможно разобрать тест после: Тема №" +
                                 std::to_string(none ? -1 : themeCount) + " '" +
                                 (none ? std::string("Заголовок теста") : themes_.back().name()) + "' Билет №" +
                                 std::to_string(none ? -1 : currentTicket_));
        }
        themeRead = parser_->ReadBlock("#them", "#end", header, true);
        if (!themeRead) continue;
        themes_.emplace_back(header);
        while (parser_->ReadBlock("#num", "#{", ignored, false)) {
            parser_->ReadBlock("#{", "#", ignored, false);
            std::int32_t weight = -1;
            if (parser_->ReadBlock("#weight", "#", weightText, false))
                weight = static_cast<std::int32_t>(std::min(LeadingInt(SqueezeSpaces(weightText), 0), long{INT32_MAX}));
            else if (previousWeighted && currentTicket_ != 0)
                throw ETicketException("(93) Пропущен вес вопроса, Тема #" + std::to_string(themeCount + 1) +
                                       ", Билет #" + std::to_string(currentTicket_ + 1));
            previousWeighted = weight != -1;
            parser_->ReadBlock("#", "#", kind, false);
            parser_->ReadBlock("", "#}", body, true);
            std::unique_ptr<cTicket> ticket = makeTicket(kind, body, themeCount, currentTicket_, -1, weight);
            if (!ticket)
                throw EExamException("(42) Неподдерживаемый тип вопроса: " + kind + " в Теме №" +
                                     std::to_string(themeCount) + " Билет №" + std::to_string(currentTicket_));
            tickets_.push_back(std::move(ticket));
            if (progress) progress(numTagCount_, currentTicket_);
            ++currentTicket_;
        }
        ++themeCount;
    }
}
