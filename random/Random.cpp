/*
 * Advances a 64-bit linear congruential state and draws from its upper half; an n of 0 leaves the
 * state unadvanced.
 */
#include "random/Random.h"

void cRandomGenerator::seed(std::uint32_t seed) { state_ = static_cast<std::uint32_t>(seed * 0x015A4E35U + 1U); }

std::int32_t cRandomGenerator::next(std::int32_t n) {
    if (n == 0) return 0;
    state_ = state_ * 0x0000015A00004E35ULL + 1;
    return static_cast<std::int32_t>((state_ >> 32) & 0x7FFFFFFF) % n;
}
