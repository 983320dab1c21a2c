#pragma once
// cTicket: one question of an exam together with the student's answer to it, the base of
// the six ticket kinds. It keeps the ticket's place in the exam, its source, the verdict
// state, the time spent and the weight.

#include <cstdint>
#include <string>
#include <vector>

// Kind codes, in the order the protocol stores them.
enum class eTicketKind : std::int32_t { Input = 0, Menu = 1, NumInput = 2, Choice = 3, VarInput = 4, Essay = 5 };

class cTicket {
public:
    // Throws ETicketException (89) for a question type outside the declared ones (there are
    // none, so any questionType of 0 or more).
    cTicket(std::string source, std::int32_t themeIndex, std::int32_t ticketIndex, std::int32_t questionType,
            std::int32_t weight, eTicketKind kind);
    virtual ~cTicket() = default;

    // Reads the state of the theory box ("THEORYSHOW=") and, unless the ticket is checked
    // already, takes `check` as the checked state. False when the ticket was checked before:
    // a checked ticket keeps its answer.
    virtual bool ReadAnswer(const std::string& request, bool check);

    std::int32_t AnswerCount() const { return static_cast<std::int32_t>(RightAnswers.size()); }

    // The score of the answer, 0 to 1; `partial` is set when the answer is partly right.
    virtual double Check(bool* partial);

    virtual std::string StudentAnswer() const;

    // The source with its weight line, as the protocol keeps it.
    std::string GetSource() const;
    std::int32_t SecondsSpent() const { return static_cast<std::int32_t>(TimeSpent * 0.001); }
    void AddTime(std::int64_t ms) { TimeSpent += ms; }

    std::int32_t themeIndex() const { return ThemeIndex; }
    std::int32_t ticketIndex() const { return TicketIndex; }
    eTicketKind kind() const { return Kind; }
    bool checked() const { return Checked; }
    std::int32_t weight() const { return Weight; }
    const std::string& source() const { return Source; }
    const std::string& theoryClass() const { return TheoryClass; }
    std::int64_t timeSpent() const { return TimeSpent; }

protected:
    std::int32_t ThemeIndex;
    std::int32_t TicketIndex;
    std::int64_t TimeSpent = 0;  // milliseconds
    std::int32_t QuestionType;
    std::string Source;
    bool Checked = false;
    std::string TheoryClass = "hidden";
    std::int32_t Weight;
    eTicketKind Kind;
    std::vector<std::string> RightAnswers;
    std::vector<std::string> StudentAnswers;
};
