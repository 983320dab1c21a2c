#include "text/PageText.h"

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
    EXPECT_FALSE(ReplaceField(page, "", "x"));
    EXPECT_EQ(page, "abc");
}

}  // namespace
