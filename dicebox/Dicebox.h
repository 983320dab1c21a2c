#pragma once
// Dicebox: seeded pseudo-random generators whose sequences are fixed bit for bit, because
// stored bst texts are scrambled with them. One state per loaded library, no locking:
// callers that draw from several threads serialise the calls themselves.

#include <cstdint>

#if defined(DICEBOX_BUILD)
#define DICEBOX_EXPORT __attribute__((visibility("default")))
#else
#define DICEBOX_EXPORT
#endif

extern "C" {

// The short generator: 0 to 32767.
DICEBOX_EXPORT std::int32_t my_rand(void);

// A number below n from the long generator; 0 (and no step) when n is 0. A negative n
// gives a value from 0 to |n| - 1.
DICEBOX_EXPORT std::int32_t my_random(std::int32_t n);

// Seeds from the calendar time in seconds since 1970.
DICEBOX_EXPORT void my_randomize(void);

DICEBOX_EXPORT void my_srand(std::uint32_t seed);

}
