/*
 * Checks how a theme header is read and how tickets are drawn from themes. Each theme contributes
 * the number its header asks for, without repeats and in random order, and the themes follow one
 * another as in the source. BuildTest takes its randomness from the generator in the shared run
 * state, so seeding that generator immediately before the call makes a draw repeatable.
 */
#include "errors/AppException.h"
#include "random/Random.h"
#include "source/TicketTheme.h"
#include "support/ExamSource.h"

#include "support/TestFixtures.h"

#include <gtest/gtest.h>

#include <set>

TEST(TicketTheme, CountAndName) {
    struct Case {
        const char* header;
        std::int32_t count;
        const char* name;
    };
    // A count that is no number becomes 0, a negative one is kept, and one too large for 32 bits
    // stops at 2147483647. The name keeps its leading blank and takes in everything after #name,
    // even a late #nrand.
    const Case cases[] = {
        {" #nrand [2] #name Алгоритмы", 2, " Алгоритмы"},
        {" #nrand [ 2] #name A", 2, " A"},
        {" #nrand [x] #name A", 0, " A"},
        {" #nrand [-3] #name A", -3, " A"},
        {" #nrand [99999999999] #name A", 2147483647, " A"},
        {" #name Без числа", 0, " Без числа"},
        {" #name A #nrand [2]", 0, " A #nrand [2]"},  // #nrand must come first
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        const cTicketTheme theme(c.header);
        EXPECT_EQ(theme.count(), c.count) << c.header;
        EXPECT_EQ(theme.name(), c.name) << c.header;
    }
}

namespace {

const std::string kTitle = "#zast\r\n#name Тест #end\r\n#end\r\n";

// The numbers start at 0 and run on through all themes, so they tell which theme a ticket came
// from.
std::vector<std::int32_t> drawnSourceNumbers(const cExam& exam) {
    std::vector<std::int32_t> numbers;
    for (const auto& ticket : exam.tickets()) numbers.push_back(ticket->ticketIndex());
    return numbers;
}

}  // namespace

namespace {

struct Draw : cFreshRunState {};

}  // namespace

TEST_F(Draw, ThemeByThemeDistinctTicketsInRandomOrder) {
    // The source numbers are 0 to 4 for the first theme, 5 and 6 for the second, none for the
    // third, and 7 and 8 for the last. Asking for 3, 0, nothing and 2 gives a test of 5 tickets.
    const std::string source = kTitle + "#them #nrand [3] #name Первая #end\r\n" + inputTickets(5, "А") +
                               "#them #nrand [0] #name Пустая #end\r\n" + inputTickets(2, "Б") +
                               "#them #name Без числа #end\r\n" +
                               "#them #nrand [2] #name Вторая #end\r\n" + inputTickets(2, "В");
    std::set<std::vector<std::int32_t>> orders;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        auto exam = loadExam(tree, run, source);
        run.random.seed(seed);
        exam->BuildTest();
        ASSERT_EQ(exam->themes().size(), 4u);
        const std::vector<std::int32_t> drawn = drawnSourceNumbers(*exam);
        ASSERT_EQ(drawn.size(), 5u);
        for (int k = 0; k < 3; ++k) EXPECT_LT(drawn[k], 5) << "theme 1 comes first";
        EXPECT_EQ(std::set<std::int32_t>(drawn.begin(), drawn.begin() + 3).size(), 3u) << "distinct tickets";
        // The last theme is drawn whole, so its set is known and only the order varies.
        EXPECT_EQ(std::set<std::int32_t>(drawn.begin() + 3, drawn.end()), (std::set<std::int32_t>{7, 8}));
        EXPECT_EQ(exam->currentTicket(), 0);
        orders.insert(drawn);
    }
    // There are 5 * 4 * 3 * 2 = 120 possible draws; more than 5 different ones in 20 seeds leaves
    // ample room for coincidence.
    EXPECT_GT(orders.size(), 5u) << "the draw does not depend on the seed";
}

TEST_F(Draw, TheSameSeedDrawsTheSameTestAndAWholeThemeIsShuffled) {
    const std::string source = kTitle + "#them #nrand [6] #name Вся тема #end\r\n" + inputTickets(6, "А");
    auto first = loadExam(tree, run, source);
    auto second = loadExam(tree, run, source);
    run.random.seed(1234);
    first->BuildTest();
    // Both exams share the generator, and the first build has moved it on, so it has to be seeded
    // again.
    run.random.seed(1234);
    second->BuildTest();
    EXPECT_EQ(drawnSourceNumbers(*first), drawnSourceNumbers(*second));
    // Asking for all six tickets must still shuffle them; seed 1234 is one that does not give the
    // source order.
    EXPECT_NE(drawnSourceNumbers(*first), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
}

TEST_F(Draw, ThemeAskingForMoreTicketsThanItHasGives43) {
    auto exam = loadExam(tree, run, kTitle + "#them #nrand [3] #name Мало #end\r\n" + inputTickets(2, "А"));
    try {
        exam->BuildTest();
        FAIL();
    } catch (const EExamException& e) {
        // The number in the message is the theme's, counted from 1.
        EXPECT_NE(e.message().find("(43) Требуемое количество билетов для темы: 1 больше, чем имеется в БД"),
                  std::string::npos);
    }
}
