#pragma once
// The program's own random generator: one process-wide 64-bit linear congruential state,
// shared by the test draw, the filler of written containers and the bst byte stream.

#include <cstdint>

// 0 when n is 0, else the next raw value (0 to 2147483647) modulo n.
std::int32_t Random(std::int32_t n);

void SeedRandom(std::uint32_t seed);
