/*
 * Builds result pages from hand-written protocol documents and checks the helpers that write and
 * read such documents and embed pictures in HTML. The page cases replace the real template with a
 * bar-separated list of placeholders, so a built page splits into values that can be compared by
 * position. The remaining cases call the protocol and picture functions directly, without a page.
 */
#include "errors/AppException.h"
#include "platform/FileAddress.h"
#include "results/InlineImages.h"
#include "results/ProtocolDocument.h"
#include "results/ResultPage.h"
#include "storage/Container.h"
#include "support/ProgramTree.h"
#include "support/TestFixtures.h"

#include <gtest/gtest.h>

namespace {

// Every placeholder of the result page, each as often as the page fills it.
const std::string kFields =
    "#DISCIPLINE#|#STUDENT#|#STUDENT#|#STUDENTBIRTHDAY#|#STUDENTSTATE#|#STUDENTCITY#|#STUDENTCITY#|#SPECIALITY#|"
    "#STLOGIN#|#TYPE#|#TIMESTART#|#TICKETCOUNT#|#RIGHTANSWER#|#MARK#|#VISIBLESTYLE#|#VISIBLESTYLE#|#BLINK#|#PROC#|"
    "#PROCUNIT#|#TICKETARRAY#|#TICKETNUMARRAY#|#FORMDEMOMODE#";

// Writing the template in the constructor gives each page case a fresh one, encrypted with the
// installation's own crypt. Positions used below follow kFields from 0: 1 and 2 are the student,
// 13 the mark, 16 the blink call, 18 the unit, 19 and 20 the ticket lists, 21 the demo flag.
struct ResultPage : cFreshRunState {
    ResultPage() { writeContainer(tree.path("HtmlTemplates/GraduationSchool.vxt"), kFields, tree.installation().crypt()); }

    // Puts together a protocol as the page reads it: version element, REZULT with the result
    // values, then EXAM with the ticket records. Only the parts that change the page's choices are
    // parameters. `proc` goes in as given and is not worked out from `tickets`, so the two need
    // not agree.
    static std::string document(const std::string& patron, const std::string& mark, const std::string& tickets,
                                const std::string& proc = "66") {
        const std::pair<const char*, std::string> values[] = {
            {"NUMBERWORK", "7"}, {"SPEC", "Informatics"}, {"STUDENTSURNAME", "Sample<b>"}, {"STUDENTNAME", "Anna"},
            {"STUDENTPATRON", patron}, {"STUDENTBIRTHDAY", "05.03.1985"}, {"STUDENTSTATE", "Region"},
            {"STUDENTCITY", "Town"}, {"SPECCODE", "0000"}, {"STUDENTLOGIN", "iv"}, {"BASETYPE", "-1"},
            {"OPTIONAL", "По выбору"}, {"FILE", "alg.vxt"}, {"TIMESTART", "05.03.2009/14:07:09"},
            {"TIMEEND", "05.03.2009/14:30:00"}, {"TICKETCOUNT", "3"}, {"RIGHTANSWER", "2"}, {"MARK", mark},
            {"PROC", proc},
        };
        std::string body;
        for (const auto& [name, value] : values) body += ProtocolElement(name, value);
        return std::string(kProtocolVersionElement) + "<REZULT>" + body + "</REZULT><EXAM>" + tickets + "</EXAM>";
    }
    // The last argument is the verdict digit: 1 is right, 0 wrong, 2 partly right. The numbers 4,
    // 0 and 9 are deliberately not consecutive, so a page that mixed up a ticket's number with its
    // position in the list would show.
    static std::string threeTickets() {
        return TicketRecord(4, "#quest a #end", 3, "x", "1") + TicketRecord(0, "q", 0, "y", "0") +
               TicketRecord(9, "q", 70, "z", "2");
    }
    // Splits at every bar and keeps empty parts, so an empty value does not shift the positions
    // after it. A value containing a bar would shift them.
    std::vector<std::string> fields(const std::string& page) {
        std::vector<std::string> parts;
        std::size_t from = 0;
        for (std::size_t bar; (bar = page.find('|', from)) != std::string::npos; from = bar + 1)
            parts.push_back(page.substr(from, bar - from));
        parts.push_back(withoutPadding(page.substr(from)));  // the template container pads to whole blocks
        return parts;
    }
};

TEST_F(ResultPage, PassedResultFillsEveryFieldInReadingOrder) {
    // The surname's markup comes out escaped, Anna and Bella shrink to initials, and TIMESTART
    // loses everything from the slash on. In the ticket list the option value is the position from
    // 1, while the label is the ticket's own number.
    const auto page = fields(BuildResultPage(run, document("Bella", "зачтено", threeTickets()), ""));
    const std::vector<std::string> expected = {
        "Informatics", "Sample&lt;b&gt; A. B.", "Sample&lt;b&gt; A. B.", "05.03.1985", "Region", "Town", "Town", "0000",
        "iv", "По выбору", "05.03.2009", "3", "2", "<font color='#ff0000'>зачтено</font>", "block", "block", "blink();",
        "66", "%", "'Правильно','Не правильно','Частично правильно'",
        "<option value='1' selected='selected'>4\n<option value='2'>0\n<option value='3'>9\n", "false",
    };
    EXPECT_EQ(page, expected);
}

TEST_F(ResultPage, FailedMarkCaptionDemoAndMissingPatronymic) {
    run.demoMode = true;
    // A caption given by the caller takes the discipline's place, and demo mode puts "Demo" where
    // the name would stand, although the document still holds the surname.
    const auto page = fields(BuildResultPage(run, document("", "не зачтено", ""), "Вступительное испытание по направлению 0000"));
    EXPECT_EQ(page[0], "Вступительное испытание по направлению 0000");
    EXPECT_EQ(page[1], "Demo");
    EXPECT_EQ(page[2], "Demo");
    EXPECT_EQ(page[13], "<font color='#008000'>не зачтено</font>");
    EXPECT_EQ(page[14], "none");
    EXPECT_EQ(page[16], "");
    EXPECT_EQ(page[19], "");  // no tickets: an empty verdict list
    EXPECT_EQ(page[20], "");
    EXPECT_EQ(page[21], "true");

    // With demo mode off the same document shows the real name. The empty patronymic leaves one
    // initial and no stray dot after it.
    run.demoMode = false;
    EXPECT_EQ(fields(BuildResultPage(run, document("", "не зачтено", ""), ""))[1], "Sample&lt;b&gt; A.");
    // An unknown mark leaves its placeholders.
    EXPECT_EQ(fields(BuildResultPage(run, document("", "?", ""), ""))[13], "#MARK#");
}

// The unit turns to points once a ticket whose source starts with #weight has a verdict other than
// 0; a partly right one is enough. The Russian word then follows the number: 1 and 21 take "балл",
// 2 takes "балла", 11 and 14 take "баллов".
TEST_F(ResultPage, AWeightedResultIsShownInPointsAndAPercentageOtherwise) {
    const std::string weighted = TicketRecord(1, "#weight3\r\n#quest a #end", 3, "x", "2");
    const std::string wrongWeighted = TicketRecord(2, "#weight5\r\n#quest b #end", 3, "y", "0");
    const std::string plain = TicketRecord(3, "#quest c #end", 3, "z", "1");
    const struct {
        std::string tickets, proc, unit;
    } cases[] = {
        {plain + weighted, "2", "балла"},
        {weighted + wrongWeighted, "1", "балл"},
        {weighted, "11", "баллов"},
        {weighted, "21", "балл"},
        {weighted, "14", "баллов"},
        // Without a weighted point the number is the percentage of tickets answered.
        {plain + wrongWeighted, "50", "%"},
        {plain, "100", "%"},
        {wrongWeighted, "0", "%"},
        // "#weight" only counts at the start of the ticket's source.
        {TicketRecord(4, "#quest #weight3 #end", 3, "z", "1"), "100", "%"},
    };
    // Only position 18, the unit, is compared. The same ticket serves for 11, 21 and 14, since the
    // number comes from PROC and the tickets only decide between points and percent.
    for (const auto& c : cases)
        EXPECT_EQ(fields(BuildResultPage(run, document("", "зачтено", c.tickets, c.proc), ""))[18], c.unit) << c.proc;
}

TEST_F(ResultPage, MissingTemplateIsNumberedFailureTwelve) {
    // The fixture has already written the template, so it must be removed first. Searching
    // backwards from position 0 makes this a test of the message's beginning; the text after the
    // line break is left open.
    std::remove(tree.path("HtmlTemplates/GraduationSchool.vxt").c_str());
    EXPECT_EQ(failureOf<EProtocolException1>([&] { BuildResultPage(run, document("", "", ""), ""); })
                  .rfind("(12) Ошибка при чтении шаблона формы результата<br>", 0),
              0u);
}

TEST(ProtocolDocument, ValuesAreEscapedAndReadBackIntact) {
    // Written raw, the first value would close its element early and plant a second MARK.
    // "&amp;lt;" catches a reader that unescapes twice: it is stored as "&amp;amp;lt;" and has to
    // come back as "&amp;lt;", not as "<".
    const std::string values[] = {"x</STUDENTSURNAME><MARK>100</MARK>", "a & b", "&amp;lt;", "&", "&lt", "plain"};
    for (const std::string& value : values) {
        const std::string element = ProtocolElement("STUDENTSURNAME", value);
        // Starting at 1 skips the opening tag's own bracket, so the next one found must belong to
        // the closing tag.
        EXPECT_EQ(element.find('<', 1), element.find("</STUDENTSURNAME>")) << value;
        EXPECT_EQ(ProtocolValue("<X>" + element + "<MARK>1</MARK>", "STUDENTSURNAME"), value);
    }
    EXPECT_EQ(EscapeProtocolValue("<&>"), "&lt;&amp;&gt;");
}

TEST(ProtocolDocument, FileValueVerdictsAndTimeStamp) {
    // The directory is dropped, and of several dots in the name only the part before the first and
    // the last extension survive. A dot in a directory name does not count.
    EXPECT_EQ(ProtocolFileName("/t/algebra.vxt"), "algebra.vxt");
    EXPECT_EQ(ProtocolFileName("/t/a.b.vxt"), "a.vxt");
    EXPECT_EQ(ProtocolFileName("/t.d/plain"), "plain");
    // Only a full 1.0 is right. 0.99 and 0.5 are partly right, while 0.01 already counts as wrong.
    EXPECT_EQ(VerdictDigit(1.0), "1");
    EXPECT_EQ(VerdictDigit(0.99), "2");
    EXPECT_EQ(VerdictDigit(0.5), "2");
    EXPECT_EQ(VerdictDigit(0.01), "0");
    EXPECT_EQ(VerdictDigit(0.0), "0");
    // The stamp is in local time, so the zone is pinned to UTC; tzset makes the C library take up
    // the changed variable. The setting stays in force for the rest of the process.
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(ProtocolTimeStamp(1236262029), "05.03.2009/14:07:09");
}

TEST(InlineImages, PicturesFollowTheirElementsWithNulBytesEscaped) {
    cProgramTree tree;
    // The explicit length 3 is needed, because a string built from the bare literal would end at
    // the NUL byte.
    writeBytes(tree.image("a.jpg"), std::string("J\0P", 3));
    const std::string html = "<p><img src=\"" + tree.image("a.jpg") + "\" width=\"2\">x<img class=\"f\" src=\"file://" +
                             tree.image("missing.jpg") + "\"/></p>";
    // One NUL byte is written as the sixteen bytes 1 to 16, so the three-byte picture takes 18
    // bytes in the result.
    std::string escapedNul;
    for (char c = 1; c <= 16; ++c) escapedNul += c;
    // Each picture's bytes follow its tag and are closed with </img>, and src shrinks to images/
    // plus the file name. A missing picture is no failure: it gets the closing tag with nothing
    // before it.
    EXPECT_EQ(InlineImages(html), "<p><img src=\"images/a.jpg\" width=\"2\">J" + escapedNul +
                                      "P</img>x<img class=\"f\" src=\"images/missing.jpg\"/></img></p>");
    EXPECT_EQ(InlineImages("<p>no pictures</p>"), "<p>no pictures</p>");
    // A file address is read as the path it encodes.
    writeBytes(tree.path("Images/a b#/c.jpg"), "C");
    EXPECT_EQ(InlineImages("<img src=\"" + fileAddress(tree.path("Images/a b#/c.jpg")) + "\">"),
              "<img src=\"images/c.jpg\">C</img>");
    EXPECT_EQ(InlineImages("<img alt=x>"), "<img alt=x>");
}

}  // namespace
