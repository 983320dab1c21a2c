#include "exam/Random.h"

namespace {

std::uint64_t state = 0;

std::int32_t nextRaw() {
    state = state * 0x0000015A00004E35ULL + 1;
    return static_cast<std::int32_t>((state >> 32) & 0x7FFFFFFF);
}

}  // namespace

std::int32_t Random(std::int32_t n) {
    if (n == 0) return 0;
    return nextRaw() % n;
}

void SeedRandom(std::uint32_t seed) {
    // The lower half is stepped once with the 32-bit recurrence; the upper half stays 0.
    state = static_cast<std::uint32_t>(seed * 0x015A4E35U + 1U);
}
