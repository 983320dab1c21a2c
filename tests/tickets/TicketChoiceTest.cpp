/*
 * Follows a choice question from its source through the marks in a request to the score, the page
 * and the protocol copy. Variants are written inside the question text as a length, a flag letter
 * and that many characters. ReadAnswer stores one mark per variant, and Check, StudentAnswer,
 * Render and ProtocolPage then work from those stored marks, so the cases call ReadAnswer before
 * them.
 */
#include "errors/AppException.h"
#include "support/TestFixtures.h"
#include "tickets/TicketChoice.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The fixture is named after the suite because TEST_F uses the type name as the suite name.
// GoogleTest builds a new one for each test, so no run state carries over.
struct TicketChoice : cFreshRunState {};

// Wraps the question in the "#show" and "#quest" parts, so cases give only the text with its
// markers. Cases about missing parts build the ticket directly instead.
std::unique_ptr<cTicketChoice> choice(sRunState& run, const std::string& question) {
    return std::make_unique<cTicketChoice>(run, " #show ColorRect(1,2,3) #quest " + question + " #end", 0, 0, -1, -1);
}

// The choice fields of the ticket page template.
const std::string kTemplate =
    "#TICKET#|#INITCHOICE#|#ARRAY#|#CHOICE#|#IDARRAY#|#SIZE1#,#SIZE1#,#SIZE1#|#STYLE#|#CHOICE#";

TEST_F(TicketChoice, VariantMarkersBecomeClickableSpans) {
    // The digits give the length of the variant after the flag: 5 for Paris, 9 for New_Delhi. The
    // stored answer keeps flag and underscore, while the page shows a blank in place of the
    // underscore.
    auto ticket = choice(run, "Capital: #5sParis or #9nNew_Delhi?");
    EXPECT_EQ(ticket->rightAnswers(), (std::vector<std::string>{"sParis", "nNew_Delhi"}));
    // Before any request each variant has the mark "n", so the list is as long as the right
    // answers from the start.
    EXPECT_EQ(ticket->studentAnswers(), (std::vector<std::string>{"n", "n"}));
    EXPECT_EQ(ticket->rightAnswerSource(), "#5sParis\r\n#9nNew_Delhi\r\n");
    EXPECT_EQ(ticket->questionHtml(),
              "Capital: <span id='Choice0' class=link-text style='cursor:hand; color:blue;'onClick=OnChange('Choice0')>"
              "Paris</span> or <span id='Choice1' class=link-text style='cursor:hand; color:blue;'"
              "onClick=OnChange('Choice1')>New Delhi</span>?");
    EXPECT_EQ(ticket->plainQuestionHtml(), "Capital: Paris or New Delhi?");
}

TEST_F(TicketChoice, CountsOfOneToThreeDigitsAndTheVariantTextAsItStands) {
    // Exactly 12 characters belong to the variant, so m and n remain ordinary question text.
    EXPECT_EQ(choice(run, "#12sabcdefghijklmn")->rightAnswers(), std::vector<std::string>{"sabcdefghijkl"});
    // A capital flag is stored in lower case, so later comparisons see only "s" or "n".
    EXPECT_EQ(choice(run, "#100S" + std::string(100, 'x') + "y")->rightAnswers(),
              std::vector<std::string>{"s" + std::string(100, 'x')});
    // A variant's own text is not read as further markers.
    EXPECT_EQ(choice(run, "#4sC#11 #2nC#")->rightAnswers(), (std::vector<std::string>{"sC#11", "nC#"}));
    EXPECT_TRUE(choice(run, "no markers, #dec only #norm text")->rightAnswers().empty());
}

TEST_F(TicketChoice, BadMarkersAndMissingPartsAreNumberedFailures) {
    // Takes the whole ticket body, since the cases need to leave out or damage parts that choice
    // would always add.
    const auto failure = [&](const std::string& body) {
        return failureOf<ETicketException>([&] { cTicketChoice(run, body, 0, 0, -1, -1); });
    };
    // The flag must be s or n, and x is neither.
    EXPECT_EQ(failure(" #show NullRect(0,0,0) #quest #3xabc #end"),
              "(26) Ошибка при генерации текста вопроса<br>Пропущен флаг правильности ответа");
    // Five characters are promised but only three are left in the question.
    EXPECT_EQ(failure(" #show UpLine(0,0,0) #quest pick #5sabc #end"),
              "(26) Ошибка при генерации текста вопроса<br>Неверное количество символов в ответе");
    EXPECT_EQ(failure(" #show DownLine(0,0,0) #stand x #end"),
              "(26) Ошибка при генерации текста вопроса<br>(29) Отсутствует блок с текстом вопроса");
    // Text behind the closing "#end" is refused under number 27, without the 26 prefix that faults
    // inside the question carry.
    EXPECT_EQ(failure(" #show DownLine(0,0,0) #quest #1sa #end more"), "(27) Ошибка при генерации ответа");
}

TEST_F(TicketChoice, ExactlyTheRightVariantsMakeARightAnswer) {
    struct Case {
        // One letter per variant in question order: "s" for marked, "n" for not marked.
        const char* marks;
        double score;
        // True as soon as one right variant is marked, even if the score is 0 because another is
        // missing or a wrong one is marked too.
        bool partial;
    };
    // Variants: right, right, wrong.
    const Case cases[] = {
        {"ssn", 1, true}, {"snn", 0, true}, {"sss", 0, true}, {"nns", 0, false}, {"nnn", 0, false},
        {"s", 0, true},  // a short value leaves the other marks as they were
    };
    for (const Case& c : cases) {
        // A new ticket per case is needed because marks persist: the short value "s" counts on the
        // other two still being "n".
        auto ticket = choice(run, "#1sa #1Sb #1nc");
        ticket->ReadAnswer(std::string("THEORYSHOW=hidden&Choice=") + c.marks, false);
        // Starts as the opposite of the expected value, so the case fails if Check does not write
        // the flag.
        bool partial = !c.partial;
        EXPECT_EQ(ticket->Check(&partial), c.score) << c.marks;
        EXPECT_EQ(partial, c.partial) << c.marks;
    }
    auto none = choice(run, "no variants");
    // With no variants nothing can be marked wrongly, so the answer is right. Check also accepts a
    // null pointer when the caller does not want the partial flag.
    EXPECT_EQ(none->Check(nullptr), 1.0);
}

TEST_F(TicketChoice, EmptyOrForeignMarksChangeNothingUnsafe) {
    auto ticket = choice(run, "#1sa #1nb");
    ticket->ReadAnswer("Choice=sn", false);
    // An empty value counts as no change, so the marks from the request before stay.
    ticket->ReadAnswer("Choice=", false);
    EXPECT_EQ(ticket->studentAnswers(), (std::vector<std::string>{"s", "n"}));
    ticket->ReadAnswer("Choice=x'", false);  // only "s" marks; nothing else reaches the page script
    EXPECT_EQ(ticket->studentAnswers(), (std::vector<std::string>{"n", "n"}));
    EXPECT_EQ(ticket->StudentAnswer(), "");
    ticket->ReadAnswer("Choice=ss", false);
    // The answer lists the marked variants, one per line and without their flags.
    EXPECT_EQ(ticket->StudentAnswer(), "a\nb");
}

TEST_F(TicketChoice, RenderHandsTheMarksToThePageScript) {
    auto ticket = choice(run, "#1sa #1nb");
    ticket->ReadAnswer("Choice=sn", false);
    const std::string page = ticket->Render(kTemplate, false);
    // The script gets the marks as a quoted list, and the hidden field holds them joined. Each
    // #SIZE1# is replaced by the variant count, but only the first #CHOICE# is, so the one at the
    // end of the template remains.
    EXPECT_NE(page.find("|InitChoice();|'s','n'|<INPUT TYPE=HIDDEN NAME='Choice' VALUE='sn'>|'Choice0','Choice1'|2,2,2|"
                        "style=0;|#CHOICE#"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("onClick=OnChange('Choice0')"), std::string::npos);

    // The second argument says that the answer has been checked. The page then loses its click
    // handlers and shows the verdict.
    ticket->ReadAnswer("Choice=sn", true);
    const std::string checked = ticket->Render(kTemplate, false);
    EXPECT_EQ(checked.find("onClick=OnChange"), std::string::npos);
    EXPECT_NE(checked.find("<div class='tabcontent green'>Верно!</div>"), std::string::npos);
}

TEST_F(TicketChoice, ProtocolCopyShowsTheMarkedVariantsWithoutHandlers) {
    auto ticket = choice(run, "#1sa #1nb");
    ticket->ReadAnswer("Choice=ns", true);
    // Both variants keep their colour, and bold with underline is added for b alone, the one
    // marked in "ns".
    EXPECT_EQ(ticket->ProtocolPage(),
              "<span style='color:blue;'>a</span> <span style='font-weight:bold; text-decoration:underline;color:blue;'>b"
              "</span><br/>");
}

}  // namespace
