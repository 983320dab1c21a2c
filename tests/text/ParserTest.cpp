/*
 * Checks how a parser walks through tagged text by a moving position: MatchTag skips blanks and
 * consumes a tag, ReadBlock takes what lies between a start and an end tag, and ReadText takes
 * free text up to the next known tag. The three share one text and one position, so the tests
 * compare the output and also the place where the next call goes on. The tags that nest and the
 * tags that end free text come from the tag vocabulary, which two of the tests loop over.
 */
#include "text/Parser.h"

#include <gtest/gtest.h>

#include <string>

#include "text/TagVocabulary.h"

namespace {

// Runs ReadBlock on a fresh parser and returns what it read; the parser is kept for
// inspecting the position afterwards.
struct BlockRead {
    explicit BlockRead(std::string text) : parser(std::move(text)) {}
    bool read(const std::string& start, const std::string& end, bool consumeEnd) {
        return parser.ReadBlock(start, end, out, consumeEnd);
    }
    cParser parser;
    std::string out = "stale";
};

// The tag is compared as a prefix, so a caller that has to tell #quest from #questtabl must try
// the longer one first.
TEST(ParserMatchTag, SkipsBlanksAndMatchesPrefixOfLongerTag) {
    cParser p(" \t\r\n#questtabl x");
    EXPECT_TRUE(p.MatchTag("#quest"));
    EXPECT_EQ(p.Text().substr(p.Position()), "tabl x");
}

TEST(ParserMatchTag, FailedMatchKeepsTheSkippedBlanks) {
    cParser p("  \r\n#Quest");
    EXPECT_FALSE(p.MatchTag("#quest"));  // case-sensitive
    EXPECT_EQ(p.Position(), 4u);
    EXPECT_FALSE(p.MatchTag("#Question"));  // longer than what remains
    EXPECT_EQ(p.Position(), 4u);
    EXPECT_TRUE(p.MatchTag("#Quest"));
    EXPECT_EQ(p.Position(), 10u);
}

TEST(ParserMatchTag, EmptyTagNeedsSomethingLeftToRead) {
    cParser blanks("ab   ");
    ASSERT_TRUE(blanks.MatchTag("ab"));
    EXPECT_TRUE(blanks.MatchTag(""));  // trailing blanks remain: skipped, then true
    EXPECT_EQ(blanks.Position(), 5u);
    EXPECT_FALSE(blanks.MatchTag(""));  // now at the end

    cParser empty("");
    EXPECT_FALSE(empty.MatchTag(""));
    EXPECT_FALSE(empty.MatchTag("#end"));
}

TEST(ParserReadBlock, ThemeHeaderKeepsLeadingBlankDropsTrailingOne) {
    BlockRead r("#them #nrand [2] #name A #end #num 1");
    ASSERT_TRUE(r.read("#them", "#end", true));
    EXPECT_EQ(r.out, " #nrand [2] #name A");
    EXPECT_EQ(r.parser.Text().substr(r.parser.Position()), " #num 1");
}

TEST(ParserReadBlock, EndTagNests) {
    BlockRead r("#quest a #math x #end b\r\n#tabl\r\nc #end\r\n#end tail");
    ASSERT_TRUE(r.read("#quest", "#end", false));
    // #math and #tabl each open a level that the next #end closes, so the third #end ends the
    // block. The line break before it stays, since only spaces are trimmed, and with consumeEnd
    // false the position rests on the tag.
    EXPECT_EQ(r.out, " a #math x #end b\r\n#tabl\r\nc #end\r\n");
    EXPECT_EQ(r.parser.Text().substr(r.parser.Position()), "#end tail");
}

TEST(ParserReadBlock, EveryBlockTagNestsButBraceDoesNot) {
    for (const std::string& tag : tagVocabulary().BlockTags) {
        BlockRead r("#quest a " + tag + " b #end c #end");
        ASSERT_TRUE(r.read("#quest", "#end", true)) << tag;
        EXPECT_EQ(r.out, " a " + tag + " b #end c") << tag;
    }
    // #{ opens no level, so the first #end already closes the block and c is left unread.
    BlockRead brace("#quest a #{ b #end c #end");
    ASSERT_TRUE(brace.read("#quest", "#end", true));
    EXPECT_EQ(brace.out, " a #{ b");
}

// Words are compared whole; only space, CR and LF end a word.
TEST(ParserReadBlock, GluedWordsNeitherOpenNorClose) {
    struct Case {
        const char* text;
        const char* block;
    };
    const Case cases[] = {
        {"#zast a #endtabl b #end", " a #endtabl b"},
        {"#zast a #end\" b #end", " a #end\" b"},
        {"#zast a #end\tb #end", " a #end\tb"},
        {"#zast a #mathx b #end c", " a #mathx b"},
        {"#zast a #math\tb #end c", " a #math\tb"},
        {"#zast a #numberworkk b #end c", " a #numberworkk b"},
        {"#zast a x#end b", " a x"},  // a '#' inside a word still starts a word
        {"#zast a #end", " a"},       // end tag at the very end of the text
    };
    for (const Case& c : cases) {
        BlockRead r(c.text);
        ASSERT_TRUE(r.read("#zast", "#end", false)) << c.text;
        EXPECT_EQ(r.out, c.block) << c.text;
    }
}

TEST(ParserReadBlock, EndRightBehindStartTagIsNotSeen) {
    BlockRead r("#zast#end x #end y");
    ASSERT_TRUE(r.read("#zast", "#end", true));
    // The #end glued to the start tag is passed over as text, and the next one closes the block.
    EXPECT_EQ(r.out, "#end x");
    EXPECT_EQ(r.parser.Text().substr(r.parser.Position()), " y");
}

TEST(ParserReadBlock, UnclosedBlockTakesTheRestAndStopsAtTheEnd) {
    BlockRead r("#quest a #math b #end c   ");
    // #math takes the single #end, so #quest stays open. The three last spaces are dropped from
    // the output, yet the position moves past them.
    ASSERT_TRUE(r.read("#quest", "#end", true));
    EXPECT_EQ(r.out, " a #math b #end c");
    EXPECT_EQ(r.parser.Position(), r.parser.Text().size());
    EXPECT_TRUE(r.parser.AtEnd());
    EXPECT_FALSE(r.parser.MatchTag(""));
}

TEST(ParserReadBlock, OtherEndTagIsFoundWithoutNesting) {
    BlockRead r("text #quest more  #zast rest");
    // With #zast as the end tag, the #quest in between opens no level and is plain text.
    ASSERT_TRUE(r.read("", "#zast", false));
    EXPECT_EQ(r.out, "text #quest more");
    EXPECT_EQ(r.parser.Text().substr(r.parser.Position()), "#zast rest");
    ASSERT_TRUE(r.read("#zast", "#}", true));  // missing end tag: rest of the text
    EXPECT_EQ(r.out, " rest");
    EXPECT_EQ(r.parser.Position(), r.parser.Text().size());
}

TEST(ParserReadBlock, TrailingSpacesAreNeverCountedBeforeTheStart) {
    // The start step has already skipped both blanks, so the block begins and ends at 2. Trimming
    // back over the blanks before that point would give a negative length.
    BlockRead r("  #zast");
    ASSERT_TRUE(r.read("", "#zast", false));
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.parser.Position(), 2u);

    BlockRead spaces("#a    #end");
    ASSERT_TRUE(spaces.read("#a", "#end", true));
    EXPECT_EQ(spaces.out, "");
    EXPECT_EQ(spaces.parser.Position(), spaces.parser.Text().size());
}

TEST(ParserReadBlock, EmptyEndTagTakesTheRestUnchanged) {
    BlockRead r("#menu a #end b  ");
    ASSERT_TRUE(r.read("#menu", "", false));
    // With no end tag to look for, trailing blanks are kept, unlike in a block whose end tag is
    // missing.
    EXPECT_EQ(r.out, " a #end b  ");
    EXPECT_EQ(r.parser.Position(), r.parser.Text().size());
}

TEST(ParserReadBlock, FailedStartClearsOutput) {
    BlockRead r("  #name x #end");
    EXPECT_FALSE(r.read("#quest", "#end", true));
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.parser.Position(), 2u);

    BlockRead atEnd("");
    EXPECT_FALSE(atEnd.read("", "", true));
    EXPECT_EQ(atEnd.out, "");
}

TEST(ParserReadText, StopsAtTheNextKnownTagOnly) {
    struct Case {
        const char* text;
        const char* free;
    };
    const Case cases[] = {
        {"Question text\r\n#input x", "Question text\r\n"},
        {"a #foo b #[ c #} d", "a #foo b #[ c "},
        {"a #numx #num\tb #number c", "a #numx #num\tb "},
        {"a ## #numberwork", "a ## "},
        {"a #numberworkk #estimtype", "a #numberworkk "},
        {"a x#end b", "a x"},
        {"no tag # at all #", "no tag # at all #"},
        {"", ""},
    };
    for (const Case& c : cases) {
        cParser p(c.text);
        std::string out = "stale";
        p.ReadText(out);
        EXPECT_EQ(out, c.free) << c.text;
        // Reading starts at 0 and trims nothing, so the position equals the length of the output.
        EXPECT_EQ(p.Position(), out.size()) << c.text;
    }
}

TEST(ParserReadText, EveryKnownTagEndsText) {
    for (const std::string& tag : tagVocabulary().KnownTags) {
        // #y is not a known tag and stays in the text; the line feed makes the tag before it a
        // whole word.
        cParser p("x #y " + tag + "\n" + tag);
        std::string out;
        p.ReadText(out);
        EXPECT_EQ(out, "x #y ") << tag;
    }
}

TEST(ParserReadText, ContinuesFromThePositionAndStaysOnATag) {
    cParser p("#name Ivan #num 3");
    ASSERT_TRUE(p.MatchTag("#name"));
    std::string out;
    p.ReadText(out);
    EXPECT_EQ(out, " Ivan ");
    p.ReadText(out);  // already on "#num": nothing read, no move
    EXPECT_EQ(out, "");
    EXPECT_EQ(p.Text().substr(p.Position()), "#num 3");
}

// A quadratic scan would take hours on these; a linear one takes milliseconds.
TEST(ParserScan, HostileRunsOfHashesAreLinear) {
    const std::string hashes(1u << 20, '#');
    cParser text(hashes);
    std::string out;
    text.ReadText(out);
    EXPECT_EQ(out.size(), hashes.size());

    cParser block("#quest" + hashes);
    ASSERT_TRUE(block.ReadBlock("#quest", "#end", out, true));
    EXPECT_EQ(out.size(), hashes.size());

    std::string glued;
    // The text has no space, CR or LF, so the word begun at each # runs to the end of the text.
    // Searching for that end anew from each # would make the work quadratic.
    for (int i = 0; i < (1 << 16); ++i) glued += "#end\t#quest";
    cParser gluedBlock("#quest" + glued);
    ASSERT_TRUE(gluedBlock.ReadBlock("#quest", "#end", out, true));
    EXPECT_EQ(out.size(), glued.size());
}

// After a in ab, the unread b no longer counts and AtEnd is true; after a in abc two letters
// remain and it is false. With nothing consumed, a lone a still counts as unread. Trailing blanks,
// NUL included, do not count.
TEST(ParserAtEnd, LastNonBlankByteCountsAsRead) {
    struct Case {
        const char* text;
        std::size_t length;  // the text may hold NUL bytes
        const char* consumed;
        bool atEnd;
    };
    const Case cases[] = {
        {"ab", 2, "", false},           {"ab", 2, "a", true},
        {"a", 1, "", false},            {"a", 1, "a", true},
        {"abc \r\n\t\0 ", 9, "a", false}, {"abc \r\n\t\0 ", 9, "ab", true},
        {"", 0, "", true},              {" \r\n\t\0", 5, "", true},
    };
    for (const Case& c : cases) {
        // The length is passed because construction from the pointer alone would stop at the first
        // NUL.
        cParser p(std::string(c.text, c.length));
        // MatchTag with an empty tag would skip blanks, and fail on the empty text, so these cases
        // leave the parser at 0.
        if (*c.consumed) {
            ASSERT_TRUE(p.MatchTag(c.consumed));
        }
        EXPECT_EQ(p.AtEnd(), c.atEnd) << '"' << c.text << "\" after \"" << c.consumed << '"';
    }
}

}  // namespace
