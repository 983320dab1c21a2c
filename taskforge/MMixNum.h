#pragma once
// MMixNum: a shuffled run of consecutive integers handed out one by one; drawing k items
// from a pool is k calls of Next() on one run, so the items are distinct.

#include "taskforge/GRandom.h"

#include <cstdint>
#include <vector>

class MMixNum {
public:
    // The run base, base + 1, ..., base + count - 1, shuffled once.
    MMixNum(GRandom& random, std::int32_t count, std::int32_t base);

    // Back to the first value, then count exchanges of two positions drawn with lrand.
    void Shuffle();

    // The next value of the run; -1 once all have been handed out.
    std::int32_t Next();

private:
    GRandom& random_;
    std::vector<std::int32_t> values_;
    std::int32_t position_ = 0;
    std::int32_t low_ = 0;   // positions the shuffle touches: low_ to high_ - 1
    std::int32_t high_;
};
