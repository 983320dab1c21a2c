/*
 * Checks the string helpers that rework ticket HTML: trimming breaks, floating neighbouring
 * tables, cutting out a solution box, replacing tags and filling form fields. They work on plain
 * text without a parsed document, so many cases feed unclosed tags or similar names. SetFieldValue
 * changes the page it is given, while FindFieldValue only describes the edit and leaves it to
 * ApplySplices.
 */
#include "tickets/TicketMarkup.h"

#include <gtest/gtest.h>

namespace {

const std::string kTable = "<TABLE border=1><TR><TD>a</TD></TR></Table>";
// Differs from kTable by the style alone, which is added behind the existing attributes.
const std::string kFloated = "<TABLE border=1 style='float:left'><TR><TD>a</TD></TR></Table>";

TEST(TrimBreaks, SqueezesAndDropsBreaksAtBothEnds) {
    struct Case {
        const char* text;
        const char* trimmed;
    };
    // Breaks in capitals are recognised and those that stay are rewritten in the short lower-case
    // form. Runs of blanks shrink to one, and blanks and breaks at either end are removed
    // together, however they alternate.
    const Case cases[] = {
        {"<BR> <br/>  a  b <BR><br/> ", "a b"},
        {"a<BR>b", "a<br/>b"},
        {"  <BR>\t<BR>  ", "\t"},  // only byte 32 is squeezed; the tab stays between the breaks
        {" <br/> <br/> ", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TrimBreaks(c.text), c.trimmed) << c.text;
}

TEST(FloatTables, TablesWithShortTextBetweenStandSideBySide) {
    // The text between two tables gets a hard blank on each side. The source has one of its own
    // there, which makes three.
    EXPECT_EQ(FloatTables(kTable + "&nbsp;" + kTable),
              "<div style='overflow: hidden; _zoom: 1'>" + kFloated + "<div style='float:left'>&nbsp;&nbsp;&nbsp;</div>" +
                  kFloated + "</div>");
    // With nothing between the tables only the two added blanks remain, so the tables still do not
    // touch.
    EXPECT_EQ(FloatTables(kTable + kTable),
              "<div style='overflow: hidden; _zoom: 1'>" + kFloated + "<div style='float:left'>&nbsp;&nbsp;</div>" +
                  kFloated + "</div>");
}

TEST(FloatTables, TextWithABreakEndsTheRunAndKeepsALoneTableInPlace) {
    // The break ends the run after a single table, and one table alone has no neighbour to stand
    // beside, so the text comes back as it was.
    EXPECT_EQ(FloatTables(kTable + "x<br>y"), kTable + "x<br>y");
    EXPECT_EQ(FloatTables("before " + kTable), "before " + kTable);
    // The wrapper closes in front of the break, so the text after it starts below the floated
    // tables.
    EXPECT_EQ(FloatTables(kTable + "a" + kTable + "<br/>after"),
              "<div style='overflow: hidden; _zoom: 1'>" + kFloated + "<div style='float:left'>&nbsp;a&nbsp;</div>" +
                  kFloated + "</div><br/>after");
    // A run that ends in text is closed too.
    EXPECT_EQ(FloatTables(kTable + "a"),
              "<div style='overflow: hidden; _zoom: 1'>" + kFloated + "<div style='float:left'>&nbsp;a&nbsp;</div></div>");
    // For a tag that closes itself the style goes in front of the slash, as the tag would be
    // broken otherwise.
    EXPECT_EQ(FloatTables("<TABLE/>" + std::string("</Table>x")),
              "<div style='overflow: hidden; _zoom: 1'><TABLE style='float:left'/></Table>"
              "<div style='float:left'>&nbsp;x&nbsp;</div></div>");
    // With no end of the tag there is nowhere to put the style, so the text is returned unchanged.
    EXPECT_EQ(FloatTables("<TABLE without end"), "<TABLE without end");
}

TEST(SolutionBox, CutsTheCaptionAway) {
    // The result starts at the div with the solve id, loses that id and keeps its class. It runs
    // to the end of the text, so the closing tag of the surrounding div comes along.
    EXPECT_EQ(SolutionBox("<solve><div>caption</div><div><div id=\"solve\" class=\"tabcontent red\">why</div></div>"),
              "<div class=\"tabcontent red\">why</div></div>");
    EXPECT_EQ(SolutionBox("no box"), "");
}

TEST(ReplaceTags, ReplacesUntilNoneIsLeft) {
    // Only opening tags match, as a closing one has a slash before the name. The first closing tag
    // therefore stays.
    EXPECT_EQ(ReplaceTags("a<span x>b</span><span>c", "<span", ""), "ab</span>c");
    EXPECT_EQ(ReplaceTags("<sp<span id=1>an id=2>x", "<span", ""), "x");  // a tag formed by a removal goes too
    // A tag that never closes is replaced together with the rest of the text.
    EXPECT_EQ(ReplaceTags("x <INPUT a> y <INPUT b", "<INPUT", "..."), "x ... y ...");
}

TEST(SetFieldValue, ReplacesInsertsAndFillsTextAreasOfTheNamedFieldOnly) {
    std::string page = "<INPUT TYPE='TEXT' NAME='Input1' VALUE='old'><INPUT TYPE='TEXT' NAME='Input' VALUE=''>";
    // The name must match up to its closing quote, so Input1 keeps its value although it comes
    // first and starts with the same letters. The new value is escaped, since it contains the very
    // quotes that enclose it.
    EXPECT_TRUE(SetFieldValue(page, "Input", "a<b>'#\"", false, false));
    EXPECT_EQ(page,
              "<INPUT TYPE='TEXT' NAME='Input1' VALUE='old'>"
              "<INPUT TYPE='TEXT' NAME='Input' VALUE='a&lt;b&gt;&#39;&#x0023;&quot;'>");

    std::string boxes = "<INPUT TYPE='CHECKBOX' NAME='bmenu10' VALUE=\"Select\"><INPUT TYPE='CHECKBOX' NAME='bmenu1' VALUE=\"Select\">";
    // The fourth argument inserts the text behind the quoted value instead of replacing it, which
    // adds the Checked attribute and leaves Select in place.
    EXPECT_TRUE(SetFieldValue(boxes, "bmenu1", "Checked", true, false));
    EXPECT_EQ(boxes,
              "<INPUT TYPE='CHECKBOX' NAME='bmenu10' VALUE=\"Select\"><INPUT TYPE='CHECKBOX' NAME='bmenu1' "
              "VALUE=\"Select\"Checked>");

    std::string area = "<textarea NAME='Essay'  id='Essay'></textarea>";
    // The last argument selects a text area, where the value goes between the tags. The angle
    // brackets are escaped, otherwise this text would close the area itself.
    EXPECT_TRUE(SetFieldValue(area, "Essay", "</textarea>~amp;", false, true));
    EXPECT_EQ(area, "<textarea NAME='Essay'  id='Essay'>&lt;/textarea&gt;&</textarea>");

    std::string unchanged = "<INPUT TYPE='TEXT' NAME='Other' VALUE=''><INPUT TYPE='TEXT' NAME='broken";
    // False means that no field has the name, and the page must then be untouched. The second tag
    // breaks off inside its name, which must not count as a match.
    EXPECT_FALSE(SetFieldValue(unchanged, "Input", "x", false, false));
    EXPECT_EQ(unchanged, "<INPUT TYPE='TEXT' NAME='Other' VALUE=''><INPUT TYPE='TEXT' NAME='broken");

    // From a position on, an earlier field of the name is passed over.
    const std::string twice = "<INPUT TYPE='TEXT' NAME='A' VALUE=''><INPUT TYPE='TEXT' NAME='A' VALUE=''>";
    // The search starts at 1, just past the start of the first tag, so the first field is not
    // considered although most of it lies ahead.
    const std::optional<sField> second = FindFieldValue(twice, "A", "2", false, false, 1);
    // An ASSERT stops the test here, because the lines below read the optional and must not do so
    // when it is empty.
    ASSERT_TRUE(second.has_value());
    // The first tag is 37 characters long, so the second begins at position 37.
    EXPECT_EQ(second->tag, 37u);
    EXPECT_EQ(ApplySplices(twice, {second->value}),
              "<INPUT TYPE='TEXT' NAME='A' VALUE=''><INPUT TYPE='TEXT' NAME='A' VALUE='2'>");
}

}  // namespace
