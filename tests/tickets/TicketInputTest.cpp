// The one-line answer kinds: text input against a standard and numeric input within a
// tolerance.
#include "errors/AppException.h"
#include "support/TestFixtures.h"
#include "tickets/TicketInput.h"
#include "tickets/TicketNumInput.h"

#include <gtest/gtest.h>

#include <clocale>
#include <memory>

namespace {

struct TicketInput : cFreshRunState {};
struct TicketNumInput : cFreshRunState {};

// Takes the base class so that both answer kinds can share it. The flag starts as true and must
// come back false, which proves that Check clears it: a one-line answer is never partly right
// here.
double scoreOf(cTicket& ticket, const std::string& answer) {
    ticket.ReadAnswer("THEORYSHOW=hidden&Input=" + answer, false);
    bool partial = true;
    const double score = ticket.Check(&partial);
    EXPECT_FALSE(partial);
    return score;
}

TEST_F(TicketInput, StandardIsDecodedAndAnswersAreComparedWithoutBlanksAndCase) {
    // The standard is decoded when the ticket is built: "&#x0023;" becomes the number sign and
    // "&lt;" an angle bracket. The blank after "#stand" is kept in the stored text, which does no
    // harm because blanks are ignored in the comparison.
    cTicketInput ticket(run, " #quest Столица? #end #stand &#x0023;Москва&lt;1&gt; #end", 0, 0, -1, -1);
    EXPECT_EQ(ticket.rightAnswers(), std::vector<std::string>{" #Москва<1>"});
    EXPECT_EQ(ticket.rightAnswerSource(), "#stand  #Москва<1> #end");
    // The answer matches although it has blanks inside the word, capitals and encoded brackets, so
    // it is decoded as well before it is compared.
    EXPECT_EQ(scoreOf(ticket, " #МОСК ВА&lt;1&gt;"), 1.0);
    EXPECT_EQ(scoreOf(ticket, "Москва"), 0.0);
    EXPECT_EQ(scoreOf(ticket, ""), 0.0);
}

TEST_F(TicketInput, AnswerIsCutTo256CharactersAndShownReadOnlyOnceChecked) {
    // The standard has exactly 256 letters. An answer of 300 can match it only if the surplus is
    // cut off before the comparison.
    cTicketInput ticket(run, " #quest q #end #stand " + std::string(256, 'a') + " #end", 0, 0, -1, -1);
    EXPECT_EQ(scoreOf(ticket, std::string(300, 'a')), 1.0);
    EXPECT_EQ(ticket.studentAnswers()[0].size(), 256u);

    cTicketInput typed(run, " #quest q #end #stand (a&b) #end", 0, 0, -1, -1);
    // "~amp;" stands for an ampersand in a request, where a plain one would separate two fields.
    typed.ReadAnswer("THEORYSHOW=hidden&Input=a~amp;b 'x'", true);
    EXPECT_EQ(typed.studentAnswers()[0], "a&b 'x'");
    const std::string page = typed.Render("#TICKET#", false);
    // Apostrophes are written as entities because the value stands between apostrophes, and a
    // plain one would end it early.
    EXPECT_NE(page.find("<INPUT TYPE='TEXT' NAME='Input' readonly VALUE='a&b &#39;x&#39;'"), std::string::npos) << page;
}

TEST_F(TicketInput, BrokenStandardFailsTheCheckWithTheTicketsPlace) {
    // 21 groups of two choices make 2097152 forms, more than the expansion accepts.
    std::string tooMany = "(";
    for (int i = 0; i < 21; ++i) tooMany += "{a,b}";
    // The first two numbers are the topic and the ticket counted from 0, and the message counts
    // from 1: 2 and 6 appear as 3 and 7.
    cTicketInput ticket(run, " #quest q #end #stand " + tooMany + ") #end", 2, 6, -1, -1);
    ticket.ReadAnswer("Input=a", false);
    const std::string expected =
        "(64) Невозможно сформировать список правильных ответов Тема #3 Билет #7<br>(63) Ошибка при обработке ответа";
    EXPECT_EQ(failureOf<ETicketException>([&] { ticket.Check(nullptr); }), expected);
    // The expansion is not tried again, and the next check fails the same way.
    ticket.ReadAnswer("Input=b", false);
    // Reading a new answer does not clear the failure, so the caller gets the same message and not
    // a score.
    EXPECT_EQ(failureOf<ETicketException>([&] { ticket.Check(nullptr); }), expected);
}

TEST_F(TicketInput, ExpandedStandardServesEveryLaterAnswer) {
    // The two groups expand to four accepted answers: x1, x2, y1 and y2.
    cTicketInput ticket(run, " #quest q #end #stand ({x,y}{1,2}) #end", 0, 0, -1, -1);
    // The right answer at the end follows a wrong and an empty one, which shows that earlier
    // checks leave the accepted forms intact.
    const std::pair<const char*, double> answers[] = {{"x1", 1.0}, {"Y 2", 1.0}, {"x3", 0.0}, {"", 0.0}, {"y1", 1.0}};
    for (const auto& [answer, score] : answers) EXPECT_DOUBLE_EQ(scoreOf(ticket, answer), score) << answer;
}

TEST_F(TicketNumInput, AnswerIsRightWithinTheRelativeTolerance) {
    struct Case {
        const char* block;
        const char* answer;
        double score;
    };
    // The second bracket is the tolerance as a share of the value, 0.05 if left out: 100 accepts
    // 95 to 105. For -3 with 0.1 the margin is 0.3, so -3.3 is still right and -3.31 is not.
    // Around 0 the margin is 0. Text without a number reads as 0, but an empty answer is wrong
    // even then.
    const Case cases[] = {
        {"[100]", "95", 1},        {"[100]", "105", 1},     {"[100]", "94.9", 0},   {"[2,5] [0]", "2,5", 1},
        {"[2,5] [0]", "2.5", 1},   {"[2,5] [0]", "2.50", 1}, {"[2,5] [0]", "2.51", 0}, {"[0]", "0", 1},
        {"[0]", "0.0", 1},         {"[0]", "abc", 1},       {"[0]", "", 0},         {"[0]", "0.1", 0},
        {"[-3] [0.1]", "-3.3", 1}, {"[-3] [0.1]", "-3.31", 0}, {"[12.5] [0]", "12,5,7", 1}, {"[1]", "nan", 0},
        {"[1]", "inf", 0},
    };
    for (const Case& c : cases) {
        cTicketNumInput ticket(run, std::string(" #quest q #end #number ") + c.block + " #end", 0, 0, -1, -1);
        EXPECT_EQ(scoreOf(ticket, c.answer), c.score) << c.block << " " << c.answer;
    }
    cTicketNumInput none(run, " #quest q #end", 0, 0, -1, -1);
    EXPECT_EQ(scoreOf(none, "0"), 1.0);  // without a number block the right value is 0
}

TEST_F(TicketNumInput, CommaBecomesAPointInTheStoredAnswerWhateverTheLocale) {
    // A decimal-comma locale must not change how numbers are read.
    const char* const previous = std::setlocale(LC_NUMERIC, nullptr);
    // The text is copied because the pointer from setlocale may change its contents with the next
    // call.
    const std::string saved = previous ? previous : "C";
    // Where this locale is not installed the call returns null and changes nothing, so the checks
    // below then run under the old locale.
    std::setlocale(LC_NUMERIC, "ru_RU.UTF-8");
    cTicketNumInput ticket(run, " #quest q #end #number [2.5] [0] #end", 0, 0, -1, -1);
    // The stored standard is the block as written, brackets included, not the number read from it.
    EXPECT_EQ(ticket.rightAnswers()[0], " [2.5] [0]");
    EXPECT_EQ(ticket.rightAnswerSource(), "#number  [2.5] [0] #end");
    EXPECT_EQ(scoreOf(ticket, "2,5"), 1.0);
    EXPECT_EQ(ticket.StudentAnswer(), "2.5");
    // The locale belongs to the whole process, so it is restored before other tests run. A failing
    // EXPECT does not leave the function, so this line is still reached.
    std::setlocale(LC_NUMERIC, saved.c_str());
    // Leading blanks are skipped, the exponent is read and the letters after it are ignored:
    // 1.25e1 is 12.5.
    EXPECT_EQ(TextToDouble("  1.25e1xyz"), 12.5);

    // A numeric answer is cut at 64 characters, not at 256 as a text answer is.
    cTicketNumInput cut(run, " #quest q #end #number [1] #end", 0, 0, -1, -1);
    cut.ReadAnswer("Input=" + std::string(70, '1'), false);
    EXPECT_EQ(cut.studentAnswers()[0], std::string(64, '1'));
    EXPECT_NE(cut.Render("#TICKET#", false).find("NAME='Input' VALUE=\"" + std::string(64, '1') + "\""),
              std::string::npos);
}

}  // namespace
