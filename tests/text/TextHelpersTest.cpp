/*
 * Pins down the edge behaviour of the byte-level text helpers, mostly with tables of inputs and
 * expected results. The helpers are called directly with literals and share no state, so the tests
 * can run in any order. A failed table row prints its input, which tells the rows of one loop
 * apart.
 */
#include "text/TextHelpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

constexpr std::size_t npos = std::string::npos;

// Stop bytes at the start are taken into the word, so reading "ab cd" from 2 gives " cd", not an
// empty word. A tab counts as a letter here, and a start at or past the end gives an empty string.
TEST(FirstWord, KeepsLeadingBlanksAndEndsOnlyAtSpaceCrLf) {
    struct Case {
        const char* text;
        std::size_t from;
        const char* word;
    };
    const Case cases[] = {
        {"  ab cd", 0, "  ab"},
        {"\r\n\r\nab\r\ncd", 0, "\r\n\r\nab"},
        {"ab\tcd ef", 0, "ab\tcd"},
        {"\tab cd", 0, "\tab"},
        {"ab cd", 2, " cd"},
        {"ab cd", 3, "cd"},
        {"   ", 0, "   "},
        {"ab", 2, ""},
        {"ab", 7, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FirstWord(c.text, c.from), c.word) << c.text << " @" << c.from;
}

TEST(ReplaceAll, InsertedTextIsNotSearchedAgain) {
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* result;
    };
    // In "aaa" the first two letters become "a" and the search goes on at the third, so the new
    // "a" never pairs with it and the result is "aa".
    const Case cases[] = {
        {"a-a-a", "a", "aa", "aa-aa-aa"},
        {"aaaa", "aa", "b", "bb"},
        {"aaa", "aa", "a", "aa"},
        {"<br><br>", "<br>", "", ""},
        {"x\r\ny\r\n", "\r\n", "<br>", "x<br>y<br>"},
        {"abc", "abcd", "x", "abc"},
        {"abc", "", "x", "abc"},  // empty pattern: unchanged instead of endless
        {"", "a", "b", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceAll(c.text, c.from, c.to), c.result) << c.text << " / " << c.from;
}

// A closing mark before the opening one is passed over, and marks do not nest: "]x[a[b]c]" gives
// "a[b". A missing mark gives the same empty string as "[]", so callers cannot tell the two apart.
TEST(Between, FirstOpenThenFirstCloseAfterIt) {
    struct Case {
        const char* text;
        const char* open;
        const char* close;
        const char* result;
    };
    const Case cases[] = {
        {"x[ab]y[cd]", "[", "]", "ab"},
        {"]x[a[b]c]", "[", "]", "a[b"},
        {"|a|b|", "|", "|", "a"},
        {"name=Ivan&age=5", "name=", "&", "Ivan"},
        {"x[ab", "[", "]", ""},
        {"x]ab", "[", "]", ""},
        {"[]", "[", "]", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Between(c.text, c.open, c.close), c.result) << c.text;
}

TEST(LowerCase, MapsLatinAndCyrillicCapitalsOnly) {
    EXPECT_EQ(LowerCase("ABC xyz XYZ"), "abc xyz xyz");
    // Ё needs its own check because in Windows-1251 it lies at A8, apart from А to Я at C0 to DF.
    EXPECT_EQ(LowerCase("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"),
              "абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
    EXPECT_EQ(LowerCase("Ёлка, ЯБЛОКО!"), "ёлка, яблоко!");
    // Neighbours of the ranges and other letters stay as they are.
    EXPECT_EQ(LowerCase("@[`{ \xA7\xA9\xB8\xBF\xE0\xFF 09№"), "@[`{ \xA7\xA9\xB8\xBF\xE0\xFF 09№");
    // The explicit length keeps the zero byte in the string; the mapping must go on past it.
    EXPECT_EQ(LowerCase(std::string("A\0B", 3)), std::string("a\0b", 3));
}

TEST(SqueezeSpaces, CollapsesRunsAndTrimsOnlyByte32) {
    struct Case {
        const char* text;
        const char* result;
    };
    const Case cases[] = {
        {"  a   b  c  ", "a b c"},
        {"ab", "ab"},
        {"  ", ""},
        {" ", " "},  // shorter than 2 bytes: unchanged
        {"", ""},
        {"a\t\tb \r\n", "a\t\tb \r\n"},
        {"\t a  b", "\t a b"},
    };
    for (const Case& c : cases) EXPECT_EQ(SqueezeSpaces(c.text), c.result) << '"' << c.text << '"';
}

TEST(LeadingInt, DigitRunAtPositionOnly) {
    struct Case {
        const char* text;
        std::size_t from;
        long value;
    };
    const Case cases[] = {
        {"abc123x4", 3, 123}, {"007", 0, 7},  {"-5", 0, 0}, {" 5", 0, 0},
        {"+5", 0, 0},         {"12", 1, 2},   {"12", 2, 0}, {"12", 9, 0},
        {"", 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(LeadingInt(c.text, c.from), c.value) << c.text;
}

// Where long has 64 bits 2147483648 would fit, so the limit has to be applied on purpose. The 500
// nines overflow any built-in integer unless the reader stops adding digits in time.
TEST(LeadingInt, StopsAt32BitsLikeTextToInt) {
    EXPECT_EQ(LeadingInt("2147483647", 0), INT32_MAX);
    EXPECT_EQ(LeadingInt("2147483648", 0), INT32_MAX);
    EXPECT_EQ(LeadingInt(std::string(500, '9') + "x", 0), INT32_MAX);
    EXPECT_EQ(TextToInt("2147483648"), INT32_MAX);  // one rule for both readers
    EXPECT_EQ(LeadingInt("x12", 1), 12);
}

TEST(FindEarliest, SmallerOfTheFoundPositions) {
    struct Case {
        const char* text;
        const char* a;
        const char* b;
        std::size_t from;
        std::size_t result;
    };
    const Case cases[] = {
        {"xxbxa", "a", "b", 0, 2}, {"xxbxa", "b", "a", 0, 2}, {"xxbxa", "a", "b", 3, 4},
        {"xxbxa", "a", "q", 0, 4}, {"xxbxa", "q", "b", 0, 2}, {"xxbxa", "q", "r", 0, npos},
        {"xxbxa", "a", "b", 9, npos},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindEarliest(c.text, c.a, c.b, c.from), c.result) << c.a << c.b << c.from;
}

// The position may equal the length, where just the empty prefix matches; one step further even
// that fails.
TEST(StartsWithAt, ComparesOnlyWhatRemains) {
    EXPECT_TRUE(StartsWithAt("#questtabl", 6, "tabl"));
    EXPECT_TRUE(StartsWithAt("#questtabl", 0, "#quest"));
    EXPECT_FALSE(StartsWithAt("#questtabl", 6, "tablx"));
    EXPECT_FALSE(StartsWithAt("#questtabl", 5, "tabl"));
    EXPECT_FALSE(StartsWithAt("ab", 3, "b"));
    EXPECT_FALSE(StartsWithAt("ab", 3, ""));
    EXPECT_TRUE(StartsWithAt("ab", 2, ""));
}

}  // namespace
