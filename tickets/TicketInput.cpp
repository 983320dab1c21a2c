/*
 * Handles a question with a single text field and one standard. Construction writes the field into
 * the question and keeps the standard; a request then fills the one student answer, which Render
 * shows and Check compares. The name "Input" links the written field, the rendering and the
 * reading, so it has to change in all three together.
 */
#include "tickets/TicketInput.h"

#include "errors/AppException.h"
#include "text/PageText.h"
#include "text/Parser.h"
#include "tickets/TicketMarkup.h"
#include "tickets/TranslateInput.h"

cTicketInput::cTicketInput(sRunState& run, std::string source, std::int32_t themeIndex, std::int32_t ticketIndex,
                           std::int32_t questionType, std::int32_t weight)
    : cTicket(run, std::move(source), themeIndex, ticketIndex, questionType, weight, eTicketKind::Input) {
    // Both lists get their slot before Compose runs, so index 0 exists even when the source has no
    // "#stand" block; the standard is then an empty string.
    RightAnswers.assign(1, "");
    StudentAnswers.assign(1, "");
    Compose([this](cParser& source) {
        SetQuestion(ReadQuestion(source), "");
        QuestionHtml += "<P align='left'>Ввод ответа: <INPUT TYPE='TEXT' NAME='Input' VALUE=''"
                        " size='128' maxlength='256'" + AriaLabel(PlainQuestionHtml) + ">";
        std::string standard;
        if (source.ReadBlock("#stand", "#end", standard, true)) {
            RightAnswers[0] = cTranslateInput::DecodeEntities(standard);
            RightAnswerSource = "#stand " + RightAnswers[0] + " #end";
        }
    });
}

std::string cTicketInput::Render(std::string page, bool forProtocol) {
    return RenderTextFields(cTicket::Render(std::move(page), forProtocol), {"Input"}, StudentAnswers);
}

bool cTicketInput::ReadAnswer(const std::string& request, bool check) {
    if (!cTicket::ReadAnswer(request, check)) return false;
    // The cut comes before fromPageText, so FieldLength limits the text as it stands in the
    // request.
    StudentAnswers[0] = fromPageText(FieldToEnd(request, "Input=").substr(0, FieldLength));
    return true;
}

double cTicketInput::Check(bool* partial) {
    // The caller may pass null here. The flag is cleared first, as this kind scores only 1 or 0.
    if (partial) *partial = false;
    try {
        return AcceptedForms(0).Accepts(StudentAnswers[0]) ? 1.0 : 0.0;
    } catch (const ETranslateInputException& e) {
        // Callers get a ticket error in place of the translator's own exception, with its message
        // worked into the text.
        throw ETicketException(AnswerListFailure(e.message()));
    }
}
