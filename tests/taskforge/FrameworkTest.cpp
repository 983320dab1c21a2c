// The generator's text buffers, random source, shuffled runs and element builders.

#include "taskforge/Builders.h"
#include "taskforge/GRandom.h"
#include "taskforge/GString.h"
#include "taskforge/Math1Exam.h"
#include "taskforge/MMixNum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

// A random source whose clock stands at `second`, so seeding from the clock gives a repeatable
// sequence.
GRandom fixedClock(std::uint32_t second) {
    return GRandom([second] { return second; });
}

}  // namespace

TEST(GString, AppendsUpToItsCapacityAndFailsLoudlyBeyond) {
    GString text(6);
    text.AppendText("abc").AppendText("de");  // 5 bytes and the NUL
    EXPECT_EQ(text.text(), "abcde");
    EXPECT_THROW(text.AppendText("f"), GStringOverflow);
    EXPECT_EQ(text.text(), "abcde") << "a failed append changes nothing";
    // "-12" and its NUL fill the 4 bytes exactly, so the next digit has no room.
    GString numbers(4);
    numbers.AppendInt(-12);
    EXPECT_THROW(numbers.AppendInt(7), GStringOverflow) << "integers are checked as texts are";
    EXPECT_EQ(numbers.text(), "-12");
}

TEST(GString, WritesIntegersInFreeOrFixedWidth) {
    // The width counts digits without the sign: 5 in width 2 is "05" and -7 in width 3 is "-007".
    // A longer number keeps its last digits, so 123 in width 2 is "23", and width 0 writes the
    // number as it is. INT32_MIN is here because its absolute value does not fit 32 bits.
    const struct {
        std::int32_t width, value;
        const char* text;
    } cases[] = {
        {0, 5, "5"},   {0, -40, "-40"}, {2, 5, "05"},  {2, 123, "23"},
        {3, -7, "-007"}, {0, INT32_MIN, "-2147483648"}, {2, 0, "00"},
    };
    for (const auto& c : cases) {
        GString text(GString::DefaultCapacity, c.width);
        EXPECT_EQ(text.AppendInt(c.value).text(), c.text) << c.width << " " << c.value;
    }
}

TEST(GRandom, SeedsLowHalfThenTakesOneShortStepBeforeTheLibrarysLongSteps) {
    GRandom random = fixedClock(0);
    random.Seed(0);  // low half 0 * 22695477 + 1 = 1: the random library's sequence after my_srand(1)
    EXPECT_EQ(random.Long(), 346);
    EXPECT_EQ(random.Long(), 13854878);
    EXPECT_EQ(random.Long(), 1621890440);
    random.Seed(1);  // low half 22695478
    EXPECT_EQ(random.Long(), 1410184549);
    EXPECT_EQ(random.Long(), 672584604);

    GRandom clocked = fixedClock(1);
    // A clock at second 1 must give the same sequence as Seed(1) above.
    clocked.SeedFromClock();
    EXPECT_EQ(clocked.Long(), 1410184549);
    // Below() takes the remainder of the next long step, here 604.
    EXPECT_EQ(clocked.Below(1000), 672584604 % 1000);
}

TEST(MMixNum, HandsOutAShuffledRunOnceThenMinusOne) {
    GRandom random = fixedClock(0);
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        random.Seed(seed);
        MMixNum run(random, 5, 0);
        std::vector<std::int32_t> drawn;
        for (int i = 0; i < 5; ++i) drawn.push_back(run.Next());
        EXPECT_EQ(run.Next(), -1);
        // Sorting removes the chance order, so the comparison checks that 0 to 4 came out once
        // apiece.
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
        run.Shuffle();
        EXPECT_NE(run.Next(), -1) << "a shuffle starts the run again";
    }
    random.Seed(3);
    // The last argument is the lowest number of the run: 3 numbers from 7 are 7, 8 and 9.
    MMixNum based(random, 3, 7);
    std::vector<std::int32_t> drawn{based.Next(), based.Next(), based.Next()};
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<std::int32_t>{7, 8, 9}));
}

TEST(MMixNum, ShuffleExchangesPositionsDrawnWithTheLongStep) {
    // Two sources with one seed stay in step, so `reference` can replay the draws that the shuffle
    // makes from `random`.
    GRandom random = fixedClock(0), reference = fixedClock(0);
    random.Seed(9);
    reference.Seed(9);
    std::vector<std::int32_t> expected(4);
    std::iota(expected.begin(), expected.end(), 0);
    // There are as many exchanges as elements. Both positions may come out equal, and that
    // exchange changes nothing but still uses two draws.
    for (int exchange = 0; exchange < 4; ++exchange) {
        const std::int32_t p = reference.Long() % 4;
        const std::int32_t q = reference.Long() % 4;
        std::swap(expected[static_cast<std::size_t>(p)], expected[static_cast<std::size_t>(q)]);
    }
    MMixNum run(random, 4, 0);
    for (std::int32_t value : expected) EXPECT_EQ(run.Next(), value);
    // Had the shuffle drawn more or fewer numbers, the two sources would now be at different
    // places in the sequence.
    EXPECT_EQ(random.Long(), reference.Long()) << "exactly two long steps per exchange";
}

TEST(Builders, WriteTheirElementsExactly) {
    EXPECT_EQ(GText("Q?").text(), "#Text \"Q?\"\n");
    EXPECT_EQ(GQuestTabl("Q?").text(), "#QuestTabl#Text \"Q?\"\n#end\n");
    EXPECT_EQ(GVars("a.").text(), "#varsa.#end\n");
    EXPECT_EQ(GVarn("b.").text(), "#varnb.#end\n");
    EXPECT_EQ(GStand("1;2").text(), "#stand (1;2)#end\n");
    EXPECT_EQ(GStandNumber(2.0625f).text(), "#Number [2.0625]");
    EXPECT_EQ(GMath("#l(y,3)").text(), "#math #l(y,3)#end");
    // The size after "#size" is the number of variants in two digits, right and wrong together: 02
    // here.
    EXPECT_EQ(GMenu(GQuestTabl("Q?"), {GVars("a"), GVarn("b")}).text(),
              "\n#{#menu #size02#QuestTabl#Text \"Q?\"\n#end\n#varsa#end\n#varnb#end\n#}\n");
    EXPECT_EQ(GInput(GQuestTabl("Q?"), GStand("x")).text(), "\n#{#input #QuestTabl#Text \"Q?\"\n#end\n#stand (x)#end\n#}\n");
    EXPECT_EQ(GNumInput(GQuestTabl("Q?"), GStandNumber(0.86f)).text(),
              "\n#{#numinput #QuestTabl#Text \"Q?\"\n#end\n#Number [0.86]#}\n");
}

// "%g" keeps six significant digits, which hides the binary error of 0.1f and turns 1234567 into
// 1.23457e+06.
TEST(Builders, NumbersAreWrittenAsPrintfGWritesThem) {
    EXPECT_EQ(GNumber(0.1f), "0.1");
    EXPECT_EQ(GNumber(0.3f), "0.3");
    EXPECT_EQ(GNumber(2.062f), "2.062");
    EXPECT_EQ(GNumber(-3), "-3");
    EXPECT_EQ(GNumber(1234567), "1.23457e+06");
}

TEST(Builders, AQuestionTooLongForItsBlockFailsInsteadOfShrinking) {
    EXPECT_THROW(GQuestTabl(std::string(900, 'x')), GStringOverflow);  // beyond its text block
    EXPECT_THROW(GVars(std::string(200, 'x')), GStringOverflow);
}

TEST(Math1Exam, HeaderThenOneThemeOfTenTicketsNumberedFromOne) {
    GRandom random = fixedClock(5);
    const auto generated = GenerateMathExam(random, {"c", "u", "d", "p", "s", "a", "y"});
    const std::string& text = generated->text().text();
    // rfind with position 0 can match at the very start alone, so this is a prefix test.
    EXPECT_EQ(text.rfind("#numberworkBAFB6F9E521A4A48C6256DFD00304F8C#end\n#zast\n#delko c #end\n#vuz u #end\n"
                         "#kaf d #end\n#name p #end\n#spec s #end\n#ranva a #end\n#virsk y #end\n#end\n"
                         "#them #nrand[10] #name\n#end#num 1\n#{#menu #size05",
                         0),
              0u);
    for (int n = 1; n <= 10; ++n)
        EXPECT_NE(text.find("#num " + std::to_string(n) + "\n#{#"), std::string::npos) << n;
    // The numbering stops at ten.
    EXPECT_EQ(text.find("#num 11"), std::string::npos);
}
