// The ticket page as a run builds it: the delivered template, the exam's fields, the
// ticket's part and the ticket selector.
#include "errors/AppException.h"
#include "support/ExamSource.h"
#include "support/PageInputs.h"
#include "support/TestFixtures.h"

#include <gtest/gtest.h>

#include "text/Parser.h"
#include "text/TextHelpers.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>

namespace {

const std::string kHead =
    "#zast #vuz Университет #end #name Зачёт #end #end\r\n#them #nrand [3] #name Единицы #end\r\n";

// The exam is a member, so it is built after the base has set up the tree and run state and
// destroyed before them. Each test gets its own, loaded but not yet drawn.
struct TicketPage : cFreshRunState {
    std::unique_ptr<cExam> exam = loadExam(tree, run, kHead + inputTickets(3, "Вопрос "));
};

TEST_F(TicketPage, FirstPageStartsTheTestAndFillsEveryField) {
    // There is no BuildTest call before this one: the first request for a page draws the test. The
    // argument counts from 0, so 1 appears to the student as question 2 of 3.
    const std::string page = exam->TicketHtml(1);
    EXPECT_EQ(exam->tickets().size(), 3u);
    EXPECT_EQ(exam->currentTicket(), 1);
    // No field of the template is left, and the page is whole.
    EXPECT_FALSE(std::regex_search(page, std::regex("#[A-Z0-9]+#"))) << page;
    EXPECT_NE(page.find("</html>"), std::string::npos);
    // The clock shows the 7200 seconds of the default limit. A ticket that is not a choice still
    // fills the choice variables, with a placeholder id and a count of 0, so the page script stays
    // valid.
    for (const char* part : {"var current = 1, checked = false, answerResult = 0;",
                             "Вопрос 2 из 3", "Тема:  Единицы", "value=\"02:00:00\"", "Абитуриент: ",
                             "<option value=1>1</option><option value=2 selected=\"selected\">2</option>"
                             "<option value=3>3</option>",
                             "font-size:16px", "<p class=\"institution\"> Университет</p>",
                             "var choiceIds = \"'C1'\"", "var choiceCount = 0;", "file:///"})
        EXPECT_NE(page.find(part), std::string::npos) << part;
    // Indexed by place in the drawn test, not in the source, because the draw is random.
    const cTicket& shown = *exam->tickets()[1];
    EXPECT_NE(page.find(shown.plainQuestionHtml() + "<P align='left'>Ввод ответа: <INPUT TYPE='TEXT' NAME='Input'"),
              std::string::npos);
}

// The selector lists every ticket in order and marks the one on screen alone, on either
// side of the change from one digit to two.
TEST_F(TicketPage, SelectorMarksTheFirstAMiddleAndTheLastTicket) {
    auto twelve = loadExam(tree, run, "#zast #name Зачёт #end #end\r\n#them #nrand [12] #name Т #end\r\n" + inputTickets(12, "В "), "twelve.txt");
    // Indexes from 0, so these are tickets 1, 9, 10 and 12.
    for (const int shown : {0, 8, 9, 11}) {
        std::string expected;
        for (int n = 1; n <= 12; ++n)
            expected += "<option value=" + std::to_string(n) + (n == shown + 1 ? " selected=\"selected\">" : ">") +
                        std::to_string(n) + "</option>";
        const std::string page = twelve->TicketHtml(shown);
        // The enclosing ">" and "</select>" make the match cover the whole list, so a missing or
        // additional option fails it.
        EXPECT_NE(page.find(">" + expected + "</select>"), std::string::npos) << shown;
        EXPECT_EQ(CountOf(page, "selected=\"selected\""), 1u) << shown;
    }
}

TEST_F(TicketPage, TicketNumberIsClampedToTheTest) {
    // The test has three tickets, so -5 becomes 0 and 99 becomes 2.
    exam->TicketHtml(-5);
    EXPECT_EQ(exam->currentTicket(), 0);
    exam->TicketHtml(99);
    EXPECT_EQ(exam->currentTicket(), 2);
}

TEST_F(TicketPage, CheckedAnswerShowsItsVerdictOnTheNextPage) {
    // Has to come first: it draws the test, so that tickets()[0] exists, and puts that ticket on
    // screen to receive the answer.
    exam->TicketHtml(0);
    const std::int32_t k = exam->tickets()[0]->ticketIndex() + 1;  // its standard is "(k)"
    // The second argument asks for the answer to be checked, as the dispatcher does for button 11.
    // The verdict appears when the page is built again, and the input field is then read-only.
    exam->RecordAnswer("TIME=7199&THEORYSHOW=hidden&Input=" + std::to_string(k), true);
    const std::string page = exam->TicketHtml(0);
    EXPECT_NE(page.find("checked = true"), std::string::npos);
    EXPECT_NE(page.find("<div class='tabcontent green'>Верно!</div>"), std::string::npos);
    EXPECT_NE(page.find("NAME='Input' readonly VALUE="), std::string::npos);
}

TEST_F(TicketPage, MissingTemplateAndTicketFailuresAreNumbered) {
    std::filesystem::remove(tree.path("HtmlTemplates/Ticket.vxt"));
    EXPECT_NE(failureOf<EExamException>([&] { exam->TicketHtml(0); }).find("(9) Ошибка при чтении шаблона формы билета<br>(3) Файл: "),
              std::string::npos);

    // The template has to be back in place, or the second half would stop at message 9 again.
    std::filesystem::copy_file(VARNIX_TREE_DIR "HtmlTemplates/Ticket.vxt", tree.path("HtmlTemplates/Ticket.vxt"));
    // Each {a,b} is a choice of two, so 21 of them stand for 2^21 = 2097152 right answers.
    std::string hostile = "(";
    for (int i = 0; i < 21; ++i) hostile += "{a,b}";
    auto broken = loadExam(tree, run, "#zast #name Зачёт #end #end\r\n#them #nrand [1] #name Т #end\r\n#num 1 #{#input #quest q #end #stand " + hostile + ") #end #}\r\n", "b.txt");
    // An unchecked ticket does not need the list of right answers, so its page is still built.
    EXPECT_NO_THROW(broken->TicketHtml(0));
    // Recording the answer raises nothing; the failure comes with the next page, which has to show
    // the verdict.
    broken->RecordAnswer("THEORYSHOW=hidden&Input=a", true);
    EXPECT_NE(failureOf<EExamException>([&] { broken->TicketHtml(0); })
                  .find("(41) Ошибка при генерации билета<br>(64) Невозможно сформировать список правильных ответов "
                        "Тема #1 Билет #1<br>(63) Ошибка при обработке ответа"),
              std::string::npos);
}

TEST_F(TicketPage, ChoicePageHandsTheHiddenFieldLast) {
    // In #6s and #5n the number is the length of the option's text: 6 for the first city, 5 for
    // the second with its question mark. The letter tells a right option, s, from a wrong one, n.
    auto choice = loadExam(tree, run,
                           "#zast #name Зачёт #end #end\r\n#them #nrand [1] #name Т #end\r\n"
                           "#num 1 #{#choice #show ColorRect(1,2,3) #quest Столица: #6sМосква или #5nКиев? #end #}\r\n",
                           "c.txt");
    const std::string page = choice->TicketHtml(0);
    // The value has one mark per option, and both start as n because nothing is selected yet.
    const std::size_t field = page.find("<INPUT TYPE=HIDDEN NAME='Choice' VALUE='nn'>");
    ASSERT_NE(field, std::string::npos);
    // The marks must be the last field of the request: no input element follows.
    EXPECT_FALSE(std::regex_search(page.substr(field + 1), std::regex("<input", std::regex::icase)));
    for (const char* part : {"var choiceIds = \"'Choice0','Choice1'\"", "var choiceMarks = \"'n','n'\"",
                             "var choiceCount = 2;", "var style = 0; style=0;", "InitChoice();"})
        EXPECT_NE(page.find(part), std::string::npos) << part;
}

}  // namespace

namespace {

// What the request dispatcher does with a ticket request: the button, the next ticket and
// the answer part, which goes to the ticket on screen.
void dispatchTicketRequest(cExam& exam, const std::string& request) {
    cParser parser(request);
    std::string skipped, button, ticket, answer;
    // Skips whatever precedes the button. The last argument is false so that "BUTTON=" stays in
    // the text for the next call to start from; the later calls pass true to move past the "&" as
    // well.
    parser.ReadBlock("", "BUTTON=", skipped, false);
    parser.ReadBlock("BUTTON=", "&", button, true);
    parser.ReadBlock("TICKETNUM=", "&", ticket, true);
    // With both markers empty this takes all that is left, so the button and the ticket number
    // have to be read before it.
    parser.ReadBlock("", "", answer, true);
    exam.RecordAnswer(answer, button == "11");
}

}  // namespace

// Sends each kind of ticket through the full circle: build the page, collect its inputs, fill them
// in, send the request, then check the score and the page with the verdict.
TEST_F(TicketPage, RequestsBuiltFromThePageReachEveryKind) {
    auto kinds = loadExam(
        tree, run,
        "#zast #name Зачёт #end #end\r\n#them #nrand [6] #name Все виды #end\r\n"
        "#num 1 #{#input #quest Город? #end #stand ({Москва,Moscow}) #end #}\r\n"
        "#num 2 #{#numinput #quest Число? #end #number [2,5] #end #}\r\n"
        "#num 3 #{#choice #show ColorRect(1,1,1) #quest #5sПариж или #3nРим? #end #}\r\n"
        "#num 4 #{#menu #size 3 #quest Ввод: #end #vars клавиатура #end #varn монитор #end #vars мышь #end #}\r\n"
        "#num 5 #{#varinput #size 2 #quest a = #3___ , b = #3___ #end #stand 1 #end #stand ({2,два}) #end #}\r\n"
        "#num 6 #{#essay #quest Закон? #end #maxlength 200 #end #stand (закон ома) #end #stand ток #end #}\r\n",
        "kinds.txt");
    kinds->TicketHtml(0);
    for (std::int32_t n = 0; n < 6; ++n) {
        // Besides giving the inputs, this call puts ticket n on screen, and the answer goes to
        // that ticket.
        const std::string page = kinds->TicketHtml(n);
        const cTicket& ticket = *kinds->tickets()[static_cast<std::size_t>(n)];
        std::map<std::string, std::string> typed = {{"BUTTON", "11"}, {"TICKETNUM", std::to_string(n)}};
        std::set<std::string> ticked;
        // All six tickets are drawn but in random order, so the answer is chosen by the ticket's
        // kind and not by n.
        switch (ticket.kind()) {
        // Blanks around the word and lower-case letters must still match the first alternative.
        case eTicketKind::Input: typed["Input"] = " москва "; break;
        case eTicketKind::NumInput: typed["Input"] = "2,5"; break;
        // One mark per option in page order: the first is right, the second is not.
        case eTicketKind::Choice: typed["Choice"] = "sn"; break;
        case eTicketKind::Menu:
            // The right options are read from the ticket itself; those whose entry begins with s
            // are ticked, and the box names count from 0.
            for (std::size_t i = 0; i < 3; ++i)
                if (ticket.rightAnswers()[i][0] == 's') ticked.insert("bmenu" + std::to_string(i));
            break;
        // The second blank accepts either spelling from its braces.
        case eTicketKind::VarInput: typed["Input0"] = "1"; typed["Input1"] = "два"; break;
        // The text has to contain both standards, one of them in different letter case.
        case eTicketKind::Essay: typed["Essay"] = "Закон Ома: ток пропорционален напряжению ~amp; обратно"; break;
        }
        dispatchTicketRequest(*kinds, buildRequest(pageInputs(page, typed, ticked)));
        cTicket& answered = *kinds->tickets()[static_cast<std::size_t>(n)];
        EXPECT_TRUE(answered.checked()) << n;
        // A full score of 1.0 shows that the answer survived the way through page, request and
        // parser unchanged in meaning.
        EXPECT_EQ(answered.Check(nullptr), 1.0) << "ticket " << n << ": " << answered.StudentAnswer();
        EXPECT_NE(kinds->TicketHtml(n).find("Верно!"), std::string::npos) << n;
    }
}
