/*
 * Checks how a ticket with several text fields turns the markers in its question into HTML inputs,
 * reads an answer for each field from a request and scores them together. The constructor does the
 * parsing and reports a bad field count, so each test starts from source text. ReadAnswer has to
 * come before Check, and before a Render that is to show answers.
 */
#include "errors/AppException.h"
#include "support/TestFixtures.h"
#include "tickets/TicketVarInput.h"

#include <gtest/gtest.h>

namespace {

struct TicketVarInput : cFreshRunState {};

// Field `k` named `label`.
std::string field(int k, int width, const std::string& label) {
    return "<INPUT TYPE='TEXT' NAME='Input" + std::to_string(k) + "' MAXLENGTH=256 SIZE=" + std::to_string(width) +
           " VALUE='' aria-label=\"" + label + "\">";
}

TEST_F(TicketVarInput, FieldMarkersBecomeInputFields) {
    // In #5_____ the digit is the width, and the run of characters behind it belongs to the
    // marker. Names count from 0 while labels count from 1, so the first field is Input0 and also
    // field 1 of 2.
    cTicketVarInput ticket(run, " #size 2 #quest x = #5_____ , y = #5_____ #end #stand 1 #end #stand 2 #end", 0, 0, -1, -1);
    EXPECT_EQ(ticket.plainQuestionHtml(), "x = ... , y = ...");
    EXPECT_EQ(ticket.questionHtml(), "x = " + field(0, 5, "Поле 1 из 2: x = ... , y = ...") + " , y = " +
                                      field(1, 5, "Поле 2 из 2: x = ... , y = ..."));
    // The blank after #stand is kept and the one before #end dropped; writing the standard back
    // adds its own blank, hence two.
    EXPECT_EQ(ticket.rightAnswers(), (std::vector<std::string>{" 1", " 2"}));
    EXPECT_EQ(ticket.rightAnswerSource(), "#stand  1 #end\r\n#stand  2 #end\r\n");

    struct Case {
        const char* question;
        const char* html;
        const char* label;
    };
    const Case cases[] = {
        {"a #3s.... b", "a <F3> b", "a ... b"},    // the "s" is skipped and the whole run consumed
        {"a #3ab", "a <F3>b", "a ...b"},         // a run of one character
        {"#dec x #norm #2--", "<i> x </i> <F2>", "x ..."},  // "#" and a letter is no marker
        {"#4__ and #7__", "<F4> and #7__", "... and #7__"},   // markers beyond the declared count stay
        {"<b>\"q\"</b> #2__", "<b>\"q\"</b> <F2>", "&quot;q&quot; ..."},  // tags go, quotes are escaped
    };
    for (const Case& c : cases) {
        cTicketVarInput one(run, std::string(" #size 1 #quest ") + c.question + " #end", 0, 0, -1, -1);
        std::string expected = c.html;
        const std::size_t at = expected.find("<F");
        // The digit in the four-character placeholder is the width, so F3 becomes field 0 with a
        // width of 3.
        expected.replace(at, 4, field(0, expected[at + 2] - '0', std::string("Поле 1 из 1: ") + c.label));
        EXPECT_EQ(one.questionHtml(), expected) << c.question;
    }
}

TEST_F(TicketVarInput, FewerMarkersThanDeclaredIsNumberedFailure) {
    EXPECT_EQ(failureOf<ETicketException>([&] { cTicketVarInput(run, " #size 3 #quest #2__ #2__ #end", 0, 0, -1, -1); }),
              "(26) Ошибка при генерации текста вопроса<br>(75) Количество объявленных полей для ввода ответа меньше "
              "чем имеется в вопросе");
    EXPECT_EQ(failureOf<ETicketException>([&] { cTicketVarInput(run, " #size 2000000000 #quest #2__ #end", 0, 0, -1, -1); }),
              "(26) Ошибка при генерации текста вопроса<br>(75) Количество объявленных полей для ввода ответа меньше "
              "чем имеется в вопросе");
}

TEST_F(TicketVarInput, EveryFieldMustBeRight) {
    cTicketVarInput ticket(run, " #size 2 #quest #2__ #2__ #end #stand ({a,b}) #end #stand c #end", 0, 0, -1, -1);
    struct Case {
        const char* request;
        double score;
        bool partial;
    };
    // The score is all or nothing, while the flag tells whether at least one field was right: a
    // and d score 0 with the flag set.
    const Case cases[] = {
        {"THEORYSHOW=hidden&Input0=B&Input1= c ", 1, true},
        {"THEORYSHOW=hidden&Input0=a&Input1=d", 0, true},
        {"THEORYSHOW=hidden&Input0=d&Input1=d", 0, false},
        {"THEORYSHOW=hidden&Input1=c", 0, false},  // fields must come in order from the first
    };
    for (const Case& c : cases) {
        ticket.ReadAnswer(c.request, false);
        // Starting from the opposite of the expected value proves that Check writes the flag
        // itself.
        bool partial = !c.partial;
        EXPECT_EQ(ticket.Check(&partial), c.score) << c.request;
        EXPECT_EQ(partial, c.partial) << c.request;
    }
    // A field without a standard accepts an answer of blanks only.
    cTicketVarInput bare(run, " #size 1 #quest #2__ #end", 0, 0, -1, -1);
    // Two blanks score 1 but an empty value 0. The caller may pass null when the flag is not
    // wanted.
    bare.ReadAnswer("Input0=  ", false);
    EXPECT_EQ(bare.Check(nullptr), 1.0);
    bare.ReadAnswer("Input0=", false);
    EXPECT_EQ(bare.Check(nullptr), 0.0);
}

TEST_F(TicketVarInput, AnswersAreDecodedCutAndShownReadOnlyOnceChecked) {
    cTicketVarInput ticket(run, " #size 2 #quest #2__ #2__ #end", 0, 0, -1, -1);
    // The 300 characters are cut to the 256 that MAXLENGTH allows. A plain & separates fields in
    // the request, so one inside an answer travels as ~amp; and is decoded on reading.
    ticket.ReadAnswer("Input0=" + std::string(300, 'x') + "&Input1=p~amp;q", true);
    EXPECT_EQ(ticket.studentAnswers()[0], std::string(256, 'x'));
    EXPECT_EQ(ticket.studentAnswers()[1], "p&q");
    const std::string page = ticket.Render("#TICKET#", false);
    EXPECT_NE(page.find("NAME='Input0' readonly MAXLENGTH=256 SIZE=2 VALUE='" + std::string(256, 'x') + "'"),
              std::string::npos);
    EXPECT_NE(page.find("NAME='Input1' readonly MAXLENGTH=256 SIZE=2 VALUE='p&q'"), std::string::npos);
}

}  // namespace
