/*
 * Builds, shows and marks a question answered by one typed number. The constructor keeps the
 * "#number" block as text and ReadAnswer keeps the typed text; both become doubles only in Check.
 * The field name "Input" must stay the same in the constructor, Render and ReadAnswer.
 */
#include "tickets/TicketNumInput.h"

#include "text/Parser.h"
#include "tickets/TicketMarkup.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace {

// Only the first comma changes: "1,5,2" becomes "1.5,2", which TextToDouble reads as 1.5.
void commaToPoint(std::string& text) {
    const std::size_t comma = text.find(',');
    if (comma != std::string::npos) text[comma] = '.';
}

}  // namespace

double TextToDouble(const std::string& text) {
    static const locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    return strtod_l(text.c_str(), nullptr, cLocale);
}

sNumberAnswer ReadNumberBlock(const std::string& block) {
    cParser parser(block);
    std::string value, tolerance;
    parser.ReadBlock("[", "]", value, true);
    commaToPoint(value);
    const bool hasTolerance = parser.ReadBlock("[", "]", tolerance, true);
    return {TextToDouble(value), hasTolerance ? TextToDouble(tolerance) : 0.05};
}

cTicketNumInput::cTicketNumInput(sRunState& run, std::string source, std::int32_t themeIndex, std::int32_t ticketIndex,
                                 std::int32_t questionType, std::int32_t weight)
    : cTicket(run, std::move(source), themeIndex, ticketIndex, questionType, weight, eTicketKind::NumInput) {
    RightAnswers.assign(1, "");
    StudentAnswers.assign(1, "");
    Compose([this](cParser& source) {
        SetQuestion(ReadQuestion(source), "");
        QuestionHtml += "<P align=\"left\">Ввод ответа: <INPUT TYPE='TEXT' NAME='Input' VALUE=\"\""
                        " size='128' maxlength='256'" + AriaLabel(PlainQuestionHtml) + ">";
        std::string block;
        if (source.ReadBlock("#number", "#end", block, true)) {
            RightAnswers[0] = block;
            RightAnswerSource = "#number " + block + " #end";
        }
    });
}

std::string cTicketNumInput::Render(std::string page, bool forProtocol) {
    return RenderTextFields(cTicket::Render(std::move(page), forProtocol), {"Input"}, StudentAnswers);
}

bool cTicketNumInput::ReadAnswer(const std::string& request, bool check) {
    if (!cTicket::ReadAnswer(request, check)) return false;
    // This cut holds whatever the request carries; the field's own maxlength of 256 is looser.
    StudentAnswers[0] = FieldToEnd(request, "Input=").substr(0, NumberLength);
    return true;
}

double cTicketNumInput::Check(bool* partial) {
    if (partial) *partial = false;
    // An empty text would read as 0 and so pass for a right value of 0.
    if (StudentAnswers[0].empty()) return 0.0;
    commaToPoint(StudentAnswers[0]);
    const sNumberAnswer right = ReadNumberBlock(RightAnswers[0]);
    const double student = TextToDouble(StudentAnswers[0]);
    // The relative error below divides by the right value, so for 0 the tolerance is ignored and
    // only 0 passes.
    if (right.value == 0) return student == 0 ? 1.0 : 0.0;
    // With value 200 and tolerance 0.05, 191 gives 0.045 and passes, while 189 gives 0.055 and
    // fails.
    return std::fabs((right.value - student) / right.value) <= right.tolerance ? 1.0 : 0.0;
}
