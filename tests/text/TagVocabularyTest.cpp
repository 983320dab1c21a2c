// What the tag vocabulary does to texts: the normaliser writes every tag it knows in small
// letters with a blank on each side, even where the tag is glued to a word, and leaves
// words it does not know as they stand.

#include "source/SourceNormaliser.h"
#include "text/TagVocabulary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
    return text;
}

// A source that the normaliser takes (it needs an exam name), with `text` in its title block.
std::string normalisedTitle(const std::string& text) {
    const std::string source = normaliseSource("#zast #name N #end " + text + " #end").text;
    return source.substr(0, source.rfind(" #end"));
}

}  // namespace

TEST(TagVocabulary, EveryKnownTagIsWrittenInSmallLettersWithBlanksAround) {
    const sTagVocabulary& vocabulary = tagVocabulary();
    std::vector<std::string> tags(vocabulary.SingleTags);
    for (const sTeg& row : vocabulary.TagTable) tags.insert(tags.end(), {row.open, row.close});
    for (const std::string& tag : tags) {
        // These shape the source itself, or later steps rewrite them.
        if (tag == "#{" || tag == "#}" || tag == "#name" || tag == "#zast" || tag == "#text" || tag == "#questtabl")
            continue;
        const std::string out = normalisedTitle("a" + upper(tag) + "b");
        EXPECT_NE(out.find(" " + tag + " "), std::string::npos) << tag << " -> " << out;
    }
}

TEST(TagVocabulary, UnknownWordsKeepTheirLettersAndAGluedTagIsSplitOff) {
    EXPECT_EQ(normalisedTitle("a #FOO b #Ending"), " #zast #examname N #end a #FOO b #end ing");
}
