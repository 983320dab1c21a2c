#pragma once
// Shared pieces of the tests: a fixture that starts and ends each test with the start-up
// run state, and the message of the numbered failure an action raises.

#include "exam/RunState.h"

#include <gtest/gtest.h>

#include <string>

struct cFreshRunState : ::testing::Test {
    void SetUp() override { runState() = {}; }
    void TearDown() override { runState() = {}; }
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
