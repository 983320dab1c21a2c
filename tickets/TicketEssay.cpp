/*
 * Builds, shows and scores a question answered with a longer text typed into a textarea. The
 * constructor reads the source in a fixed order: question, length limit, then the standards up to
 * the last one found. The markup it appends, the field name that Render fills and the name that
 * ReadAnswer looks for must agree on "Essay". The score depends on the standards read at
 * construction and on the text last read from a request.
 */
#include "tickets/TicketEssay.h"

#include "errors/AppException.h"
#include "errors/Messages.h"
#include "text/PageText.h"
#include "text/Parser.h"
#include "text/TextHelpers.h"
#include "tickets/TicketMarkup.h"
#include "tickets/TranslateInput.h"

#include <algorithm>

cTicketEssay::cTicketEssay(sRunState& run, std::string source, std::int32_t themeIndex, std::int32_t ticketIndex,
                           std::int32_t questionType, std::int32_t weight)
    : cTicket(run, std::move(source), themeIndex, ticketIndex, questionType, weight, eTicketKind::Essay) {
    // SetQuestion has to come first, because the textarea is appended to QuestionHtml and takes
    // its label from the plain question.
    Compose([this](cParser& source) {
        SetQuestion(ReadQuestion(source), "");
        std::string text;
        if (!source.ReadBlock("#maxlength", "#end", text, true))
            Raise(eMessage::EssayNoMaxLength);
        MaxLength = LeadingInt(SqueezeSpaces(text), 0);
        QuestionHtml += "<P align='left'>Ввод ответа:<br/> <textarea NAME='Essay'  id='Essay' maxlength='" +
                        std::to_string(MaxLength) + "'" + AriaLabel(PlainQuestionHtml) +
                        " style=\"width: 100%; height: 256px;\" onKeyPress=\"return validateMaxLength(this);\" "
                        "onpaste=\"return validateMaxLengthPaste(this);\"></textarea>";
        // One slot is created here, since Render, ReadAnswer and Check use index 0 without a test.
        StudentAnswers.assign(1, "");
        RightAnswerSource.clear();
        while (source.ReadBlock("#stand", "#end", text, true)) {
            RightAnswers.push_back(cTranslateInput::DecodeEntities(text));
            RightAnswerSource += "#stand " + RightAnswers.back() + " #end\r\n";
        }
        if (RightAnswers.empty()) Raise(eMessage::EssayNoAnswer);
    });
}

std::string cTicketEssay::Render(std::string page, bool forProtocol) {
    page = cTicket::Render(std::move(page), forProtocol);
    // With the textarea flag the text becomes the content after the tag's closing ">", not an
    // attribute.
    SetFieldValue(page, "Essay", StudentAnswers[0], true, true);
    if (Checked) {
        // This must match the start of the tag written by the constructor, quotes and letter case
        // included, or the checked page stays editable.
        static const std::string area = "<textarea NAME='Essay'";
        const std::size_t at = page.find(area);
        if (at != std::string::npos) page.insert(at + area.size(), " readonly");
    }
    return page;
}

bool cTicketEssay::ReadAnswer(const std::string& request, bool check) {
    if (!cTicket::ReadAnswer(request, check)) return false;
    StudentAnswers[0] = fromPageText(FieldToEnd(request, "Essay=").substr(0, static_cast<std::size_t>(MaxLength)));
    return true;
}

double cTicketEssay::Check(bool*) {
    try {
        const std::string essay = cTranslateInput::Normalise(StudentAnswers[0]);
        std::size_t found = 0;
        // The essay is normalised once and each standard is then looked for in it, so three of
        // four found give 0.75. The division needs at least one standard, which the constructor
        // demands.
        for (std::size_t i = 0; i < RightAnswers.size(); ++i) found += AcceptedForms(i).OccursIn(essay);
        return static_cast<double>(found) / static_cast<double>(RightAnswers.size());
    } catch (const ETranslateInputException& e) {
        throw ETicketException(AnswerListFailure(e.message()));
    }
}
