#include "tickets/Ticket.h"

#include "errors/AppException.h"
#include "text/Parser.h"

namespace {

// No question types are declared in this system.
const std::vector<std::string> declaredQuestionTypes;

}  // namespace

cTicket::cTicket(std::string source, std::int32_t themeIndex, std::int32_t ticketIndex, std::int32_t questionType,
                 std::int32_t weight, eTicketKind kind)
    : ThemeIndex(themeIndex),
      TicketIndex(ticketIndex),
      QuestionType(questionType),
      Source(std::move(source)),
      Weight(weight),
      Kind(kind) {
    if (questionType >= 0 && static_cast<std::size_t>(questionType) >= declaredQuestionTypes.size())
        throw ETicketException("(89) Ошибка в определении типов вопросов, вопрос №" + std::to_string(ticketIndex + 1));
}

bool cTicket::ReadAnswer(const std::string& request, bool check) {
    cParser parser(request);
    std::string theory;
    if (parser.ReadBlock("THEORYSHOW=", "&", theory, true)) TheoryClass = theory;
    if (Checked) return false;
    Checked = check;
    return true;
}

double cTicket::Check(bool*) { throw ETicketException("(-1) Ошибка в коде программы"); }

std::string cTicket::StudentAnswer() const {
    std::string answer;
    for (const std::string& a : StudentAnswers) answer += a + "\n";
    if (!answer.empty()) answer.pop_back();
    return answer;
}

std::string cTicket::GetSource() const {
    return Weight >= 0 ? "#weight" + std::to_string(Weight) + "\r\n" + Source : Source;
}
