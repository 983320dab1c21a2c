#pragma once
// Shared pieces of the tests: a fixture that gives each test a fresh program tree and run state, a clock that
// tests set by hand, and the message of the numbered failure an action raises.

#include "platform/Clock.h"
#include "run/RunState.h"
#include "support/ProgramTree.h"

#include <gtest/gtest.h>

#include <string>

struct cFreshRunState : ::testing::Test {
    cProgramTree tree;
    sRunState run{tree.installation()};
};

// A clock that stands still until a test moves it; its calendar time is set apart.
class cManualClock : public cClock {
public:
    std::uint32_t nowMs() override { return now_; }
    void advance(std::uint32_t ms) { now_ += ms; }
    std::int64_t calendarSeconds() override { return calendar_; }
    void setCalendar(std::int64_t seconds) { calendar_ = seconds; }

private:
    std::uint32_t now_ = 0;
    std::int64_t calendar_ = 0;
};

// The message of the `E` that `action` raises; empty if it raises none.
template <class E, class F>
std::string failureOf(F action) {
    try {
        action();
    } catch (const E& e) {
        return e.message();
    }
    return {};
}
