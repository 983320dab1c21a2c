/*
 * Assembles the exam source in two buffers. The header goes straight into the main text, while the
 * generators add their tickets to the questions buffer through AddTicket. GenerateMathExam joins
 * the two at the end, because the theme line has to stand before the tickets.
 */
#include "taskforge/Math1Exam.h"

#include "taskforge/Generators.h"

#include <utility>

namespace {

constexpr std::int32_t TextCapacity = 60000;
// Limits all ten tickets together, including their "#num" prefixes.
constexpr std::int32_t QuestionsCapacity = 6000;

void AppendHeader(GString& text, const GTitleValues& title) {
    text.AppendText("#numberwork").AppendText(Math1Exam::Identifier).AppendText("#end\n#zast\n");
    // The pairs refer to the strings in `title` without copying them.
    const std::pair<const char*, const std::string&> lines[] = {
        {"#delko ", title.centre},     {"#vuz ", title.university}, {"#kaf ", title.department},
        {"#name ", title.paperTitle},  {"#spec ", title.discipline}, {"#ranva ", title.author},
        {"#virsk ", title.cityAndYear},
    };
    for (const auto& [tag, value] : lines) text.AppendText(tag).AppendText(value).AppendText(" #end\n");
    text.AppendText("#end\n");
}

}  // namespace

Math1Exam::Math1Exam() : text_(TextCapacity), questions_(QuestionsCapacity) {}

void Math1Exam::AddTicket(const GString& ticket) {
    questions_.AppendText("#num ").AppendInt(questionCounter_).AppendText(ticket.text());
    // Counted only after the append has succeeded, so numbering starts at 1 and has no gaps.
    ++questionCounter_;
}

std::unique_ptr<Math1Exam> GenerateMathExam(GRandom& random, const GTitleValues& title) {
    auto exam = std::make_unique<Math1Exam>();
    random.SeedFromClock();
    AppendHeader(exam->text_, title);

    random.SeedFromClock();
    // The generators share one random sequence, so their order fixes both the ticket numbers and
    // the values each one draws.
    GenAlgorithmProperties(*exam, random);
    GenCourseAlgorithms(*exam, random);
    GenMachineArithmetic(*exam, random);
    GenSortingTrace(*exam, random);
    GenNumericalMethods(*exam, random);
    GenSortingFragment(*exam, random);
    GenIntegrationFragment(*exam, random);
    GenEulerMethod(*exam, random);
    GenBisection(*exam, random);
    GenCrossover(*exam, random);

    // The 10 equals the number of generator calls above.
    exam->text_.AppendText("#them #nrand[").AppendInt(10).AppendText("] #name").AppendText(exam->themeTitle_);
    exam->text_.AppendText("\n#end").AppendText(exam->questions_.text());
    return exam;
}
