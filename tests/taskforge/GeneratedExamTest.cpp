// Whole generated exams, for many clock seconds: every one loads through the program's own
// loader into ten tickets that accept their own right answers, and every question is written
// in full.

#include "errors/AppException.h"
#include "exam/Exam.h"
#include "random/Random.h"
#include "platform/Charset.h"
#include "support/ProgramTree.h"
#include "support/TestFixtures.h"
#include "taskforge/Math1Exam.h"
#include "taskforge/SortingTrace.h"
#include "text/TextHelpers.h"
#include "tickets/TicketFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

namespace {

const GTitleValues kTitle = {"Центр", "Университет", "Кафедра", "Контрольная работа", "Информатика", "Автор",
                             "Город, 2002"};

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string Generated(std::uint32_t second) {
    GRandom random([second] { return second; });
    return GenerateMathExam(random, kTitle)->text().text();
}

// The seconds the exams are generated at: spread over the years.
std::vector<std::uint32_t> Seconds() {
    std::vector<std::uint32_t> seconds;
    for (std::uint32_t i = 0; i < 400; ++i) seconds.push_back(1000000000u + i * 2654435761u % 700000000u);
    return seconds;
}

// The request that gives `ticket` its right answer.
std::string RightRequest(const cTicket& ticket) {
    std::string request = "THEORYSHOW=hidden";
    const std::vector<std::string>& right = ticket.rightAnswers();
    if (ticket.kind() == eTicketKind::Menu) {
        for (std::size_t i = 0; i < right.size(); ++i)
            if (right[i][0] == 's') request += "&bmenu" + std::to_string(i) + "=Select";
    } else if (ticket.kind() == eTicketKind::Input) {
        request += "&Input=" + ReplaceAll(ReplaceAll(ReplaceAll(right[0], "(", ""), ")", ""), " ", "");
    } else {
        request += "&Input=" + Between(right[0], "[", "]");
    }
    return request;
}

// The question texts of the generated tickets, in source order.
std::vector<std::string> QuestionTexts(const std::string& text) {
    std::vector<std::string> questions;
    for (std::size_t at = text.find("#Text \""); at != std::string::npos; at = text.find("#Text \"", at + 1)) {
        const std::size_t end = text.find("\"\n#end\n", at);
        questions.push_back(text.substr(at + 7, end - at - 7));
    }
    return questions;
}

std::vector<std::string> Variants(const std::string& ticket, const char* tag) {
    std::vector<std::string> variants;
    for (std::size_t at = ticket.find(tag); at != std::string::npos; at = ticket.find(tag, at + 1))
        variants.push_back(ticket.substr(at + 5, ticket.find("#end\n", at) - at - 5));
    return variants;
}

struct GeneratedExam : cFreshRunState {
    std::unique_ptr<cExam> Load(const std::string& source) {
        writeBytes(tree.path("generated.txt"), ReplaceAll(source, "\n", "\r\n"));
        auto exam = std::make_unique<cExam>(run, "", false);
        exam->Load(tree.path("generated.txt"));
        return exam;
    }
};

}  // namespace

TEST_F(GeneratedExam, EveryExamBuildsTenTicketsThatAcceptTheirOwnAnswers) {
    const std::vector<eTicketKind> kinds = {eTicketKind::Menu,  eTicketKind::Menu,     eTicketKind::Menu,
                                            eTicketKind::Input, eTicketKind::Menu,     eTicketKind::Menu,
                                            eTicketKind::Menu,  eTicketKind::NumInput, eTicketKind::NumInput,
                                            eTicketKind::Menu};
    run.random.seed(11);
    for (std::uint32_t second : Seconds()) {
        SCOPED_TRACE(second);
        std::unique_ptr<cExam> exam;
        ASSERT_NO_THROW(exam = Load(Generated(second)));
        EXPECT_EQ(exam->logo()->examName(), " Контрольная работа");
        EXPECT_NE(exam->params()->numberwork().find(Math1Exam::Identifier), std::string::npos);
        ASSERT_NO_THROW(exam->ReadTest());
        ASSERT_EQ(exam->tickets().size(), kinds.size());
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            cTicket& ticket = *exam->tickets()[i];
            EXPECT_EQ(ticket.kind(), kinds[i]) << "ticket " << i + 1;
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
    for (const std::size_t i : {7u, 8u}) {
        const std::string& html = exam->tickets()[i]->questionHtml();
        EXPECT_NE(html.find("<img id=\"frml"), std::string::npos) << "ticket " << i + 1 << ": " << html;
        EXPECT_EQ(html.find("#math"), std::string::npos);
    }
    for (std::size_t i = 0; i < run.formulas.size(); ++i)
        EXPECT_TRUE(std::filesystem::exists(tree.image("frml" + std::to_string(i) + ".jpg"))) << i;
}

TEST(GeneratedExamText, EveryQuestionAndVariantIsWrittenInFull) {
    const std::string hint = ".\nОтвет ввести с точностью три знака после точки.\nЦелую часть отделять от дробной точкой.";
    const std::regex fragmentEnd(R"((end;|until [i-n][>=][i-n];|:=[a-f]\*[a-f](/3)?;\n?)$)");
    for (std::uint32_t second : Seconds()) {
        SCOPED_TRACE(second);
        const std::string text = Generated(second);
        const std::vector<std::string> questions = QuestionTexts(text);
        ASSERT_EQ(questions.size(), 10u);
        EXPECT_EQ(questions[0], "Отметьте обязательные свойства любого алгоритма.");
        EXPECT_EQ(questions[1], "С какими алгоритмами Вы познакомились в курсе Информатики?");
        EXPECT_EQ(questions[2], "Какими особенностями обладает машинная арифметика?");
        EXPECT_TRUE(EndsWith(questions[3], ".\n Введите элементы массива после следующего шага разделив их точкой с запятой."));
        EXPECT_TRUE(EndsWith(questions[4], "уравнений?") || EndsWith(questions[4], "интегрирования?")) << questions[4];
        EXPECT_TRUE(std::regex_search(questions[5], fragmentEnd)) << questions[5];
        EXPECT_TRUE(std::regex_search(questions[6], fragmentEnd)) << questions[6];
        ASSERT_TRUE(EndsWith(questions[7], hint.substr(1)));
        const std::string steps = questions[7].substr(0, questions[7].size() - hint.size() + 1);
        EXPECT_EQ(steps.back() == '.', steps.find("ax+b") == std::string::npos) << "a full stop after the power forms";
        EXPECT_TRUE(EndsWith(questions[8], hint.substr(1)));
        EXPECT_TRUE(std::regex_search(questions[9], std::regex(" [01]{8} и [01]{8}$"))) << questions[9];

        // Each ticket: its declared size, its variants whole, the right ones counted.
        const struct {
            const char* size;
            std::size_t right;  // 0: any number
            bool fullStops;
        } menus[] = {{"#size05", 3, true}, {"#size05", 3, true}, {"#size04", 2, true}, {nullptr, 0, false},
                     {nullptr, 0, true},   {"#size04", 1, false}, {"#size03", 1, false}, {nullptr, 0, false},
                     {nullptr, 0, false},  {"#size05", 0, false}};
        for (int n = 1; n <= 10; ++n) {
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
        EXPECT_EQ(numerical.find("#size04") != std::string::npos,
                  numerical.find("интегрирования?") != std::string::npos);
        if (numerical.find("интегрирования?") != std::string::npos) {
            EXPECT_EQ(Variants(numerical, "#vars").size(), 1u);
        }
    }
}

TEST(GeneratedExamText, TheSortingTraceAsksForTheRowAfterTheOneShown) {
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
        EXPECT_EQ(std::set<std::int32_t>(start.begin(), start.end()).size(), 8u) << "distinct values";
        const auto method = m[3] == "методом пузырьком" ? eSortMethod::Bubble
                            : m[3] == "простым выбором" ? eSortMethod::Selection
                                                        : eSortMethod::Insertion;
        const auto k = static_cast<std::size_t>(std::stoi(m[2]));
        ASSERT_GE(k, 1u);
        ASSERT_LE(k, 5u);
        const GTrace rows = SortingTrace(method, start);
        EXPECT_EQ(row(m[4]), rows[k]);
        std::string standard;
        for (std::int32_t v : rows[k + 1]) standard += (standard.empty() ? "" : ";") + std::to_string(v);
        EXPECT_NE(text.find("#stand (" + standard + ")#end\n"), std::string::npos) << trace;
    }
}

TEST(GeneratedExamText, TheSameSecondGivesTheSameExam) {
    EXPECT_EQ(Generated(1700000000), Generated(1700000000));
    EXPECT_NE(Generated(1700000000), Generated(1700000001));
}
