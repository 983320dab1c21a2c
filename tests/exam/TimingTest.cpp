#include "errors/AppException.h"
#include "support/ExamSource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

TEST(Timing, RemainingTimeIsChargedInWholeSecondsTruncatedTowardZero) {
    struct sCase {
        std::int32_t limit;
        std::uint32_t elapsedMs;
        std::int32_t left;
    };
    const sCase cases[] = {
        {100, 1500, 98}, {100, 0, 100}, {100, 1, 99}, {100, 1000, 99}, {0, 500, 0}, {-3, 2000, -5}, {5, 10000, -5},
    };
    for (const sCase& c : cases) EXPECT_EQ(remainingSeconds(c.limit, c.elapsedMs), c.left) << c.limit << " " << c.elapsedMs;
}

TEST(Timing, AnswersReachTheTicketOnScreenWithTheTimeSpentOnIt) {
    cProgramTree tree;
    auto exam = loadExam(tree, "#zast #name Т #end #end #them #nrand [2] #name Тема #end\r\n" + inputTickets(2, "В"));
    exam->StartTest();
    EXPECT_EQ(exam->timeLimit(), 7200);
    ASSERT_EQ(exam->tickets().size(), 2u);

    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    // The page's time field comes first; the browser host never sends "TimeDigits".
    exam->RecordAnswer("TIME=0:10:00&THEORYSHOW=shown&Input=4", true);
    const cTicket& first = *exam->tickets()[0];
    EXPECT_GE(first.timeSpent(), 40);
    EXPECT_TRUE(first.checked());
    EXPECT_EQ(first.theoryClass(), "shown");
    EXPECT_EQ(exam->timeLimit(), 7199);  // a fraction of a second costs a whole one

    // The time up to a request goes to the ticket that was on screen, not the one asked for next.
    exam->setCurrentTicket(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    exam->RecordAnswer("THEORYSHOW=hidden&Input=", false);  // no time fields: the answer still arrives
    const cTicket& second = *exam->tickets()[1];
    EXPECT_GE(second.timeSpent(), 20);
    EXPECT_LT(first.timeSpent(), 40 + 20 + 1000);
    EXPECT_EQ(second.theoryClass(), "hidden");
    EXPECT_FALSE(second.checked());

    // A checked ticket keeps its verdict; its time still accumulates.
    exam->setCurrentTicket(0);
    const std::int64_t before = first.timeSpent();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    exam->RecordAnswer("Input=5", false);
    EXPECT_TRUE(first.checked());
    EXPECT_GE(first.timeSpent(), before + 10);
}
