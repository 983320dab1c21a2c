// The question generators' computations and fragments against worked examples.

#include "taskforge/Builders.h"
#include "taskforge/CodeFragments.h"
#include "taskforge/Crossover.h"
#include "taskforge/NumericalAnswers.h"
#include "taskforge/SortingTrace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>

namespace {

// Eight different values on which the methods part ways early: after pass 1 selection and
// insertion agree, but in pass 2 selection swaps 23 with 34, while insertion finds 56 already in
// order.
const GRow kStart = {34, 12, 56, 78, 23, 45, 67, 89};

// The index letters have roles by position, and these depend on the fragment: exchange prints i, j
// and n, so its bound is the fourth letter, while insertion takes its bound from the third.
GSortingLetters Letters(eLoopForm form) { return {"a", "b", {"i", "j", "k", "n"}, form}; }

std::string Written(void (*writer)(const GSortingLetters&, GString&), const GSortingLetters& letters) {
    GString code(CodeCapacity);
    writer(letters, code);
    return code.text();
}

}  // namespace

TEST(SortingTrace, RowsFollowEachMethodsPasses) {
    const struct {
        eSortMethod method;
        GRow row1, row2;
    } cases[] = {
        {eSortMethod::Bubble, {12, 34, 23, 56, 78, 45, 67, 89}, {12, 23, 34, 45, 56, 78, 67, 89}},
        {eSortMethod::Selection, {12, 34, 56, 78, 23, 45, 67, 89}, {12, 23, 56, 78, 34, 45, 67, 89}},
        {eSortMethod::Insertion, {12, 34, 56, 78, 23, 45, 67, 89}, {12, 34, 56, 78, 23, 45, 67, 89}},
    };
    for (const auto& c : cases) {
        // Row 0 is the untouched start and row p the state after pass p. Bubble works from the
        // right: in pass 1, 23 moves left past 78 and 56 and stops at 12, then 12 passes 34.
        const GTrace trace = SortingTrace(c.method, kStart);
        EXPECT_EQ(trace[0], kStart);
        EXPECT_EQ(trace[1], c.row1) << static_cast<int>(c.method);
        EXPECT_EQ(trace[2], c.row2) << static_cast<int>(c.method);
        EXPECT_TRUE(std::is_sorted(trace[7].begin(), trace[7].end())) << "seven passes sort eight values";
    }
    // Insertion's pass i places a[i] among the first i values.
    EXPECT_EQ(SortingTrace(eSortMethod::Insertion, kStart)[4], (GRow{12, 23, 34, 56, 78, 45, 67, 89}));
}

TEST(NumericalAnswers, EulerStepsInSinglePrecision) {
    // f(x) = 2x + 1, y(0) = 0.5, h = 0.1: 0.6, 0.72, 0.86.
    EXPECT_FLOAT_EQ(EulerAnswer(0, 2, 1, 0.5, 0.1f, 1), 0.6f);
    // Each step takes the slope at its left end: 0.5 + 0.1 * 1 = 0.6, then at x = 0.1, 0.6 + 0.1 *
    // 1.2 = 0.72, then at x = 0.2, 0.72 + 0.1 * 1.4 = 0.86.
    EXPECT_FLOAT_EQ(EulerAnswer(0, 2, 1, 0.5, 0.1f, 2), 0.72f);
    EXPECT_EQ(GStandNumber(EulerAnswer(0, 2, 1, 0.5, 0.1f, 3)).text(), "#Number [0.86]");
    // f(x) = 3x^4, y(0) = 1, h = 0.3: 1, 1 + 0.3 * 3 * 0.0081 = 1.00729 -> 1.007.
    EXPECT_EQ(GStandNumber(EulerAnswer(3, 3, 0, 1, 0.3f, 2)).text(), "#Number [1.007]");
}

TEST(NumericalAnswers, TheStandardCarriesHalfAUnitOfItsLastDecimal) {
    // The second argument is an absolute error, but the text carries it divided by the size of the
    // value: 0.0005 / 0.86 = 0.000581395.
    EXPECT_EQ(GStandNumber(0.86f, 0.0005).text(), "#Number [0.86] [0.000581395]");
    EXPECT_EQ(GStandNumber(-1.71f, 0.0005).text(), "#Number [-1.71] [0.000292398]") << "relative to |value|";
    // A relative error cannot be formed by dividing by zero, so the second bracket is left out.
    EXPECT_EQ(GStandNumber(0, 0.0005).text(), "#Number [0]") << "a zero value is checked exactly";
}

// The root has to lie between the two ends. For e^x - 10 it is about 2.303, so [-1, 3] is kept,
// while [1, 2] and [0, 2] end before it.
TEST(NumericalAnswers, OnlyIntervalsWithTheRootInsideAreKept) {
    const struct {
        eEquation equation;
        std::int32_t low, high;
        bool kept;
    } cases[] = {
        {eEquation::Square, 0, 3, true},   {eEquation::Square, -1, 5, true},  {eEquation::Square, 1, 2, false},
        {eEquation::Cube, -2, -1, true},   {eEquation::Cube, -4, 1, true},    {eEquation::Exponent, -1, 3, true},
        {eEquation::Exponent, 1, 2, false}, {eEquation::Exponent, 0, 2, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HoldsOneRoot(c.equation, c.low, c.high), c.kept) << static_cast<int>(c.equation) << " " << c.low;
}

TEST(NumericalAnswers, BisectionKeepsTheHalfWithTheSignChange) {
    // The halves kept are [1.5, 3], [1.5, 2.25] and [1.875, 2.25]. The fourth midpoint is 2.0625,
    // and the function itself returns it rounded to 2.062; EXPECT_FLOAT_EQ would not accept that
    // difference.
    const float midpoints[] = {1.5f, 2.25f, 1.875f, 2.062f};
    for (std::int32_t n = 1; n <= 4; ++n)
        EXPECT_FLOAT_EQ(BisectionAnswer(eEquation::Square, 0, 3, n), midpoints[n - 1]) << n;
    EXPECT_EQ(GStandNumber(BisectionAnswer(eEquation::Square, 0, 3, 4)).text(), "#Number [2.062]");
    // The root of x^3 + 5 is -1.70998; six halvings of [-2, -1] come within 1/64 of it.
    EXPECT_NEAR(BisectionAnswer(eEquation::Cube, -2, -1, 6), -1.70998, 1.0 / 64);
    // The root of e^x - 10 (2.303) lies right of [-1, 2]: the midpoints approach the right end.
    const float outside = BisectionAnswer(eEquation::Exponent, -1, 2, 6);
    // Each step keeps the right half: 0.5, 1.25, 1.625, 1.8125, 1.90625, 1.953125. The search
    // returns a plausible number even without a root inside, so the interval has to be checked
    // beforehand with HoldsOneRoot.
    EXPECT_GT(outside, 1.9f);
    EXPECT_LT(outside, 2.0f);
}

TEST(Crossover, ChildrenOfOneCutAndEveryCutThatGivesThem) {
    const std::string p1 = "10110010", p2 = "01101100";
    const GChildren children = Children(p1, p2, 3);
    EXPECT_EQ(children, GChildren("10101100", "01110010"));
    // Collects each cut from 2 to 6 whose children match the given pair in either order; at least
    // two of the eight bits stay on both sides of the cut.
    auto rightCuts = [](const std::string& a, const std::string& b, const GChildren& of) {
        std::set<std::size_t> right;
        for (std::size_t t = 2; t <= 6; ++t)
            if (SameChildren(Children(a, b, t), of)) right.insert(t);
        return right;
    };
    // Both parents have 1 as their third bit, so moving the cut from 3 to 2 changes nothing. A cut
    // after 4 gives 10111100 instead.
    EXPECT_EQ(rightCuts(p1, p2, children), (std::set<std::size_t>{2, 3}));
    // Cutting after 6 gives the children of a cut after 2, in the other order: also right.
    EXPECT_EQ(Children("00000111", "00001011", 6), GChildren("00000111", "00001011"));
    // The parents differ in bits 5 and 6 alone. Cuts after 2, 3 and 4 exchange both bits, a cut
    // after 6 exchanges neither, and a cut after 5 separates them, giving 00000011 and 00001111.
    EXPECT_EQ(rightCuts("00000111", "00001011", Children("00000111", "00001011", 2)),
              (std::set<std::size_t>{2, 3, 4, 6}));
    EXPECT_FALSE(SameChildren({"10101100", "01110010"}, {"10101100", "01110011"}));
}

TEST(CodeFragments, ExchangeInForFormIsNineLines) {
    EXPECT_EQ(Written(WriteExchange, Letters(eLoopForm::For)),
              "for i:=2 to n do begin\n"
              "    for j:=n downto i do\n"
              "        if a[j-1].key>a[j].key then begin\n"
              "            b:=a[j-1];\n"
              "            a[j-1]:=a[j];\n"
              "            a[j]:=b;\n"
              "        end;\n"
              "     \n"
              "end;");
}

TEST(CodeFragments, LoopFormsOfTheSortingFragments) {
    const std::string selectionFor = Written(WriteSelection, Letters(eLoopForm::For));
    EXPECT_NE(selectionFor.find("        end;\n     \n    a[k]:=a[i];\n    a[i]:=b;\nend;"), std::string::npos);
    EXPECT_EQ(selectionFor.rfind("for i:=1 to n-1 do begin\n    k:=i;\n    b:=a[i];\n    for j:=i+1 to n do\n", 0), 0u);
    // The longest fragment, which the question text's capacity is sized for.
    EXPECT_EQ(Written(WriteSelection, Letters(eLoopForm::While)).size(), 246u);
    // The inner loop has to include n and so ends on j>n. The outer one has n-1 as its last pass,
    // so it ends as soon as i has been raised to n.
    EXPECT_NE(Written(WriteSelection, Letters(eLoopForm::Repeat)).find("    until j>n;\n"), std::string::npos);
    EXPECT_NE(Written(WriteSelection, Letters(eLoopForm::Repeat)).find("until i=n;"), std::string::npos);

    const std::string exchangeWhile = Written(WriteExchange, Letters(eLoopForm::While));
    EXPECT_EQ(exchangeWhile.rfind("i:=2\nwhile i<=n do begin\n    j:=n\n    while j>=i do begin\n", 0), 0u)
        << "the exchange writer's while form has no semicolons after its assignments";
    EXPECT_NE(exchangeWhile.find("    j:=j-1;\n    end;\n    i:=i+1;\nend;"), std::string::npos);
    EXPECT_NE(Written(WriteExchange, Letters(eLoopForm::Repeat)).find("    until j<i;\n    i:=i+1;\nuntil i>n;"),
              std::string::npos);

    // Insertion takes three index letters: I, J, N.
    const GSortingLetters three = {"x", "y", {"m", "l", "n", "k"}, eLoopForm::While};
    EXPECT_EQ(Written(WriteInsertion, three),
              "m:=2;\nwhile m<=n do begin\n    y:=x[m];\n    l:=m-1;\n    while(y.key<x[l].key) do begin\n"
              "        x[l+1]:=x[l];\n        l:=l-1;\n    end;\n    x[l+1]:=y;\n    m:=m+1;\nend;");
}

TEST(CodeFragments, SortingLettersDifferAndFollowTheClock) {
    for (std::uint32_t second = 0; second < 200; ++second) {
        GRandom random([second] { return second * 7919; });
        const GSortingLetters letters = DrawSortingLetters(random);
        EXPECT_NE(letters.array, letters.record);
        EXPECT_NE(std::string("abcdefxyz").find(letters.array), std::string::npos);
        EXPECT_EQ(std::set<std::string>(letters.index.begin(), letters.index.end()).size(), 4u);
        random.Seed(second + 1);  // the writer seeds from the clock whatever came before
        const GSortingLetters again = DrawSortingLetters(random);
        EXPECT_EQ(again.array + again.record + again.index[0] + again.index[3], letters.array + letters.record +
                                                                                   letters.index[0] + letters.index[3]);
        EXPECT_EQ(again.form, letters.form);
    }
}

// In the patterns a group captures a letter and a backreference demands the same letter again. In
// the first, \4 is the lower limit and \2 the step, so x starts at limit + step / 2, the midpoint
// rule; the second is the trapezoid rule and the third Simpson's.
TEST(CodeFragments, IntegrationFragmentsUseDistinctLettersAndTheMethodReturned) {
    // Each method's fragment with its letters captured; A, B, H, S (and D) must differ.
    // The step divides by the loop bound; no variable takes the function's letter f.
    const std::regex methods[] = {
        std::regex(R"(^([a-eg]):=0;\n([a-eg]):=\(([a-eg])-([a-eg])\)/([i-n]);\n([xyz]):=\4\+\2/2;\nfor ([i-n]):=1 to \5 do begin\n)"),
        std::regex(R"(^([a-eg]):=\(f\(([a-eg])\)\+f\(([a-eg])\)\)/2;\n([a-eg]):=\(\3-\2\)/([i-n]);\n([xyz]):=\2\+\4;\nfor ([i-n]):=1 to \5-1  do begin\n)"),
        std::regex(R"(^([a-eg]):=\(([a-eg])-([a-eg])\)/([i-n]);\n([a-eg]):=\1/2; ([xyz]):=\3;\n([a-eg]):=\(f\(\3\)\+f\(\2\)\)/2\+2\*f\(\3\+\5\);\nfor ([i-n]):=1 to \4-1 do begin\n)"),
    };
    std::set<std::int32_t> seen;
    for (std::uint32_t seed = 0; seed < 300; ++seed) {
        // The clock is constant here, so the variety has to come from Seed: unlike
        // DrawSortingLetters, the integration writer draws from the state it is given.
        GRandom random([] { return 0u; });
        random.Seed(seed);
        GString code(CodeCapacity);
        const std::int32_t r = WriteIntegration(random, code);
        // Checked first because r is used below as an index into the three patterns.
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 2);
        seen.insert(r);
        std::smatch letters;
        // The captures are iterators into the text held by code, which has to stay unchanged until
        // they are copied into the set.
        ASSERT_TRUE(std::regex_search(code.text(), letters, methods[r])) << code.text();
        std::set<std::string> distinct;
        // Group 0 is the whole match and not a letter, so the loop starts at 1 and the expected
        // count is one less than the size.
        for (std::size_t i = 1; i < letters.size(); ++i) distinct.insert(letters[i]);
        EXPECT_EQ(distinct.size(), letters.size() - 1) << code.text();
        EXPECT_FALSE(std::regex_search(code.text(), std::regex(R"(\bf\b(?!\())"))) << "f is only ever called: " << code.text();
    }
    EXPECT_EQ(seen.size(), 3u);
}
