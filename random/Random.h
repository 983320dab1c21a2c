#pragma once
// The program's random generator: a 64-bit linear congruential recurrence. The run state
// holds the instance that draws the tests and shuffles menu variants; the container writer
// and the bst byte stream run the same recurrence on instances of their own, so that reading
// or writing a file never changes the sequence the next draw continues with.

#include <cstdint>

class cRandomGenerator {
public:
    // The state's lower half becomes `seed` stepped once with the 32-bit recurrence.
    void seed(std::uint32_t seed);
    // 0 when n is 0, else the next raw value (0 to 2147483647) modulo n.
    std::int32_t next(std::int32_t n);

private:
    std::uint64_t state_ = 0;
};
