#include "support/ExamSource.h"
#include "support/TestFixtures.h"

#include <gtest/gtest.h>

namespace {

// A started test of `tickets` input tickets, all drawn, on a clock the test moves.
struct Timing : cFreshRunState {
    cManualClock clock;
    Timing() { run.clock = &clock; }
    std::unique_ptr<cExam> started(int tickets) {
        auto exam = loadExam(tree, run, "#zast #name Т #end #end #them #nrand [" + std::to_string(tickets) +
                                            "] #name Тема #end\r\n" + inputTickets(tickets, "В"));
        exam->StartTest();
        return exam;
    }
};

}  // namespace

TEST_F(Timing, TimeIsChargedAsSpentWithoutRoundingAddingUp) {
    auto exam = started(1);
    // Twenty requests of 1.5 s: 30 s in all, not twenty whole seconds rounded up.
    for (int i = 0; i < 20; ++i) {
        clock.advance(1500);
        exam->RecordAnswer("Input=", false);
    }
    EXPECT_EQ(exam->timeLimit(), 7170);
    clock.advance(7170 * 1000 + 400);  // 0.4 s past the end: 0 whole seconds, then -1 a second later
    exam->RecordAnswer("Input=", false);
    EXPECT_EQ(exam->timeLimit(), 0);
    clock.advance(1000);
    exam->RecordAnswer("Input=", false);
    EXPECT_EQ(exam->timeLimit(), -1);
}

TEST_F(Timing, AnswersReachTheTicketOnScreenWithTheTimeSpentOnIt) {
    auto exam = started(2);
    EXPECT_EQ(exam->timeLimit(), 7200);
    ASSERT_EQ(exam->tickets().size(), 2u);

    clock.advance(40);
    // The page's time field comes first; the browser host never sends "TimeDigits".
    exam->RecordAnswer("TIME=0:10:00&THEORYSHOW=shown&Input=4", true);
    const cTicket& first = *exam->tickets()[0];
    EXPECT_EQ(first.timeSpent(), 40);
    EXPECT_TRUE(first.checked());
    EXPECT_EQ(first.theoryClass(), "shown");
    EXPECT_EQ(exam->timeLimit(), 7199);  // 7199.96 s left, shown as whole seconds

    // The time up to a request goes to the ticket that was on screen, not the one asked for next.
    exam->setCurrentTicket(1);
    clock.advance(2500);
    exam->RecordAnswer("THEORYSHOW=hidden&Input=", false);  // no time fields: the answer still arrives
    const cTicket& second = *exam->tickets()[1];
    EXPECT_EQ(second.timeSpent(), 2500);
    EXPECT_EQ(first.timeSpent(), 40);
    EXPECT_EQ(exam->timeLimit(), 7197);  // 2.54 s spent in all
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
