/*
 * Turns the field markers of a question into numbered input fields and marks each field against
 * its own standard. The constructor does the building: it reads the field count, places the
 * fields, labels them, then reads one standard per field. Index i means the same field in the
 * page, in RightAnswers and in StudentAnswers, and both lists get their size from the count, which
 * ReadAnswer and Check rely on.
 */
#include "tickets/TicketVarInput.h"

#include "errors/AppException.h"
#include "errors/Messages.h"
#include "text/PageText.h"
#include "text/Parser.h"
#include "text/TextHelpers.h"
#include "tickets/TicketMarkup.h"
#include "tickets/TranslateInput.h"

#include <algorithm>

namespace {

constexpr std::size_t npos = std::string::npos;


std::string inputName(std::size_t i) { return "Input" + std::to_string(i); }

}  // namespace

std::string cTicketVarInput::placeFields(const std::string& question, std::int32_t count) {
    std::string result;
    result.reserve(question.size() + 64);
    std::size_t copied = 0;
    std::size_t j = 0;
    for (std::int32_t k = 0; k < count;) {
        j = j < question.size() ? question.find('#', j) : npos;
        if (j == npos)
            Raise(eMessage::FieldCount);
        // A "#" with no digit after it is plain text. It uses up no field number, and as `copied`
        // stays put it is copied with the text around it.
        if (j + 1 >= question.size() || !IsDigit(question[j + 1])) {
            ++j;
            continue;
        }
        const std::int32_t width = LeadingInt(question, j + 1);
        std::size_t end = j + 1;
        while (end < question.size() && IsDigit(question[end])) ++end;
        if (end < question.size() && question[end] == 's') ++end;
        // The character after the width, whatever it is, sets the run to drop: "#5s____ km" gives
        // a field of size 5 followed by " km".
        if (end < question.size()) {
            const char blank = question[end++];
            while (end < question.size() && question[end] == blank) ++end;
        }
        result.append(question, copied, j - copied);
        result += "<INPUT TYPE='TEXT' NAME='" + inputName(static_cast<std::size_t>(k)) +
                  "' MAXLENGTH=" + std::to_string(FieldLength) + " SIZE=" + std::to_string(width) + " VALUE=''" + ">";
        copied = end;
        j = end;
        ++k;
    }
    // Markers beyond the first `count` stay in the text as written.
    result.append(question, copied, npos);
    return result;
}

void cTicketVarInput::nameFields(std::int32_t count) {
    const std::string question = AccessibleText(PlainQuestionHtml);
    std::vector<sSplice> splices;
    std::size_t from = 0;
    for (std::int32_t k = 0; k < count; ++k) {
        // The closing quote is part of the search text, so "Input1" cannot match "Input10".
        const std::string tag = "<INPUT TYPE='TEXT' NAME='" + inputName(static_cast<std::size_t>(k)) + "'";
        const std::size_t at = QuestionHtml.find(tag, from);
        const std::size_t close = at == npos ? npos : QuestionHtml.find('>', at);
        if (close == npos) continue;
        const std::string label = "Поле " + std::to_string(k + 1) + " из " + std::to_string(count) +
                                  (question.empty() ? "" : ": " + question);
        // Positions refer to the unchanged QuestionHtml, so the labels are collected here and put
        // in together after the loop.
        splices.push_back({close, 0, " aria-label=\"" + label + "\""});
        from = close;
    }
    QuestionHtml = ApplySplices(QuestionHtml, splices);
}

cTicketVarInput::cTicketVarInput(sRunState& run, std::string source, std::int32_t themeIndex, std::int32_t ticketIndex,
                                 std::int32_t questionType, std::int32_t weight)
    : cTicket(run, std::move(source), themeIndex, ticketIndex, questionType, weight, eTicketKind::VarInput) {
    Compose([this](cParser& source) {
        // A negative count would become a huge size in the assign calls below.
        const std::int32_t count = std::max(ReadSize(source), 0);
        SetQuestion(placeFields(ReadQuestion(source), count), "");
        // Must come before nameFields, which builds the labels from this text and would otherwise
        // put the field tags into them.
        PlainQuestionHtml = ReplaceTags(PlainQuestionHtml, "<INPUT", "...");
        nameFields(count);
        RightAnswers.assign(static_cast<std::size_t>(count), "");
        StudentAnswers.assign(static_cast<std::size_t>(count), "");
        RightAnswerSource.clear();
        std::string standard;
        for (std::string& right : RightAnswers) {
            // A missing block leaves this field's standard empty and adds nothing to
            // RightAnswerSource.
            if (!source.ReadBlock("#stand", "#end", standard, true)) continue;
            right = cTranslateInput::DecodeEntities(standard);
            RightAnswerSource += "#stand " + right + " #end\r\n";
        }
    });
}

std::string cTicketVarInput::Render(std::string page, bool forProtocol) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < StudentAnswers.size(); ++i) names.push_back(inputName(i));
    return RenderTextFields(cTicket::Render(std::move(page), forProtocol), names, StudentAnswers);
}

bool cTicketVarInput::ReadAnswer(const std::string& request, bool check) {
    if (!cTicket::ReadAnswer(request, check)) return false;
    StudentAnswers = NumberedFields(request, "Input0=", "Input", StudentAnswers.size());
    for (std::string& answer : StudentAnswers) answer = fromPageText(answer.substr(0, FieldLength));
    return true;
}

double cTicketVarInput::Check(bool* partial) {
    if (partial) *partial = false;
    try {
        bool all = true;
        for (std::size_t i = 0; i < RightAnswers.size(); ++i) {
            if (AcceptedForms(i).Accepts(StudentAnswers[i])) {
                // The loop goes on after a wrong field, so two right out of three return 0.0 with
                // `partial` true.
                if (partial) *partial = true;
            } else {
                all = false;
            }
        }
        return all ? 1.0 : 0.0;
    } catch (const ETranslateInputException& e) {
        // Callers get a standard that cannot be expanded as a ticket error; `partial` may already
        // be true from an earlier field.
        throw ETicketException(AnswerListFailure(e.message()));
    }
}
