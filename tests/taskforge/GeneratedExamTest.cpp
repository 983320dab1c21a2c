// Whole generated exams, for many clock seconds: every one loads through the program's own
// loader into ten tickets that accept their own right answers, and every question is written
// in full.

#include "errors/AppException.h"
#include "exam/Exam.h"
#include "random/Random.h"
#include "platform/Charset.h"
#include "support/ProgramTree.h"
#include "support/TestFixtures.h"
#include "taskforge/CodeFragments.h"
#include "taskforge/Math1Exam.h"
#include "taskforge/SortingTrace.h"
#include "text/TextHelpers.h"
#include "tickets/TicketFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The values go in the order of the title block's tags; the fourth is the exam's name, which the
// loading test reads back.
const GTitleValues kTitle = {"Центр", "Университет", "Кафедра", "Контрольная работа", "Информатика", "Автор",
                             "Город, 2002"};

// The size is compared first because the subtraction would wrap around for a text shorter than
// `end`.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Each call makes its own random source, so the text depends on `second` alone.
std::string Generated(std::uint32_t second) {
    GRandom random([second] { return second; });
    return GenerateMathExam(random, kTitle)->text().text();
}

// The seconds the exams are generated at: spread over the years.
std::vector<std::uint32_t> Seconds() {
    std::vector<std::uint32_t> seconds;
    // The product wraps modulo 2^32 before the remainder is taken, which scatters the seconds over
    // 1000000000 to 1699999999. For i = 1 it is 2654435761 % 700000000 = 554435761, giving
    // 1554435761. The list is fixed, so a failing second can be run again.
    for (std::uint32_t i = 0; i < 400; ++i) seconds.push_back(1000000000u + i * 2654435761u % 700000000u);
    return seconds;
}

// The request that gives `ticket` its right answer.
std::string RightRequest(const cTicket& ticket) {
    std::string request = "THEORYSHOW=hidden";
    const std::vector<std::string>& right = ticket.rightAnswers();
    if (ticket.kind() == eTicketKind::Menu) {
        // A menu's right answers hold one entry per variant; those starting with 's' are to be
        // selected, and the field name carries the variant's index.
        for (std::size_t i = 0; i < right.size(); ++i)
            if (right[i][0] == 's') request += "&bmenu" + std::to_string(i) + "=Select";
    } else if (ticket.kind() == eTicketKind::Input) {
        // The standard is written in parentheses, which are not part of the answer: "(1;2)" is
        // sent as "1;2".
        request += "&Input=" + ReplaceAll(ReplaceAll(ReplaceAll(right[0], "(", ""), ")", ""), " ", "");
    } else {
        // A numeric standard is sent as the value between its brackets.
        request += "&Input=" + Between(right[0], "[", "]");
    }
    return request;
}

// The question texts of the generated tickets, in source order.
std::vector<std::string> QuestionTexts(const std::string& text) {
    std::vector<std::string> questions;
    // The tag with its opening quote is 7 characters long, hence the 7 in the cut below.
    for (std::size_t at = text.find("#Text \""); at != std::string::npos; at = text.find("#Text \"", at + 1)) {
        // The end is sought as the quote together with the "#end" line, so a quote inside the
        // question would not cut it short.
        const std::size_t end = text.find("\"\n#end\n", at);
        questions.push_back(text.substr(at + 7, end - at - 7));
    }
    return questions;
}

// The texts of the variants marked with `tag`, in source order. The cut assumes a tag of five
// characters, as "#vars" and "#varn" are.
std::vector<std::string> Variants(const std::string& ticket, const char* tag) {
    std::vector<std::string> variants;
    for (std::size_t at = ticket.find(tag); at != std::string::npos; at = ticket.find(tag, at + 1))
        variants.push_back(ticket.substr(at + 5, ticket.find("#end\n", at) - at - 5));
    return variants;
}

// Adds the way from a generated text to a loaded exam: the text is written into the test's own
// tree and read back by the program's loader, overwriting the file of the previous exam.
struct GeneratedExam : cFreshRunState {
    std::unique_ptr<cExam> Load(const std::string& source) {
        // The generator ends lines with "\n" alone, while the file is given "\r\n" line ends.
        writeBytes(tree.path("generated.txt"), ReplaceAll(source, "\n", "\r\n"));
        auto exam = std::make_unique<cExam>(run, "", false);
        exam->Load(tree.path("generated.txt"));
        return exam;
    }
};

}  // namespace

TEST_F(GeneratedExam, EveryExamBuildsTenTicketsThatAcceptTheirOwnAnswers) {
    // The kinds in source order. They are compared with the tickets as ReadTest() leaves them,
    // before Draw() makes its choice.
    const std::vector<eTicketKind> kinds = {eTicketKind::Menu,  eTicketKind::Menu,     eTicketKind::Menu,
                                            eTicketKind::Input, eTicketKind::Menu,     eTicketKind::Menu,
                                            eTicketKind::Menu,  eTicketKind::NumInput, eTicketKind::NumInput,
                                            eTicketKind::Menu};
    // A fixed seed keeps the program's own random choices the same from run to run.
    run.random.seed(11);
    for (std::uint32_t second : Seconds()) {
        SCOPED_TRACE(second);
        std::unique_ptr<cExam> exam;
        ASSERT_NO_THROW(exam = Load(Generated(second)));
        // The leading blank is the one that the source has between "#name" and the name.
        EXPECT_EQ(exam->logo()->examName(), " Контрольная работа");
        EXPECT_NE(exam->params()->numberwork().find(Math1Exam::Identifier), std::string::npos);
        ASSERT_NO_THROW(exam->ReadTest());
        ASSERT_EQ(exam->tickets().size(), kinds.size());
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            cTicket& ticket = *exam->tickets()[i];
            EXPECT_EQ(ticket.kind(), kinds[i]) << "ticket " << i + 1;
            // The answer must be read before the check, since Check() marks what ReadAnswer()
            // stored. The mark is a fraction, so full marks are tested as above 0.99 and not as
            // equal to 1.
            ticket.ReadAnswer(RightRequest(ticket), true);
            bool partial = false;
            EXPECT_GT(ticket.Check(&partial), 0.99) << "ticket " << i + 1 << ": " << ticket.source();
        }
        exam->Draw();
        EXPECT_EQ(exam->tickets().size(), 10u) << "the one theme draws all its tickets";
    }
}

TEST_F(GeneratedExam, FormulaTicketsShowTheirFormulasAsImages) {
    const auto exam = Load(Generated(1700000000));
    ASSERT_NO_THROW(exam->ReadTest());
    // Indices count from zero: these are tickets 8 and 9, the two with numeric answers.
    for (const std::size_t i : {7u, 8u}) {
        const std::string& html = exam->tickets()[i]->questionHtml();
        EXPECT_NE(html.find("<img id=\"frml"), std::string::npos) << "ticket " << i + 1 << ": " << html;
        EXPECT_EQ(html.find("#math"), std::string::npos);
    }
    // Reading the test must also have left one image file per collected formula, numbered by its
    // place in the list.
    for (std::size_t i = 0; i < run.formulas.size(); ++i)
        EXPECT_TRUE(std::filesystem::exists(tree.image("frml" + std::to_string(i) + ".jpg"))) << i;
}

TEST(GeneratedExamText, EveryQuestionAndVariantIsWrittenInFull) {
    // The text starts with the full stop of the sentence before it, which some questions lack;
    // substr(1) below leaves that stop out.
    const std::string hint = ".\nОтвет ввести с точностью три знака после точки.\nЦелую часть отделять от дробной точкой.";
    // The last statement a complete code fragment may have: "end;", a loop end such as "until
    // i>j;", or an assignment of a product such as "a:=b*c/3;". The closing marks must follow at
    // once, so a fragment cut off in the middle does not match.
    const std::regex fragmentEnd(R"((end;|until [i-n][>=][i-n];|:=[a-eg]\*[a-eg](/3)?;\n?)#ttstart</pre>#ttstop$)");
    for (std::uint32_t second : Seconds()) {
        SCOPED_TRACE(second);
        const std::string text = Generated(second);
        const std::vector<std::string> questions = QuestionTexts(text);
        ASSERT_EQ(questions.size(), 10u);
        EXPECT_EQ(questions[0], "Отметьте обязательные свойства любого алгоритма.");
        EXPECT_EQ(questions[1], "С какими алгоритмами Вы познакомились в курсе Информатики?");
        EXPECT_EQ(questions[2], "Какими особенностями обладает машинная арифметика?");
        EXPECT_TRUE(EndsWith(questions[3], ".\n Введите элементы массива после следующего шага разделив их точкой с запятой."));
        // This ticket has two forms, one on equations and one on integration.
        EXPECT_TRUE(EndsWith(questions[4], "уравнений?") || EndsWith(questions[4], "интегрирования?")) << questions[4];
        EXPECT_TRUE(std::regex_search(questions[5], fragmentEnd)) << questions[5];
        EXPECT_TRUE(std::regex_search(questions[6], fragmentEnd)) << questions[6];
        ASSERT_TRUE(EndsWith(questions[7], hint.substr(1)));
        // Removes the hint without its leading full stop, so `steps` still ends in that stop if
        // the question has one.
        const std::string steps = questions[7].substr(0, questions[7].size() - hint.size() + 1);
        // Compares two truth values: the stop must be there exactly when the question is not of
        // the "ax+b" form.
        EXPECT_EQ(steps.back() == '.', steps.find("ax+b") == std::string::npos) << "a full stop after the power forms";
        EXPECT_TRUE(EndsWith(questions[8], hint.substr(1)));
        EXPECT_TRUE(std::regex_search(questions[9], std::regex(" [01]{8} и [01]{8}$"))) << questions[9];

        // Each ticket: its declared size, its variants whole, the right ones counted.
        const struct {
            // Null for the tickets without variants and for ticket 5, whose size depends on its
            // form and is checked after the loop.
            const char* size;
            std::size_t right;  // 0: any number
            // Whether the variants end in a full stop; without meaning for the tickets that have
            // no variants, where the loop below runs over empty lists.
            bool fullStops;
        } menus[] = {{"#size05", 3, true}, {"#size05", 3, true}, {"#size04", 2, true}, {nullptr, 0, false},
                     {nullptr, 0, true},   {"#size04", 1, false}, {"#size03", 1, false}, {nullptr, 0, false},
                     {nullptr, 0, false},  {"#size05", 0, false}};
        for (int n = 1; n <= 10; ++n) {
            // The line break is part of the search text: without it "#num 1" could also match
            // "#num 10".
            const std::size_t at = text.find("#num " + std::to_string(n) + "\n");
            const std::string ticket = text.substr(at, text.find("#}\n", at) - at);
            const auto& menu = menus[n - 1];
            const std::vector<std::string> right = Variants(ticket, "#vars"), wrong = Variants(ticket, "#varn");
            if (menu.size) {
                EXPECT_NE(ticket.find(menu.size), std::string::npos) << ticket;
                if (menu.right) {
                    EXPECT_EQ(right.size(), menu.right) << ticket;
                }
            }
            for (const auto& variants : {right, wrong})
                for (const std::string& variant : variants)
                    EXPECT_EQ(EndsWith(variant, "."), menu.fullStops) << variant;
        }
        // The numerical-methods question: five variants, or four with one right for integration.
        const std::size_t five = text.find("#num 5\n");
        const std::string numerical = text.substr(five, text.find("#}\n", five) - five);
        // Size 04 and the word for integration must come together or both be absent.
        EXPECT_EQ(numerical.find("#size04") != std::string::npos,
                  numerical.find("интегрирования?") != std::string::npos);
        if (numerical.find("интегрирования?") != std::string::npos) {
            EXPECT_EQ(Variants(numerical, "#vars").size(), 1u);
        }
    }
}

TEST(GeneratedExamText, TheSortingTraceAsksForTheRowAfterTheOneShown) {
    // The groups are the starting row, the number of iterations done, the method's name and the
    // row reached. A row is eight numbers with a blank after each, and these are the three method
    // names the test knows.
    const std::regex question(R"(^Массив \[((?:\d+ ){8})\], после (\d) итераций сортировки (методом пузырьком|простым выбором|методом простого включения) массива имеет вид ((?:\d+ ){8})\.)");
    for (std::uint32_t second : Seconds()) {
        const std::string text = Generated(second);
        const std::string trace = QuestionTexts(text)[3];
        std::smatch m;
        ASSERT_TRUE(std::regex_search(trace, m, question)) << trace;
        auto row = [](const std::string& numbers) {
            GRow values{};
            std::istringstream in(numbers);
            for (std::int32_t& v : values) in >> v;
            return values;
        };
        const GRow start = row(m[1]);
        EXPECT_TRUE(std::all_of(start.begin(), start.end(), [](std::int32_t v) { return v >= 11 && v <= 98; }));
        // With equal values in the row, different orders of sorting could not be told apart.
        EXPECT_EQ(std::set<std::int32_t>(start.begin(), start.end()).size(), 8u) << "distinct values";
        // The pattern admits three names, so what is neither of the first two is insertion.
        const auto method = m[3] == "методом пузырьком" ? eSortMethod::Bubble
                            : m[3] == "простым выбором" ? eSortMethod::Selection
                                                        : eSortMethod::Insertion;
        const auto k = static_cast<std::size_t>(std::stoi(m[2]));
        ASSERT_GE(k, 1u);
        // The answer is the row after the one shown, so rows[k + 1] is read below; with k at most
        // 5 the highest index used is 6.
        ASSERT_LE(k, 5u);
        const GTrace rows = SortingTrace(method, start);
        // The row printed in the question must be the state after k iterations as SortingTrace
        // works it out from the same start.
        EXPECT_EQ(row(m[4]), rows[k]);
        std::string standard;
        // Joins the next row as the standard has it, with semicolons between the numbers and none
        // at the ends.
        for (std::int32_t v : rows[k + 1]) standard += (standard.empty() ? "" : ";") + std::to_string(v);
        EXPECT_NE(text.find("#stand (" + standard + ")#end\n"), std::string::npos) << trace;
    }
}

TEST(GeneratedExamText, TheSameSecondGivesTheSameExam) {
    EXPECT_EQ(Generated(1700000000), Generated(1700000000));
    // One second later is already enough for another exam.
    EXPECT_NE(Generated(1700000000), Generated(1700000001));
}

namespace {

// The numbers of a question text: each "name=value" of the Euler question, the interval of
// the bisection question.
double Field(const std::string& text, const std::string& name) {
    // Takes the first "name=" of the text and the number right after it, so "h=0.1, ..." gives
    // 0.1. A missing field gives NaN, which fails the nearness checks that use it.
    const std::size_t at = text.find(name + "=");
    return at == std::string::npos ? std::nan("") : std::strtod(text.c_str() + at + name.size() + 1, nullptr);
}

// The right value and the tolerance of a numinput ticket's "#Number [value] [tolerance]".
std::pair<double, double> Standard(const std::string& ticket) {
    // The second number may have an exponent. If the ticket has no such element, both results are
    // NaN and the comparisons fail.
    std::smatch m;
    if (!std::regex_search(ticket, m, std::regex(R"(#Number \[(-?[0-9.]+)\] \[([0-9.e-]+)\])"))) return {NAN, NAN};
    return {std::stod(m[1]), std::stod(m[2])};
}

// Cuts out ticket `n`, counted from one, up to its closing "#}".
std::string Ticket(const std::string& text, int n) {
    const std::size_t at = text.find("#num " + std::to_string(n) + "\n");
    return text.substr(at, text.find("#}\n", at) - at);
}

// y_n of the explicit Euler method, all in double precision.
double Euler(const std::string& question, int n) {
    const double a = Field(question, "a"), c = Field(question, "c"), h = Field(question, "h");
    const bool linear = question.find("ax+b") != std::string::npos;
    const double b = linear ? Field(question, "b") : 0;
    int power = 1;
    // "#v(x," is five characters long, so the character after it is the exponent, a single digit.
    if (!linear) power = question[question.find("#v(x,") + 5] - '0';
    double y = c;
    // Step i uses the slope at x = i*h, which does not depend on y. With slope 2x+1, c = 0 and h =
    // 0.1, the first step gives 0.1*1 = 0.1 and the second 0.1 + 0.1*1.2 = 0.22.
    for (int i = 0; i < n; ++i) y += h * (linear ? a * i * h + b : a * std::pow(i * h, power));
    return y;
}

// The midpoints of bisecting [low, high] where `f` changes its sign, in double precision.
std::vector<double> Midpoints(double (*f)(double), double low, double high, int count) {
    std::vector<double> midpoints;
    // Each midpoint replaces the end where `f` has the same sign, so the root stays enclosed. For
    // x*x - 4 on [0, 3] the first is 1.5, where f is negative as at 0, so low moves there; then
    // come 2.25, which becomes high, and 1.875.
    for (int i = 0; i < count; ++i) {
        const double m = (low + high) / 2;
        ((f(low) < 0) == (f(m) < 0) ? low : high) = m;
        midpoints.push_back(m);
    }
    return midpoints;
}

// Whether the numinput ticket `number` of `source` takes `answer`.
bool Accepts(cExam& exam, std::size_t number, double answer) {
    // `number` is an index from zero, so 7 stands for ticket 8.
    cTicket& ticket = *exam.tickets()[number];
    char text[32];
    // Rounds to three decimals, the precision the question asks the student for.
    std::snprintf(text, sizeof text, "%.3f", answer);
    ticket.ReadAnswer(std::string("THEORYSHOW=hidden&Input=") + text, false);  // not yet final: answered again
    bool partial = false;
    return ticket.Check(&partial) > 0.99;
}

}  // namespace

TEST_F(GeneratedExam, NumericalAnswersAreRightToHalfAUnitOfTheThirdDecimalAndEveryIntervalHoldsTheRoot) {
    struct sEquation {
        const char* formula;
        double (*f)(double);
        double root;
    };
    // The formulas are spelled as in the question's markup, since they are looked up there as
    // plain text.
    const sEquation equations[] = {
        {"#v(x,2)$-$4$=$0", [](double x) { return x * x - 4; }, 2},
        {"#v(x,3)$+$5$=$0", [](double x) { return x * x * x + 5; }, -std::cbrt(5.0)},
        {"#v(e,x)$-$10$=$0", [](double x) { return std::exp(x) - 10; }, std::log(10.0)},
    };
    const std::vector<std::uint32_t> seconds = Seconds();
    // Counts the neighbouring steps that were far enough away to be tested, because the check
    // below skips the close ones.
    std::size_t distinctNeighbours = 0;
    for (std::size_t s = 0; s < 150; ++s) {
        SCOPED_TRACE(seconds[s]);
        const std::string text = Generated(seconds[s]);
        const std::vector<std::string> questions = QuestionTexts(text);
        const auto exam = Load(text);
        ASSERT_NO_THROW(exam->ReadTest());

        const std::string& euler = questions[7];
        // The digit after "#l(y," is the index of the asked y, which is the number of steps.
        const int steps = euler[euler.find("#l(y,") + 5] - '0';
        const auto [eulerValue, eulerTolerance] = Standard(Ticket(text, 8));
        // The tolerance is relative to the value, so their product is the absolute one: half a
        // unit of the third decimal. A value of 2 would have 0.00025.
        EXPECT_NEAR(eulerTolerance * std::fabs(eulerValue), 0.0005, 1e-8) << Ticket(text, 8);
        EXPECT_NEAR(eulerValue, Euler(euler, steps), 0.0011) << euler;
        EXPECT_TRUE(Accepts(*exam, 7, eulerValue));
        // A power of x adds next to nothing in the first steps (f(0) = 0): a neighbouring step
        // that agrees to three decimals is right there too.
        for (const int neighbour : {steps - 1, steps + 1}) {
            const double y = Euler(euler, neighbour);
            // Beyond 0.0015 a refusal is certain: the tolerance is 0.0005 and rounding the answer
            // to three decimals shifts it by 0.0005 at most.
            if (std::fabs(y - eulerValue) > 0.0015) {
                EXPECT_FALSE(Accepts(*exam, 7, y)) << neighbour << " steps: " << euler;
                ++distinctNeighbours;
            }
        }

        const std::string& bisection = questions[8];
        const auto equation = std::find_if(std::begin(equations), std::end(equations), [&](const sEquation& e) {
            return bisection.find(e.formula) != std::string::npos;
        });
        // This must stop the test, as `equation` is dereferenced below.
        ASSERT_NE(equation, std::end(equations)) << bisection;
        std::smatch m;
        // Reads the two whole-number ends of the interval and the ordinal of the midpoint asked
        // for.
        ASSERT_TRUE(std::regex_search(bisection, m, std::regex(R"(\[(-?\d+), (-?\d+)\]\.\nНайти (\d)-e)"))) << bisection;
        const double low = std::stod(m[1]), high = std::stod(m[2]);
        const int halvings = std::stoi(m[3]);
        // The comparisons are strict: a root at an end of the interval would not be enclosed by
        // it.
        EXPECT_LT(low, equation->root);
        EXPECT_GT(high, equation->root);
        EXPECT_TRUE(equation->root != 2 || low > -2) << "x^2 - 4 has its other root -2 outside";
        // One midpoint more than asked for, to have the value of one halving too many.
        const std::vector<double> midpoints = Midpoints(equation->f, low, high, halvings + 1);
        const auto [value, tolerance] = Standard(Ticket(text, 9));
        EXPECT_NEAR(tolerance * std::fabs(value), 0.0005, 1e-8);
        // The list counts from zero, so the midpoint of halving number n is at n - 1.
        EXPECT_NEAR(value, midpoints[halvings - 1], 0.0011) << bisection;
        EXPECT_TRUE(Accepts(*exam, 8, value));
        EXPECT_FALSE(Accepts(*exam, 8, midpoints[halvings])) << "one halving too many";
        // After a single halving there is no earlier midpoint to try.
        if (halvings > 1) {
            EXPECT_FALSE(Accepts(*exam, 8, midpoints[halvings - 2])) << "one halving too early";
        }
    }
    // The 150 exams offer 300 neighbours; more than half must have been tested, or the skipping
    // above would leave the check nearly empty.
    EXPECT_GT(distinctNeighbours, 150u);
}

TEST(GeneratedExamText, EveryCutGivingTheTwoChildrenInEitherOrderIsRight) {
    std::size_t swapped = 0;
    for (std::uint32_t second : Seconds()) {
        const std::string text = Generated(second);
        const std::string question = QuestionTexts(text)[9];
        std::smatch m;
        // The first two strings are the parents and the last two, at the end of the question, the
        // children.
        ASSERT_TRUE(std::regex_search(question, m, std::regex(R"(строки ([01]{8}) и ([01]{8})\..* ([01]{8}) и ([01]{8})$)")))
            << question;
        const std::string p1 = m[1], p2 = m[2];
        // A multiset ignores the order of the children and still keeps both when they are equal.
        const std::multiset<std::string> children = {m[3], m[4]};
        std::vector<std::string> right;
        // Rebuilds both children for the cuts after digits 2 to 6. Parents 11110000 and 00001111
        // cut at 2 give 11001111 and 00110000. Where the parents agree in the digit between two
        // neighbouring cuts, both cuts give the same children, so several answers can be right.
        for (int t = 2; t <= 6; ++t) {
            const std::multiset<std::string> cut = {p1.substr(0, t) + p2.substr(t), p2.substr(0, t) + p1.substr(t)};
            if (cut == children) right.push_back(std::to_string(t));
            // Counts the right cuts where the child that begins with the first parent's head is
            // not the one shown first.
            if (cut == children && p1.substr(0, t) + p2.substr(t) != m[3].str()) ++swapped;
        }
        EXPECT_FALSE(right.empty());
        // The vectors are compared in order, so the right variants must stand in the ticket from
        // the lowest cut to the highest.
        EXPECT_EQ(Variants(Ticket(text, 10), "#vars"), right) << question;
    }
    EXPECT_GT(swapped, 0u) << "the seeds include cuts whose children come in the other order";
}

namespace {

// A locale that writes numbers with a decimal comma: ru_RU.UTF-8 as installed, or else built
// in `folder` with localedef. Null when neither is possible.
locale_t CommaLocale(const std::string& folder) {
    if (locale_t installed = newlocale(LC_ALL_MASK, "ru_RU.UTF-8", static_cast<locale_t>(0))) return installed;
    const std::string command = "localedef -i ru_RU -f UTF-8 " + folder + "/ru_RU.UTF-8 >/dev/null 2>&1";
    if (std::system(command.c_str()) > 1) return static_cast<locale_t>(0);  // 1: written with warnings
    // The C library looks for locales in LOCPATH, so it must be set before the second newlocale
    // call.
    setenv("LOCPATH", folder.c_str(), 1);
    return newlocale(LC_ALL_MASK, "ru_RU.UTF-8", static_cast<locale_t>(0));
}

}  // namespace

TEST(GeneratedExamText, NumbersHaveAPointWhenTheHostSetACommaLocale) {
    // The exams are generated in a child process, which the locale (and the C library's
    // bookkeeping of a locale path) does not outlive; it writes "%g" of 0.5 and the exams.
    cProgramTree tree;
    // Fixed before the fork, so that parent and child agree on the file.
    const std::string out = tree.path("exams");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const locale_t comma = CommaLocale(tree.dir());
        // Status 3 tells the parent to skip the test. _exit leaves without running destructors, so
        // the child does not delete the tree that the parent still needs.
        if (!comma) _exit(3);
        uselocale(comma);
        std::string written(16, '\0');
        // snprintf returns the length written, and the buffer is cut to it; a decimal comma gives
        // "0,5".
        written.resize(static_cast<std::size_t>(std::snprintf(written.data(), written.size(), "%g", 0.5)));
        // A NUL goes before each exam as the separator, since the texts themselves contain line
        // breaks.
        for (std::size_t s = 0; s < 100; ++s) written += '\0' + Generated(Seconds()[s]);
        writeBytes(out, written);
        _exit(0);
    }
    int status = 0;
    // The file may be read after this wait alone, when the child has finished writing.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3) GTEST_SKIP() << "no ru_RU.UTF-8 locale, and localedef cannot build one here";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::vector<std::string> texts;
    std::istringstream parts(fileBytes(out));
    for (std::string part; std::getline(parts, part, '\0');) texts.push_back(part);
    // The sample number and the 100 exams.
    ASSERT_EQ(texts.size(), 101u);
    ASSERT_EQ(texts.front(), "0,5") << "the locale writes a decimal comma";
    // The sample has done its work and is no exam, so it must not reach the loop.
    texts.erase(texts.begin());

    // A digit must follow the comma directly, so an interval written "[1, 3]" does not match.
    const std::regex decimalComma(R"(\d,\d)");
    for (const std::string& text : texts) {
        const std::vector<std::string> questions = QuestionTexts(text);
        EXPECT_TRUE(std::regex_search(questions[7], std::regex(R"(, h=0\.[123])"))) << questions[7];
        for (int n : {8, 9}) {
            EXPECT_FALSE(std::regex_search(Ticket(text, n), decimalComma)) << Ticket(text, n);
            EXPECT_TRUE(std::regex_search(Ticket(text, n), std::regex(R"(#Number \[-?\d+(\.\d+)?\] \[\d\.\d+(e-\d+)?\])")))
                << Ticket(text, n);
        }
    }
}

TEST_F(GeneratedExam, CodeFragmentsKeepTheirLinesAndIndentationOnThePage) {
    for (std::size_t s = 0; s < 60; ++s) {
        const std::uint32_t second = Seconds()[s];
        SCOPED_TRACE(second);
        const std::string text = Generated(second);
        const auto exam = Load(text);
        ASSERT_NO_THROW(exam->ReadTest());
        // The fragment as the page shows it.
        std::vector<std::string> shown;
        for (std::size_t i : {5u, 6u}) {
            const std::string& html = exam->tickets()[i]->questionHtml();
            const std::size_t open = html.find("<pre class=\"code\">");
            ASSERT_NE(open, std::string::npos) << html;
            // The opening tag is 18 characters long.
            const std::size_t from = open + 18;
            std::string code = html.substr(from, html.find("</pre>", from) - from);
            // Turns the page's line breaks, blanks and angle brackets back into plain characters,
            // so the code can be compared with what the writers produce.
            for (const auto& [entity, character] : {std::pair<const char*, const char*>{"<br/>", "\n"}, {"&nbsp;", " "},
                                                    {"&lt;", "<"}, {"&gt;", ">"}})
                code = ReplaceAll(code, entity, character);
            shown.push_back(code);
        }
        // The sorting fragment: one of the three writers' with the letters of this second.
        GRandom random([second] { return second; });
        // A new source with the same clock must yield the letters that the exam got for its
        // sorting fragment.
        const GSortingLetters letters = DrawSortingLetters(random);
        std::set<std::string> written;
        // The page does not say which of the three was chosen, so a match with one of them is
        // enough.
        for (auto writer : {WriteExchange, WriteSelection, WriteInsertion}) {
            GString code(CodeCapacity);
            writer(letters, code);
            written.insert(code.text());
        }
        EXPECT_TRUE(written.count(shown[0])) << shown[0];
        // The integration fragment: its loop body indented by four blanks, nothing else indented.
        EXPECT_TRUE(std::regex_search(shown[1], std::regex("do begin\n    [a-z]:=[a-z]\\+"))) << shown[1];
        // Finds a line indented by one to three blanks or by five and more; four, the loop body's
        // indentation, is let through.
        EXPECT_FALSE(std::regex_search(shown[1], std::regex("\n( {1,3}|[ ]{5,})\\S"))) << shown[1];
    }
}
