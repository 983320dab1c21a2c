/*
 * Carries what the ticket kinds have in common, from reading the source to showing the checked
 * page. A kind reads its source inside Compose, where ReadSize, ReadQuestion and SetQuestion work
 * on one parser or on what it delivered. Later ReadAnswer takes the checked state from a request,
 * and Render calls the kind's Check once that state is set, to choose the feedback. The remaining
 * helpers read request fields, fill text inputs and score flagged variants, relying on
 * StudentAnswers and RightAnswers having matching indices.
 */
#include "tickets/Ticket.h"

#include "errors/AppException.h"
#include "errors/Messages.h"
#include "text/PageText.h"
#include "text/Parser.h"
#include "text/TextHelpers.h"
#include "tickets/Formula.h"
#include "tickets/Picture.h"
#include "tickets/TicketMarkup.h"

#include <cassert>

// Both limits are exclusive: 0.995 is Right, 0.5 is PartlyRight, and 0.01 itself is still Wrong.
eVerdict verdictOf(double score) {
    if (score > 0.99) return eVerdict::Right;
    if (score > 0.01) return eVerdict::PartlyRight;
    return eVerdict::Wrong;
}

cTicket::cTicket(sRunState& run, std::string source, std::int32_t themeIndex, std::int32_t ticketIndex,
                 std::int32_t questionType, std::int32_t weight, eTicketKind kind)
    : Run(run),
      ThemeIndex(themeIndex),
      TicketIndex(ticketIndex),
      QuestionType(questionType),
      Source(std::move(source)),
      Weight(weight),
      Kind(kind) {
    if (questionType >= 0) Raise(eMessage::QuestionTypes, {std::to_string(ticketIndex + 1)});
}

// The steps share one parser and must consume the source in its order. The check for leftovers
// stands outside the try, so its failure is not wrapped in the question text message.
void cTicket::Compose(const std::function<void(cParser&)>& steps) {
    cParser source(Source);
    try {
        steps(source);
    } catch (const ETicketException& e) {
        RaiseChained(eMessage::QuestionText, e.message());
    }
    if (!source.AtEnd()) Raise(eMessage::AnswerGeneration);
    // The texts are kept for the whole run, and appending to them left up to twice their
    // size reserved: a large exam would carry that for every ticket.
    for (std::string* kept : {&QuestionHtml, &PlainQuestionHtml, &RightAnswerSource, &Theory, &Solve, &PartialSolve})
        kept->shrink_to_fit();
}

// A missing count is no failure here, unlike a missing question in ReadQuestion. The "#" that ends
// the number belongs to the next tag and is left for the next step.
std::int32_t cTicket::ReadSize(cParser& source) {
    std::string size;
    source.ReadBlock("#size", "#", size, false);
    return TextToInt(size);
}

std::string cTicket::ReadQuestion(cParser& source) {
    std::string question;
    if (!source.ReadBlock("#quest", "#end", question, true))
        Raise(eMessage::QuestionMissing);
    return question;
}

void cTicket::SetQuestion(const std::string& question, const std::string& controls) {
    // Must run before Theory is used below, because BuildQuestionBody is what fills it. The plain
    // copy is taken in between, so it has neither the theory box nor the controls.
    QuestionHtml = FloatTables(BuildQuestionBody(question));
    PlainQuestionHtml = QuestionHtml;
    QuestionHtml = FloatTables(Theory) + QuestionHtml + controls;
}

std::string cTicket::Render(std::string page, bool forProtocol) {
    std::string feedback;
    if (Checked) {
        bool partial = false;
        // The score alone does not tell a partly right answer: CheckMarkedVariants, for one,
        // returns 0.0 and sets `partial` when one of two right variants is marked. The flag
        // therefore also decides the wording and which solution text is shown.
        const double score = Check(&partial);
        if (score > 0.99) {
            feedback = "<br/>" + FloatTables("<div class='tabcontent green'>Верно!</div>");
        } else {
            // A comment box tells the verdict by its colour; the page says it in words too, and
            // gives them the focus (id "verdict").
            if (!forProtocol)
                feedback = std::string("<p class='verdict-words' id='verdict' tabindex='-1'>") +
                           (partial || verdictOf(score) == eVerdict::PartlyRight ? "Частично верно." : "Неверно.") +
                           "</p>";
            feedback += "<br/>" + FloatTables(SolutionBox(partial ? PartialSolve : Solve));
        }
    }
    ReplaceField(page, "#TICKET#", TrimBreaks(QuestionHtml) + feedback);
    ReplaceField(page, "#FONTSIZE#", std::to_string(Run.fontSize));
    ReplaceField(page, "#ANSWERREZULT#", "0");
    ReplaceField(page, "#CHECKED#", Checked ? "true" : "false");
    if (Kind != eTicketKind::Choice) {
        // The choice script's fields, neutral for every other kind.
        ReplaceField(page, "#IDARRAY#", "'C1'");
        ReplaceField(page, "#INITCHOICE#", "");
        ReplaceField(page, "#CHOICE#", "");
        ReplaceField(page, "#ARRAY#", "n");
        for (int i = 0; i < 3; ++i) ReplaceField(page, "#SIZE1#", "0");
        ReplaceField(page, "#CHOICE#", "");
        ReplaceField(page, "#STYLE#", "");
    }
    // The page already holds its own copy of the question, plus feedback that may contain formulas
    // and pictures, so the stored HTML and the page are rescaled separately. Rendering thus
    // changes the ticket's QuestionHtml too.
    QuestionHtml = RescaleFormulas(Run, QuestionHtml);
    page = RescaleFormulas(Run, page);
    QuestionHtml = RescalePictures(Run, QuestionHtml);
    page = RescalePictures(Run, page);
    // Overwrites the class value of the first theory box, from the opening quote to the next one,
    // with the state last read by ReadAnswer. A page without the box stays as it is.
    if (!Theory.empty()) {
        static const std::string theoryBox = "<div id=\"theory\" class=\"";
        const std::size_t box = page.find(theoryBox);
        if (box != std::string::npos) {
            const std::size_t start = box + theoryBox.size();
            const std::size_t end = page.find('"', start);
            if (end != std::string::npos) page.replace(start, end - start, TheoryClass);
        }
    }
    return page;
}

bool cTicket::ReadAnswer(const std::string& request, bool check) {
    cParser parser(request);
    std::string theory;
    // Read before the test of Checked, so the theory box can still be opened or closed on a
    // checked ticket. Without the field the previous state stays.
    if (parser.ReadBlock("THEORYSHOW=", "&", theory, true)) TheoryClass = theory;
    if (Checked) return false;
    Checked = check;
    return true;
}

std::string cTicket::StudentAnswer() const {
    std::string answer;
    for (const std::string& a : StudentAnswers) answer += a + "\n";
    // Drops the last separator, so "a" and "b" give "a\nb"; pop_back on an empty string would be
    // undefined.
    if (!answer.empty()) answer.pop_back();
    return answer;
}

std::string cTicket::GetSource() const {
    // A weight of 0 is still written, as "#weight0"; a negative one means there is no weight line.
    return Weight >= 0 ? "#weight" + std::to_string(Weight) + "\r\n" + Source : Source;
}

// `values` needs at least as many elements as `names`. Positions refer to the unchanged page and
// the splices are applied together at the end, so an insertion does not shift the places found
// after it.
std::string cTicket::RenderTextFields(const std::string& page, const std::vector<std::string>& names,
                                      const std::vector<std::string>& values) const {
    std::vector<sSplice> splices;
    std::size_t from = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // `from` stands behind the previous value, so an input placed earlier in the page than its
        // predecessor in `names` is not found and is skipped.
        const std::optional<sField> field = FindFieldValue(page, names[i], values[i], false, false, from);
        if (!field) continue;
        const std::string tag = "<INPUT TYPE='TEXT' NAME='" + names[i] + "'";
        // The attribute goes in right after the name, provided the tag is spelled exactly like
        // this.
        if (Checked && page.compare(field->tag, tag.size(), tag) == 0)
            splices.push_back({field->tag + tag.size(), 0, " readonly"});
        splices.push_back(field->value);
        from = field->value.at + field->value.length;
    }
    return ApplySplices(page, splices);
}

cAcceptedForms& cTicket::AcceptedForms(std::size_t i) {
    // The first call expands all right answers, whichever `i` is asked for, and they draw on one
    // budget. RightAnswers must be complete by then, since later changes would not be expanded.
    if (Accepted.empty())
        for (const std::string& right : RightAnswers) Accepted.emplace_back(right, ExpansionBudget);
    assert(Accepted.size() == RightAnswers.size() && i < Accepted.size());
    return Accepted[i];
}

std::string cTicket::VariantText(const std::string& variant) {
    return variant.size() > 1 ? variant.substr(1) : std::string();
}

// With variants flagged s, n, s and the mark on the first alone, `partial` becomes true and the
// result is 0.0. Marking both right ones gives 1.0 with `partial` still true, so callers should
// look at the score first. A marked wrong variant makes the result 0.0 but does not clear
// `partial`.
double cTicket::CheckMarkedVariants(bool* partial, const std::string& mark) const {
    if (partial) *partial = false;
    bool allRightMarked = true, wrongMarked = false;
    assert(StudentAnswers.size() == RightAnswers.size());
    for (std::size_t i = 0; i < RightAnswers.size(); ++i) {
        const bool isRight = RightAnswers[i][0] == 's';
        const bool isMarked = StudentAnswers[i] == mark;
        if (isRight && isMarked && partial) *partial = true;
        if (isRight && !isMarked) allRightMarked = false;
        if (!isRight && isMarked) wrongMarked = true;
    }
    return allRightMarked && !wrongMarked ? 1.0 : 0.0;
}

std::string cTicket::MarkedVariants(const std::string& mark) const {
    assert(StudentAnswers.size() == RightAnswers.size());
    std::string answer;
    for (std::size_t i = 0; i < RightAnswers.size(); ++i)
        if (StudentAnswers[i] == mark) answer += VariantText(RightAnswers[i]) + "\n";
    if (!answer.empty()) answer.pop_back();
    return answer;
}

std::string cTicket::FieldToEnd(const std::string& request, const std::string& field) {
    cParser parser(request);
    std::string skipped, value;
    // The empty opening text starts at the current position, and the empty closing text below runs
    // to the end: for field "A=", the request "x=1&A=5" gives "5".
    parser.ReadBlock("", field, skipped, true);
    parser.ReadBlock("", "", value, true);
    return value;
}

std::vector<std::string> cTicket::NumberedFields(const std::string& request, const std::string& skipTo,
                                                const std::string& prefix, std::size_t count) {
    cParser parser(request);
    std::string value;
    // Stops in front of `skipTo` without consuming it, because it may be the start of the first
    // numbered field.
    parser.ReadBlock("", skipTo, value, false);
    // Sized in advance, so a field that is not found leaves an empty string and the other values
    // keep their index.
    std::vector<std::string> values(count);
    for (std::size_t i = 0; i < count; ++i)
        parser.ReadBlock(prefix + std::to_string(i) + "=", i + 1 == count ? "" : "&", values[i], true);
    return values;
}

// Builds the message and leaves throwing to the caller; the stored indices count from 0, the
// message from 1.
std::string cTicket::AnswerListFailure(const std::string& inner) const {
    return Chained(Message(eMessage::AnswerList, {std::to_string(ThemeIndex + 1), std::to_string(TicketIndex + 1)}),
                   inner);
}
