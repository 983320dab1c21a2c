/*
 * Advances one 64-bit state, by a long step for each draw and a short step on seeding, so equal
 * seeds repeat the same draws.
 */
#include "taskforge/GRandom.h"

#include <cassert>
#include <utility>

GRandom::GRandom(tClock clock) : clock_(std::move(clock)) {}

void GRandom::Seed(std::uint32_t seed) {
    state_ = seed;
    ShortStep();
}

void GRandom::SeedFromClock() { Seed(clock_()); }

std::int32_t GRandom::Long() {
    // Seed(0) leaves the state at 1, so the first long step returns 0x15A, which is 346.
    state_ = state_ * 0x0000015A00004E35ULL + 1;
    return static_cast<std::int32_t>((state_ >> 32) & 0x7FFFFFFF);
}

std::int32_t GRandom::Below(std::int32_t n) {
    assert(n > 0);
    return Long() % n;
}

void GRandom::ShortStep() {
    const std::uint32_t low = static_cast<std::uint32_t>(state_) * 22695477U + 1U;
    state_ = (state_ & 0xFFFFFFFF00000000ULL) | low;
}
