/*
 * Checks the string functions that fill pages: replacing a named field or a marked range, and
 * escaping typed text for a page or for a script string. The replacing functions edit the page in
 * place and return whether they found their mark, so the tests check both the result and that a
 * failed call leaves the page as it was.
 */
#include "text/PageText.h"

#include "text/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ReplaceField, ReplacesTheFirstOccurrenceOnly) {
    std::string page = "<p>#NAME#, #NAME#</p>";
    EXPECT_TRUE(ReplaceField(page, "#NAME#", "Иван"));
    EXPECT_EQ(page, "<p>Иван, #NAME#</p>");
    EXPECT_TRUE(ReplaceField(page, "#NAME#", ""));
    EXPECT_EQ(page, "<p>Иван, </p>");
    EXPECT_FALSE(ReplaceField(page, "#NAME#", "x"));
    EXPECT_EQ(page, "<p>Иван, </p>");
}

TEST(ReplaceField, MatchesExactCaseSensitiveBytes) {
    std::string page = "#name# #NAME #NAMES#";
    EXPECT_FALSE(ReplaceField(page, "#NAME#", "x"));
    EXPECT_EQ(page, "#name# #NAME #NAMES#");
}

TEST(ReplaceField, EmptyFieldNeverOccurs) {
    // Otherwise a replace-until-false loop would insert the value forever.
    std::string page = "abc";
    // std::string::find reports an empty needle at position 0, so the empty field needs a refusal
    // of its own.
    EXPECT_FALSE(ReplaceField(page, "", "x"));
    EXPECT_EQ(page, "abc");
}

}  // namespace

TEST(ReplaceRange, ReplacesFromStartMarkThroughEndMark) {
    std::string page = "a<!--x-->b<!--y-->";
    EXPECT_TRUE(ReplaceRange(page, "<!--", "-->", "[]"));
    EXPECT_EQ(page, "a[]b<!--y-->");
    std::string before = "end] then [start";
    EXPECT_FALSE(ReplaceRange(before, "[", "]", "x"));  // the end mark stands only before the start mark
    EXPECT_EQ(before, "end] then [start");
    std::string missing = "no marks";
    EXPECT_FALSE(ReplaceRange(missing, "[", "]", "x"));
    // The single ] would have to serve as both marks, but an end mark counts only behind the start
    // mark.
    std::string atZero = "]x";
    EXPECT_FALSE(ReplaceRange(atZero, "]", "]", "y"));  // end mark found at position 0
}

TEST(PageText, TypedTextIsEscapedForPagesAndReadBack) {
    // The # is written as a character reference, so typed text such as #NAME# is not taken for a
    // field to fill.
    EXPECT_EQ(toPageText("a<b> #NAME# 'q' x~amp;y"), "a&lt;b&gt; &#x0023;NAME&#x0023; &#39;q&#39; x&y");
    EXPECT_EQ(fromPageText("x~amp;y &lt;b&gt; &#39;q&#39; &#x0023;1"), "x&y <b> 'q' #1");
    const std::string typed = "if a<b & c>d then #x 'y'";
    EXPECT_EQ(fromPageText(toPageText(ReplaceAll(typed, "&", "~amp;"))), typed);
}

TEST(PageText, TextForAScriptStringIsEscapedForTheStringAndTheScriptElement) {
    const struct {
        const char* text;
        const char* script;
    } cases[] = {
        {"Алгебра. Математика", "Алгебра. Математика"},
        {"O'Neil \"Logic\"", "O\\'Neil \\\"Logic\\\""},
        {"line one\r\nline two\n", "line one\\r\\nline two\\n"},
        {"C:\\Tests\\a.vxt", "C:\\\\Tests\\\\a.vxt"},
        {"</script><script>alert(1)</script>", "\\x3C/script>\\x3Cscript>alert(1)\\x3C/script>"},
        {"<!-- #EXAM# -->", "\\x3C!-- \\x23EXAM\\x23 -->"},
        {"a~amp;b & c", "a&b & c"},
        {"\\'", "\\\\\\'"},
    };
    // The less-than sign becomes \x3C, because a browser ends a script element at its closing tag
    // even inside a string literal. Backslashes are doubled, so \' turns into \\\'.
    for (const auto& c : cases) EXPECT_EQ(toScriptText(c.text), c.script) << c.text;
}
