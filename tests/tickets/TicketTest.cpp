// The behaviour every kind shares, shown on input tickets: construction failures, the
// question body, the verdict box, the theory box, the font size and the protocol's source.
#include "errors/AppException.h"
#include "support/TestFixtures.h"
#include "tickets/Formula.h"
#include "tickets/Picture.h"
#include "tickets/TicketInput.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Googletest names a suite after its fixture class, hence one empty struct for each group. It
// builds a new fixture for each test, so a font size or library path changed in one does not reach
// the next.
struct QuestionBody : cFreshRunState {};
struct TicketAnswer : cFreshRunState {};
struct TicketConstruction : cFreshRunState {};
struct TicketFont : cFreshRunState {};
struct TicketRender : cFreshRunState {};
struct TicketSource : cFreshRunState {};
struct TicketVerdict : cFreshRunState {};

// Indexes 1 and 4 count from zero, which is why the messages below read theme 2 and ticket 5. A
// weight of -1 means no weight line in the source.
std::unique_ptr<cTicketInput> input(sRunState& run, const std::string& body, std::int32_t weight = -1) {
    return std::make_unique<cTicketInput>(run, body, 1, 4, -1, weight);
}

// The ticket is dropped at once; only the message of its ETicketException is wanted, or an empty
// string when construction succeeds.
std::string constructionFailure(sRunState& run, const std::string& body) {
    return failureOf<ETicketException>([&] { input(run, body); });
}

// A comment block as the source normaliser writes it.
const std::string kSolutions =
    "<solve><div id='solvediv'><div class=\"tabbutton red\"><p>caption</p></div><div><div id=\"solve\" "
    "class=\"tabcontent red\">wrong because</div></div></div></div><br/></solve>";

TEST_F(TicketConstruction, ReportsEachFaultOfTheSourceWithItsNumber) {
    struct Case {
        const char* body;
        const char* message;
    };
    // Failures nest, and the text lists the outermost first. For the blank formula, 26 wraps 32,
    // then 39, then 73, so each case pins the whole chain and not only its cause.
    const Case cases[] = {
        {" #stand (4)#end", "(26) Ошибка при генерации текста вопроса<br>(29) Отсутствует блок с текстом вопроса"},
        {" #quest q #end #stand (4)#end junk", "(27) Ошибка при генерации ответа"},
        {" #quest #dec a #dec b #norm #end",
         "(26) Ошибка при генерации текста вопроса<br>(85) Последовательность ‘#dec…#norm’  не сбалансирована."},
        {" #quest a #stand b #end", "(26) Ошибка при генерации текста вопроса<br>(25) Ошибка в синтаксисе теста.\n Тема #2 , Билет #5"},
        {" #quest a #math    #end #end",
         "(26) Ошибка при генерации текста вопроса<br>(32) Ошибка при генерации графического элемента билета.\n Тема #2 , "
         "Билет #5<br>(39) Ошибка при обработке формулы<br>(73) Невозможно прорисовать изображение"},
    };
    for (const Case& c : cases) EXPECT_EQ(constructionFailure(run, c.body), c.message) << c.body;
    run.pictureLibraryPath = "/exam/pics.jrs";
    EXPECT_EQ(constructionFailure(run, " #quest a #ris fig1.jpg #end #end"),
              "(26) Ошибка при генерации текста вопроса<br>(32) Ошибка при генерации графического элемента билета.\n"
              " Тема #2 , Билет #5<br>(33) Библиотека изображений: /exam/pics.jrs не найдена");
    // The fifth argument is 0 here, not the helper's -1, and the question type is refused. Index 2
    // shows as question 3.
    EXPECT_EQ(failureOf<ETicketException>([&] { cTicketInput(run, " #quest q #end", 0, 2, 0, -1); }),
              "(89) Ошибка в определении типов вопросов, вопрос №3");
    EXPECT_EQ(constructionFailure(run, " #quest q #end"), "");  // no standard is no error
}

TEST_F(QuestionBody, ItalicsBreaksAndTablesBecomeHtml) {
    // Outer blanks go, those inside the italics stay. CR LF makes one break, just as a lone LF
    // does.
    EXPECT_EQ(input(run, " #quest  a #dec word #norm b\r\nc\nd #end")->plainQuestionHtml(), "a <i> word </i> b<br/>c<br/>d");
    EXPECT_EQ(input(run, " #quest  \r\n \r\n  #end")->plainQuestionHtml(), "");
    // A table block goes through the table element, its cells through the question builder.
    EXPECT_EQ(input(run, " #quest see #tabl [1] [1] \"x #dec y #norm\" #end #end")->plainQuestionHtml(),
              "see <TABLE border=1 cellspacing=0 class='SkinTextTicket'><TR><TD>x <i> y </i>&nbsp;</TD></TR></Table>");
}

TEST_F(QuestionBody, TheoryAndCommentsAreTakenOutOfTheQuestion) {
    auto ticket = input(run, " #quest q <theory><div id=\"theory\" class=\"hidden\">T</div></theory> r <solve>S</solve>"
                        "<partialsolve> <br/>P<br/> </partialsolve>#end");
    EXPECT_EQ(ticket->theory(), "<div id=\"theory\" class=\"hidden\">T</div>");
    EXPECT_EQ(ticket->solve(), "S");
    EXPECT_EQ(ticket->partialSolve(), "P");
    // The blanks before and after the removed theory meet here, and one of them is left.
    EXPECT_EQ(ticket->plainQuestionHtml(), "q r");
    // The theory box stands in front of the question, the answer field behind it.
    EXPECT_EQ(ticket->questionHtml().find("<div id=\"theory\""), 0u);
    EXPECT_NE(ticket->questionHtml().find("q r<P align='left'>Ввод ответа: <INPUT TYPE='TEXT' NAME='Input'"),
              std::string::npos);
}

TEST_F(TicketRender, FillsTheSharedFieldsAndTheNeutralChoiceFields) {
    auto ticket = input(run, " #quest q #end #stand (4)#end");
    // The brackets make empty replacements visible. A repeated marker is replaced at each place:
    // three #SIZE1# give three zeros.
    const std::string page = ticket->Render(
        "[#TICKET#][#FONTSIZE#][#ANSWERREZULT#][#CHECKED#][#IDARRAY#][#INITCHOICE#][#CHOICE#][#ARRAY#]"
        "[#SIZE1#][#SIZE1#][#SIZE1#][#CHOICE#][#STYLE#]",
        false);
    EXPECT_EQ(page,
              "[q<P align='left'>Ввод ответа: <INPUT TYPE='TEXT' NAME='Input' VALUE='' size='128' maxlength='256' aria-label=\"q\">]"
              "[16][0][false]['C1'][][][n][0][0][0][][]");
}

TEST_F(TicketRender, CheckedTicketShowsItsVerdictBox) {
    const std::string body = " #quest q " + kSolutions + "#end #stand (4)#end";
    auto right = input(run, body);
    right->ReadAnswer("THEORYSHOW=hidden&Input=4", true);
    EXPECT_NE(right->Render("#TICKET#", false).find("<br/><div class='tabcontent green'>Верно!</div>"), std::string::npos);

    // A checked ticket refuses a new answer, so the wrong one needs its own ticket.
    auto wrong = input(run, body);
    wrong->ReadAnswer("Input=5", true);
    const std::string page = wrong->Render("#TICKET# #CHECKED#", false);
    // The content block has lost its id, and the break that ended the comment is gone: the true of
    // #CHECKED# follows the closing tags after one blank.
    EXPECT_NE(page.find("<br/><div class=\"tabcontent red\">wrong because</div></div></div></div> true"), std::string::npos);
    EXPECT_NE(page.find("NAME='Input' readonly VALUE='5'"), std::string::npos);
}

TEST_F(TicketRender, TheoryBoxKeepsTheStateThePageReported) {
    auto ticket = input(run, " #quest q <theory><div id=\"theory\" class=\"hidden\">T</div></theory>#end");
    // An empty state counts as reported: it replaces the class hidden from the source, though this
    // request does not check the ticket.
    ticket->ReadAnswer("THEORYSHOW=&Input=", false);
    EXPECT_NE(ticket->Render("#TICKET#", false).find("<div id=\"theory\" class=\"\">T</div>"), std::string::npos);
}

TEST_F(TicketAnswer, ACheckedTicketKeepsItsAnswer) {
    auto ticket = input(run, " #quest q #end #stand (4)#end");
    EXPECT_TRUE(ticket->ReadAnswer("THEORYSHOW=hidden&Input=4", false));
    EXPECT_FALSE(ticket->checked());
    EXPECT_TRUE(ticket->ReadAnswer("THEORYSHOW=hidden&Input=5", true));
    EXPECT_TRUE(ticket->checked());
    // The answer is refused and stays 5, but the theory state of the same request is still taken
    // over.
    EXPECT_FALSE(ticket->ReadAnswer("THEORYSHOW=shown&Input=4", true));
    EXPECT_EQ(ticket->StudentAnswer(), "5");
    EXPECT_EQ(ticket->theoryClass(), "shown");
}

TEST_F(TicketVerdict, ThresholdsOfTheScale) {
    // Both bounds belong to the lower verdict: a score has to exceed 0.99 to be right and 0.01 to
    // be partly right.
    EXPECT_EQ(verdictOf(1.0), eVerdict::Right);
    EXPECT_EQ(verdictOf(0.991), eVerdict::Right);
    EXPECT_EQ(verdictOf(0.99), eVerdict::PartlyRight);
    EXPECT_EQ(verdictOf(0.011), eVerdict::PartlyRight);
    EXPECT_EQ(verdictOf(0.01), eVerdict::Wrong);
    EXPECT_EQ(verdictOf(0.0), eVerdict::Wrong);
}

TEST_F(TicketFont, StaysBetween16And40AndFormulasAndPicturesFollowIt) {
    // A fresh run starts at the minimum of 16, so this changes nothing. Formulas use the font
    // size, pictures 2 less.
    run.FontSmaller();
    EXPECT_EQ(run.fontSize, 16);
    EXPECT_EQ(run.formulaFontSize(), 16);
    EXPECT_EQ(run.pictureFontSize(), 14);
    run.FontBigger();
    EXPECT_EQ(run.formulaFontSize(), 18);
    EXPECT_EQ(run.pictureFontSize(), 16);
    // One step adds 2, so without the limit twenty more from 18 would reach 58.
    for (int i = 0; i < 20; ++i) run.FontBigger();
    EXPECT_EQ(run.fontSize, 40);
    EXPECT_EQ(run.pictureFontSize(), 38);
    EXPECT_EQ(input(run, " #quest q #end")->Render("#FONTSIZE#", false), "40");
}

TEST_F(TicketSource, CarriesTheWeightLine) {
    // The source returns unchanged with its leading blank; a weight goes in front on a line ended
    // by CR LF.
    EXPECT_EQ(input(run, " #quest q #end")->GetSource(), " #quest q #end");
    EXPECT_EQ(input(run, " #quest q #end", 3)->GetSource(), "#weight3\r\n #quest q #end");
}

}  // namespace
