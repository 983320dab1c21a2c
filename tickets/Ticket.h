#pragma once
// cTicket: one question of an exam together with the student's answer to it, the base of
// the six ticket kinds. It keeps the ticket's place in the exam, its source, the question as
// HTML with the theory and comment blocks, the right and the student's answers, the verdict
// state, the time spent and the weight; it renders the ticket part of the ticket page.

#include "run/RunState.h"
#include "tickets/AcceptedForms.h"
#include "tickets/Table.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class cParser;

// Kind codes, in the order the protocol stores them.
enum class eTicketKind : std::int32_t { Input = 0, Menu = 1, NumInput = 2, Choice = 3, VarInput = 4, Essay = 5 };

// The verdict a score stands for, with the protocol's digits.
enum class eVerdict : std::int32_t { Wrong = 0, Right = 1, PartlyRight = 2 };
eVerdict verdictOf(double score);

class cTicket {
public:
    virtual ~cTicket() = default;
    cTicket(const cTicket&) = delete;
    cTicket& operator=(const cTicket&) = delete;

    // Fills the ticket's part of `page`: the question with its verdict box once checked, the
    // font size, the checked state, the choice script's fields, the theory box state.
    virtual std::string Render(std::string page, bool forProtocol);

    // Reads the state of the theory box ("THEORYSHOW=") and, unless the ticket is checked
    // already, takes `check` as the checked state. False when the ticket was checked before:
    // a checked ticket keeps its answer and the kind reads nothing further.
    virtual bool ReadAnswer(const std::string& request, bool check);

    std::int32_t AnswerCount() const { return static_cast<std::int32_t>(RightAnswers.size()); }

    // The score of the answer, 0 to 1; `partial` (may be null) is set when the answer is
    // partly right.
    virtual double Check(bool* partial) = 0;

    // The student's answers one per line.
    virtual std::string StudentAnswer() const;

    // The source with its weight line, as the protocol keeps it.
    std::string GetSource() const;
    std::int32_t SecondsSpent() const { return static_cast<std::int32_t>(TimeSpent * 0.001); }
    void AddTime(std::int64_t ms) { TimeSpent += ms; }

    // The ticket's part alone, for the protocol's printable copy.
    std::string ProtocolPage() { return Render("#TICKET#", true); }

    // A variant's text without its flag ("s" right, "n" wrong).
    static std::string VariantText(const std::string& variant);

    // The (64) failure of a standard of this ticket that cannot be expanded, with the
    // message `inner`.
    std::string AnswerListFailure(const std::string& inner) const;

    std::int32_t themeIndex() const { return ThemeIndex; }
    std::int32_t ticketIndex() const { return TicketIndex; }
    eTicketKind kind() const { return Kind; }
    bool checked() const { return Checked; }
    std::int32_t weight() const { return Weight; }
    const std::string& source() const { return Source; }
    const std::string& theoryClass() const { return TheoryClass; }
    std::int64_t timeSpent() const { return TimeSpent; }
    const std::string& questionHtml() const { return QuestionHtml; }
    const std::string& plainQuestionHtml() const { return PlainQuestionHtml; }
    const std::string& rightAnswerSource() const { return RightAnswerSource; }
    const std::vector<std::string>& rightAnswers() const { return RightAnswers; }
    const std::vector<std::string>& studentAnswers() const { return StudentAnswers; }
    const std::string& theory() const { return Theory; }
    const std::string& solve() const { return Solve; }
    const std::string& partialSolve() const { return PartialSolve; }

protected:
    // The ticket reads the page font size, the picture library and the generator from `run`,
    // which outlives it. Throws ETicketException (89) for a question type of 0 or more: this
    // system declares no question types, so -1 (none) is the only valid one.
    cTicket(sRunState& run, std::string source, std::int32_t themeIndex, std::int32_t ticketIndex,
            std::int32_t questionType, std::int32_t weight, eTicketKind kind);

    // Runs a kind's reading of its source: a failure M becomes (26) + M, and anything but
    // blanks left after the steps is (27). The texts the steps made keep only their size.
    void Compose(const std::function<void(cParser& source)>& steps);

    // The declared count of "#size" up to the next tag; 0 when it is missing or no number.
    static std::int32_t ReadSize(cParser& source);

    // The question block "#quest" ... "#end"; (29) when there is none.
    static std::string ReadQuestion(cParser& source);

    // The question text as HTML: italics, formulas, pictures and tables generated, line
    // breaks as "<br/>", the theory and comment blocks taken out into the ticket.
    std::string BuildQuestionBody(const std::string& text);

    // `QuestionHtml` and `PlainQuestionHtml` from the question text, then the theory box in
    // front of the question and `controls` behind it.
    void SetQuestion(const std::string& question, const std::string& controls);

    // The page with each text input `names[i]` showing `values[i]`, read-only once the
    // ticket is checked. The inputs are looked for in this order.
    std::string RenderTextFields(const std::string& page, const std::vector<std::string>& names,
                                 const std::vector<std::string>& values) const;

    // For the kinds whose right answers are flagged variants and whose student answers say
    // which carry `mark`, one student answer per variant: 1 when exactly the right variants
    // carry it, else 0; `partial` is set when a right one does.
    double CheckMarkedVariants(bool* partial, const std::string& mark) const;
    // The texts of the variants carrying `mark`, one per line.
    std::string MarkedVariants(const std::string& mark) const;

    // Everything after the first `field` of a request; empty when it is absent.
    static std::string FieldToEnd(const std::string& request, const std::string& field);

    // The values of the fields prefix + "0=", prefix + "1=", ... up to `count`, read in this
    // order from the first `skipTo` of the request on, each up to the next "&" (the last up
    // to the end); empty for a field that does not come next.
    static std::vector<std::string> NumberedFields(const std::string& request, const std::string& skipTo,
                                                   const std::string& prefix, std::size_t count);

    // The accepted forms of right answer `i` of the text input kinds, expanded once for the
    // ticket's life.
    cAcceptedForms& AcceptedForms(std::size_t i);

    // The longest answer a one-line field takes.
    static constexpr std::size_t FieldLength = 256;

    sRunState& Run;
    std::int32_t ThemeIndex;
    std::int32_t TicketIndex;
    std::int64_t TimeSpent = 0;  // milliseconds
    std::int32_t QuestionType;
    std::string Source;
    bool Checked = false;
    std::string TheoryClass = "hidden";
    std::int32_t Weight;
    eTicketKind Kind;
    std::string QuestionHtml;
    std::string RightAnswerSource;
    std::vector<std::string> RightAnswers;
    std::vector<std::string> StudentAnswers;
    std::string PlainQuestionHtml;
    std::string Theory;
    std::string Solve;
    std::string PartialSolve;
    sTableNesting TableNesting;  // the tables of the question under construction

private:
    std::vector<cAcceptedForms> Accepted;  // one per right answer, made on first use
    sExpansionBudget ExpansionBudget;      // what the expansions of all its standards may use

    std::optional<std::string> walkQuestion(const std::string& text);
};
