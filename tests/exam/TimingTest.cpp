#include "support/ExamSource.h"
#include "support/TestFixtures.h"

#include <gtest/gtest.h>

TEST(Timing, RemainingTimeIsChargedInWholeSecondsTruncatedTowardZero) {
    struct Case {
        std::int32_t limit;
        std::uint32_t elapsedMs;
        std::int32_t left;
    };
    const Case cases[] = {
        {100, 1500, 98}, {100, 0, 100}, {100, 1, 99}, {100, 1000, 99}, {0, 500, 0}, {-3, 2000, -5}, {5, 10000, -5},
    };
    for (const Case& c : cases) EXPECT_EQ(remainingSeconds(c.limit, c.elapsedMs), c.left) << c.limit << " " << c.elapsedMs;
}

TEST(Timing, AnswersReachTheTicketOnScreenWithTheTimeSpentOnIt) {
    cProgramTree tree;
    cManualClock clock;
    sRunState run;
    run.clock = &clock;
    auto exam = loadExam(tree, run, "#zast #name Т #end #end #them #nrand [2] #name Тема #end\r\n" + inputTickets(2, "В"));
    exam->StartTest();
    EXPECT_EQ(exam->timeLimit(), 7200);
    ASSERT_EQ(exam->tickets().size(), 2u);

    clock.advance(40);
    // The page's time field comes first; the browser host never sends "TimeDigits".
    exam->RecordAnswer("TIME=0:10:00&THEORYSHOW=shown&Input=4", true);
    const cTicket& first = *exam->tickets()[0];
    EXPECT_EQ(first.timeSpent(), 40);
    EXPECT_TRUE(first.checked());
    EXPECT_EQ(first.theoryClass(), "shown");
    EXPECT_EQ(exam->timeLimit(), 7199);  // a fraction of a second costs a whole one

    // The time up to a request goes to the ticket that was on screen, not the one asked for next.
    exam->setCurrentTicket(1);
    clock.advance(2500);
    exam->RecordAnswer("THEORYSHOW=hidden&Input=", false);  // no time fields: the answer still arrives
    const cTicket& second = *exam->tickets()[1];
    EXPECT_EQ(second.timeSpent(), 2500);
    EXPECT_EQ(first.timeSpent(), 40);
    EXPECT_EQ(exam->timeLimit(), 7196);  // 2.5 s more cost 3 whole seconds
    EXPECT_EQ(second.theoryClass(), "hidden");
    EXPECT_FALSE(second.checked());

    // A checked ticket keeps its verdict; its time still accumulates.
    exam->setCurrentTicket(0);
    clock.advance(10);
    exam->RecordAnswer("Input=5", false);
    EXPECT_TRUE(first.checked());
    EXPECT_EQ(first.timeSpent(), 50);
    EXPECT_EQ(first.SecondsSpent(), 0);
}
