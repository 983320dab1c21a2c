/*
 * Scores essays by the key phrases they contain and checks how the text is limited and shown. Each
 * "#stand" block is one phrase, which may list alternative forms in braces, and "#maxlength"
 * bounds the text that ReadAnswer stores. Phrases are accepted when the ticket is built, but an
 * excessive number of forms is reported only by Check.
 */
#include "errors/AppException.h"
#include "support/TestFixtures.h"
#include "tickets/TicketEssay.h"

#include <gtest/gtest.h>

namespace {

struct TicketEssay : cFreshRunState {};

// Reads and checks in one step, so a ticket can be reused with a new essay each time. The partial
// flag must stay false even for a score between 0 and 1, as the score itself expresses the share.
double scoreOf(cTicketEssay& ticket, const std::string& essay) {
    ticket.ReadAnswer("THEORYSHOW=hidden&Essay=" + essay, false);
    bool partial = false;
    const double score = ticket.Check(&partial);
    EXPECT_FALSE(partial);
    return score;
}

TEST_F(TicketEssay, ScoreIsTheShareOfKeyPhrasesFound) {
    // Three phrases, the second with two forms in braces. Finding one form is enough, and the
    // phrase still counts once, so each is worth a third.
    cTicketEssay ticket(run, " #quest Ohm? #end #maxlength 500 #end #stand Закон Ома #end #stand ({ток,сила тока}) #end"
                        " #stand напряжение #end",
                        0, 0, -1, -1);
    EXPECT_EQ(ticket.maxLength(), 500);
    EXPECT_EQ(ticket.rightAnswers().size(), 3u);
    EXPECT_EQ(ticket.rightAnswerSource(),
              "#stand  Закон Ома #end\r\n#stand  ({ток,сила тока}) #end\r\n#stand  напряжение #end\r\n");
    // The first phrase is found despite the double blank and the capitals, and the second is found
    // as well. The third is absent, hence 2 of 3.
    EXPECT_DOUBLE_EQ(scoreOf(ticket, "закон  ОМА связывает СИЛУ ТОКА"), 2.0 / 3.0);
    EXPECT_EQ(verdictOf(2.0 / 3.0), eVerdict::PartlyRight);
    // The added letter breaks the first phrase, and neither of the others occurs, so nothing is
    // left to count.
    EXPECT_DOUBLE_EQ(scoreOf(ticket, "законы Ома"), 0.0);
    EXPECT_DOUBLE_EQ(scoreOf(ticket, "Закон Ома: ток равен напряжение/сопротивление"), 1.0);
    EXPECT_DOUBLE_EQ(scoreOf(ticket, ""), 0.0);

    // The first form in the braces is empty, so even an empty essay contains the phrase. For the
    // ticket above the same empty essay scores 0.
    cTicketEssay anything(run, " #quest q #end #maxlength 10 #end #stand ({,x}) #end", 0, 0, -1, -1);
    EXPECT_DOUBLE_EQ(scoreOf(anything, ""), 1.0);  // the phrase can be empty text
}

TEST_F(TicketEssay, MissingPartsAreNumberedFailures) {
    const auto failure = [&](const std::string& body) {
        return failureOf<ETicketException>([&] { cTicketEssay(run, body, 0, 0, -1, -1); });
    };
    // The length is required: without it the ticket cannot be built, even though a key phrase is
    // given.
    EXPECT_EQ(failure(" #quest q #end #stand a #end"),
              "(26) Ошибка при генерации текста вопроса<br>(94) Отсутствует определение максимального размера ответа на "
              "вопрос типа эссе");
    EXPECT_EQ(failure(" #quest q #end #maxlength 5 #end"),
              "(26) Ошибка при генерации текста вопроса<br>(95) Не задан верный ответ для вопроса типа 'essay'");
}

TEST_F(TicketEssay, KeyPhrasesTogetherAreBoundLikeOne) {
    // Five phrases of 2^18 forms each: each within the limits, together past the form limit.
    std::string source = " #quest q #end #maxlength 100 #end";
    // 18 groups of two choices give 262144 forms per phrase, and five phrases give 1310720
    // together.
    for (int k = 0; k < 5; ++k) {
        source += " #stand (";
        for (int c = 0; c < 18; ++c) source += "{a,b}";
        source += ") #end";
    }
    // Building the ticket succeeds, because the forms are not counted until the answer is checked.
    cTicketEssay ticket(run, source, 0, 0, -1, -1);
    ticket.ReadAnswer("THEORYSHOW=hidden&Essay=ab", true);
    EXPECT_EQ(failureOf<ETicketException>([&] { ticket.Check(nullptr); }),
              "(64) Невозможно сформировать список правильных ответов Тема #1 Билет #1<br>(63) Ошибка при обработке ответа");
}

TEST_F(TicketEssay, TextIsCutToTheMaximumAndShownInTheTextArea) {
    cTicketEssay ticket(run, " #quest q #end #maxlength 5 #end #stand a #end", 0, 0, -1, -1);
    // The cut to five characters comes before "~amp;" is decoded, so a half sequence stays as
    // plain text. Decoding first would have left an ampersand and an l instead.
    ticket.ReadAnswer("Essay=<b>~amp;long text", true);
    EXPECT_EQ(ticket.studentAnswers()[0], "<b>~a");
    // The answer was read as checked, which is why the text area is expected to be read-only.
    const std::string page = ticket.Render("#TICKET#", false);
    EXPECT_NE(page.find("<textarea NAME='Essay' readonly id='Essay' maxlength='5'"), std::string::npos) << page;
    EXPECT_NE(page.find("onpaste=\"return validateMaxLengthPaste(this);\">&lt;b&gt;~a</textarea>"), std::string::npos);

    // A length that is not a number works as 0, so the whole answer is cut away.
    cTicketEssay none(run, " #quest q #end #maxlength x #end #stand a #end", 0, 0, -1, -1);
    none.ReadAnswer("Essay=abc", false);
    EXPECT_EQ(none.studentAnswers()[0], "");
}

}  // namespace
