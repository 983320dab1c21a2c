#include "text/TagVocabulary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::size_t indexOf(const std::vector<sTeg>& table, const std::string& open) {
    auto it = std::find_if(table.begin(), table.end(), [&](const sTeg& t) { return t.open == open; });
    return static_cast<std::size_t>(it - table.begin());
}

TEST(TagVocabulary, ListsHaveTheirKnownShape) {
    const sTagVocabulary& v = tagVocabulary();
    ASSERT_EQ(v.TagTable.size(), 22u);
    ASSERT_EQ(v.SingleTags.size(), 19u);
    ASSERT_EQ(v.BlockTags.size(), 21u);
    ASSERT_EQ(v.KnownTags.size(), 44u);
    EXPECT_EQ(&v, &tagVocabulary());

    EXPECT_EQ(v.TagTable.front().open, "#numberwork");
    EXPECT_EQ(v.TagTable[20].open, "#{");
    EXPECT_EQ(v.TagTable[20].close, "#}");
    EXPECT_EQ(v.TagTable.back().open, "#tabl");
    // Prefix tags: the longer one must be tried first.
    EXPECT_LT(indexOf(v.TagTable, "#questtabl"), indexOf(v.TagTable, "#quest"));
    EXPECT_EQ(std::count(v.SingleTags.begin(), v.SingleTags.end(), "#menu"), 2);
    EXPECT_EQ(v.SingleTags.back(), "#estimtype");
    for (const sTeg& t : v.TagTable)
        EXPECT_TRUE(t.open == "#{" || t.close == "#end") << t.open;
}

TEST(TagVocabulary, DerivedListsFollowTheTable) {
    const sTagVocabulary& v = tagVocabulary();
    std::vector<std::string> block;
    for (std::size_t i = 0; i < v.TagTable.size(); ++i)
        if (i != 20) block.push_back(v.TagTable[i].open);
    EXPECT_EQ(v.BlockTags, block);

    std::vector<std::string> known;
    for (const sTeg& t : v.TagTable) known.push_back(t.open);
    known.insert(known.end(), {"#end", "#}", "#end"});
    known.insert(known.end(), v.SingleTags.begin(), v.SingleTags.end());
    EXPECT_EQ(v.KnownTags, known);

    // The scanner reads no word further than the longest tag; keep that bound true.
    for (const std::string& tag : v.KnownTags) EXPECT_LE(tag.size(), 11u) << tag;
}

}  // namespace
