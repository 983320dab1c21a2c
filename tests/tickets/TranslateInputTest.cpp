#include "tickets/TranslateInput.h"

#include "errors/AppException.h"
#include "support/TestFixtures.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kFailure = "(63) Ошибка при обработке ответа";

using Forms = std::vector<std::string>;

// The parts one after another (appended, which also keeps GCC 12's -Wrestrict quiet).
std::string joined(std::initializer_list<std::string> parts) {
    std::string text;
    for (const std::string& part : parts) text += part;
    return text;
}

std::string repeated(const std::string& unit, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += unit;
    return text;
}

// A choice of the alternatives prefix+"1" .. prefix+`size`.
std::string choice(char prefix, int size) {
    std::string text = "{";
    for (int a = 1; a <= size; ++a) {
        if (a > 1) text += ',';
        text += prefix;
        text += std::to_string(a);
    }
    text += '}';
    return text;
}

// `count` choices of `size` alternatives, prefixed "a", "b", ...
std::string choices(int count, int size) {
    std::string text;
    for (int c = 0; c < count; ++c) text += choice(static_cast<char>('a' + c), size);
    return text;
}

TEST(TranslateInputCompare, AcceptsWhatTheStandardSpellsOut) {
    struct Case {
        const char* standard;
        const char* student;
        bool accepted;
    };
    const Case cases[] = {
        // Blanks and letter case do not count; other white space does.
        {"Москва", "москва", true},
        {"Москва", " МОСК ВА ", true},
        {"Москва", "Мос ква", true},
        {"Москва", "Мос\tква", false},
        {"Москва", "Moskva", false},
        {"Москва", "москв", false},
        {"ЁЛКА", "ёлка", true},
        // A standard that opens with a bracket is expanded.
        {"({Москва,Moscow})", "Москва", true},
        {"({Москва,Moscow})", "MOSCOW", true},
        {"({Москва,Moscow})", "МоскваMoscow", false},
        {"{Москва,Moscow}", "Москва", true},
        {"{Москва,Moscow}", "Moscow", true},
        {"(Санкт{-,$}Петербург)", "Санкт-Петербург", true},
        {"(Санкт{-,$}Петербург)", "СанктПетербург", true},
        {"(Санкт{-,$}Петербург)", "Санкт Петербург", true},
        {"(Санкт{-,$}Петербург)", "Санкт$Петербург", false},
        // One that does not is taken literally.
        {"a{b,c}", "a{b,c}", true},
        {"a{b,c}", "A{B, C}", true},
        {"a{b,c}", "ab", false},
        {"a{b,c}", "ac", false},
        // A trailing empty alternative yields nothing, a leading one the empty text.
        {"({a,})", "a", true},
        {"({a,})", "", false},
        {"({a,})", " ", false},
        {"({,a})", "a", true},
        {"({,a})", "", false},
        {"({,a})", "  ", true},  // not empty until normalised, and "" is an accepted form
        // The key rebinds the group brackets, and the written ones come back.
        {"key(=[)=]end[f(x)]", "f(x)", true},
        {"key(=[)=]end[f(x)]", "F( X )", true},
        {"key(=[)=]end[f(x)]", "f[x]", false},
        {"key(=[)=]end[f(x)]", "fx", false},
        {"KEY(=[)=]END[f(x)]", "f(x)", true},
    };
    cTranslateInput translate;
    for (const Case& c : cases)
        EXPECT_EQ(translate.Compare(c.student, c.standard), c.accepted) << c.standard << " / '" << c.student << "'";
}

TEST(TranslateInputExpand, OrderDuplicatesAndOddRules) {
    struct Case {
        const char* text;
        Forms forms;
    };
    const Case cases[] = {
        // Deepest choice first, each round over the whole list; first occurrences kept.
        {"({x,y,x}{,z})", {"x", "xz", "y", "yz"}},
        {"({a,{b,c}d})", {"a", "bd", "cd"}},
        // Rounds go on only while the last entry opens with a bracket.
        {"{,a}{b,c}", {"{b,c}", "a{b,c}"}},
        {"{a,$}(x)(y)", {"ax(y)", "x"}},
        // A group opening the entry drops what follows its close.
        {"(a)(b)", {"a"}},
        {"(a(b)c)", {"abc"}},
        {"(a", {"a"}},
        {"a(b)(c)", {"a(b)(c)"}},
        // A group loses every "," and "$"; an alternative loses "$", of "$$" only the first.
        {"(a,b$c$$)", {"abc"}},
        {"{a$$b,$$,$$$,$}", {"a$b", "$", ""}},
        {"({a,})", {"a"}},
        {"({,a})", {"", "a"}},
        {"{a,,b}", {"a", "", "b"}},
        // Empty choices are removed before the expansion.
        {"(x{}y)", {"xy"}},
        {"{}", {""}},
        {"", {""}},
        // Key prefix: "key" ... "end" in front of the rest; without an "end" there is no rest.
        {"keyaendb", {"b"}},
        {"keyabend", {""}},
        {"keyboard", {""}},
        {"keyab", {"keyab"}},
        {"keyend(a)", {"a"}},
        // Any character may separate a pair; blanks in the key are skipped.
        {"key(x[)y]end[a]", {"a"}},
        {"key (=[ )=]end[a]", {"a"}},
        // Rebound choice brackets: the written "{" "}" are parked and come back literally.
        {"key{=<}=>end(x<1,2>)", {"x1", "x2"}},
        {"key{=<}=>end(<a,b>{c})", {"a{c}", "b{c}"}},
        // A rebound separator and empty alternative.
        {"key,=;$=!end({a;!;b,c})", {"a", "", "b,c"}},
    };
    cTranslateInput translate;
    for (const Case& c : cases) EXPECT_EQ(translate.Expand(c.text), c.forms) << c.text;
}

TEST(TranslateInputExpand, KeyOfOneStandardDoesNotLeakIntoTheNext) {
    cTranslateInput translate;
    EXPECT_EQ(translate.Expand("key(=[)=]end[a]"), Forms{"a"});
    EXPECT_EQ(translate.Expand("[a]"), Forms{"[a]"});
    EXPECT_TRUE(translate.Compare("b", "(b)"));
}

TEST(TranslateInputExpand, MalformedStandardsFailWith63) {
    const char* const cases[] = {
        "{a,b",         // choice never closed
        "({a,b}{c,d",   // the second choice is never closed
        "(a(b",         // inner group never closed, text before it
        "key(end(a)",   // key "(" has no character two places on
        "key(=end(a)",  // key "(=" likewise
        "key(=[ab",     // no "end": the key stops 3 short, at "(=", so "[" is out of its reach
    };
    cTranslateInput translate;
    for (const char* text : cases) {
        EXPECT_EQ(failureOf<ETranslateInputException>([&] { translate.Expand(text); }), kFailure) << text;
        EXPECT_EQ(failureOf<ETranslateInputException>([&] { translate.Compare("a", text); }), kFailure) << text;
    }
    // An empty answer is wrong before the standard is looked at.
    EXPECT_FALSE(translate.Compare("", "{a,b"));
}

TEST(TranslateInputExpand, ExpandsEveryCombinationUpToTheLimit) {
    cTranslateInput translate;
    const Forms forms = translate.Expand(joined({"(", choices(5, 4), ")"}));
    ASSERT_EQ(forms.size(), 1024u);
    EXPECT_EQ(forms.front(), "a1b1c1d1e1");
    EXPECT_EQ(forms[1], "a1b1c1d1e2");
    EXPECT_EQ(forms.back(), "a4b4c4d4e4");
    EXPECT_EQ(std::set<std::string>(forms.begin(), forms.end()).size(), 1024u);

    // Exactly the form limit is allowed; one form more is not.
    const std::string atLimit = joined({"(", choices(2, 1000), ")"});
    EXPECT_TRUE(translate.Compare("a1000b999", atLimit));
    EXPECT_FALSE(translate.Compare("a1001b1", atLimit));
    static_assert(101 * 9901 == cTranslateInput::kMaxForms + 1);
    const std::string pastLimit = joined({"(", choice('a', 101), choice('b', 9901), ")"});
    EXPECT_EQ(failureOf<ETranslateInputException>([&] { translate.Compare("a1b1", pastLimit); }), kFailure);
}

TEST(TranslateInputExpand, ExplodingStandardsAreRefused) {
    const std::string cases[] = {
        joined({"(", repeated("{a,b}", 21)}),  // 2^21 forms: the form limit
        joined({"({", repeated("a,", 100), "}", std::string(1 << 20, 'x'), ")"}),  // 100 forms of 1 MiB
        joined({repeated("(", 100000), "a", repeated(")", 100000)}),  // a round per level: the work limit
    };
    cTranslateInput translate;
    for (const std::string& standard : cases)
        EXPECT_EQ(failureOf<ETranslateInputException>([&] { translate.Compare("a", standard); }), kFailure)
            << standard.substr(0, 40);
    EXPECT_TRUE(translate.Compare("a", joined({repeated("(", 100), "a", repeated(")", 100)})));
}

TEST(TranslateInputExpand, StandardsSharingABudgetAreBoundTogether) {
    // 1000 forms each: a thousand standards may not keep a million forms and a thousand more.
    const std::string standard = joined({"(", choices(3, 10), ")"});
    sExpansionBudget budget;
    cTranslateInput translate(&budget);
    for (int k = 0; k < 1000; ++k) ASSERT_EQ(translate.Expand(standard).size(), 1000u) << k;
    EXPECT_EQ(budget.forms, cTranslateInput::kMaxForms);
    EXPECT_EQ(failureOf<ETranslateInputException>([&] { translate.Expand(standard); }), kFailure);
    EXPECT_EQ(failureOf<ETranslateInputException>([&] { translate.Expand("x"); }), kFailure);
    // Without a shared budget every standard has the limits to itself.
    EXPECT_EQ(cTranslateInput().Expand(standard).size(), 1000u);
}

TEST(TranslateInputText, NormaliseAndDecodeEntities) {
    EXPECT_EQ(cTranslateInput::Normalise(" МОСК ВА "), "москва");
    EXPECT_EQ(cTranslateInput::Normalise("A\tB\r\nC"), "a\tb\r\nc");
    EXPECT_EQ(cTranslateInput::Normalise("   "), "");

    struct Case {
        const char* text;
        const char* decoded;
    };
    const Case cases[] = {
        {"&#x0023;1", "#1"},
        {"a &lt;b&gt; c &lt;&lt;", "a <b> c <<"},
        {"&LT;&#x23;&amp;", "&LT;&#x23;&amp;"},
        {"&&lt;;", "&<;"},
    };
    for (const Case& c : cases) EXPECT_EQ(cTranslateInput::DecodeEntities(c.text), c.decoded) << c.text;
}

}  // namespace
