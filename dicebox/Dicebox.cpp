#include "dicebox/Dicebox.h"

#include <ctime>

namespace {

// Low half 1, high half 0 at load: a fresh library behaves as after my_srand(1).
std::uint64_t state = 1;

std::uint32_t lowHalf() { return static_cast<std::uint32_t>(state); }

}  // namespace

extern "C" {

std::int32_t my_rand(void) {
    std::uint32_t low = lowHalf() * 22695477U + 1U;
    state = (state & 0xFFFFFFFF00000000ULL) | low;
    return static_cast<std::int32_t>((low >> 16) & 0x7FFF);
}

std::int32_t my_random(std::int32_t n) {
    if (n == 0) return 0;
    state = state * 0x0000015A00004E35ULL + 1;
    auto value = static_cast<std::int32_t>((state >> 32) & 0x7FFFFFFF);
    return value % n;  // value is never negative, so the remainder lies in 0 .. |n| - 1
}

void my_randomize(void) { my_srand(static_cast<std::uint32_t>(std::time(nullptr))); }

void my_srand(std::uint32_t seed) { state = seed; }

}
