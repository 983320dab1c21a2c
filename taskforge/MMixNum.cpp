/*
 * Fills a run of consecutive integers, mixes it by random exchanges and then walks it with a
 * cursor; exchanges only move values, so none is lost or repeated.
 */
#include "taskforge/MMixNum.h"

#include <utility>

MMixNum::MMixNum(GRandom& random, std::int32_t count, std::int32_t base) : random_(random), high_(count) {
    values_.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) values_.push_back(base + i);
    Shuffle();
}

void MMixNum::Shuffle() {
    position_ = 0;
    // Below needs a positive argument, hence the separate case for an empty range. Eight values
    // take sixteen draws.
    auto position = [&] { return high_ == low_ ? low_ : low_ + random_.Below(high_ - low_); };
    for (std::size_t exchange = 0; exchange < values_.size(); ++exchange) {
        const std::int32_t p = position();
        const std::int32_t q = position();
        std::swap(values_[static_cast<std::size_t>(p)], values_[static_cast<std::size_t>(q)]);
    }
}

std::int32_t MMixNum::Next() {
    if (position_ >= static_cast<std::int32_t>(values_.size())) return -1;
    return values_[static_cast<std::size_t>(position_++)];
}
