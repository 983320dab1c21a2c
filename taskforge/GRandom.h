#pragma once
// GRandom: the generator's own random source, the 64-bit linear congruential state of the
// random library with its long and short steps, seeded from the calendar clock. Seeding
// differs from the random library: low half := seed, high half := 0, then one short step.

#include <cstdint>
#include <functional>

class GRandom {
public:
    // Calendar time in seconds since 1970.
    using tClock = std::function<std::uint32_t()>;

    // `clock` is what SeedFromClock reads; the library passes the system clock.
    explicit GRandom(tClock clock);

    void Seed(std::uint32_t seed);
    // Seeds with the clock's current second, so exams generated within one second agree.
    void SeedFromClock();

    // One long step: 0 to 2^31 - 1 (lrand).
    std::int32_t Long();
    // lrand mod n; n > 0.
    std::int32_t Below(std::int32_t n);

private:
    void ShortStep();

    tClock clock_;
    std::uint64_t state_ = 1;
};
