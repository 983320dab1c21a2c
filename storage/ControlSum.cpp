/*
 * Computes the block sums from a text and writes them out as text or as container words; the
 * comparison recomputes nothing, so both sides must already hold their sums.
 */
#include "storage/ControlSum.h"

#include "storage/LittleEndian.h"

#include <algorithm>

cControlSum::cControlSum(const std::string& text) {
    const std::size_t n = text.size();
    // A text of 105 bytes gets blocks of 10 and so 11 sums, the last over 5 bytes; one of 19 bytes
    // gets blocks of 1 and 19 sums. The cap applies from 320000 bytes on.
    blockSize_ = static_cast<std::int32_t>(std::min<std::size_t>(n / 10, 32000));
    if (blockSize_ == 0) return;
    const auto* bytes = reinterpret_cast<const signed char*>(text.data());
    const std::size_t block = static_cast<std::size_t>(blockSize_);
    sums_.reserve(n / block + 1);
    for (std::size_t from = 0; from < n; from += block) {
        const std::size_t to = std::min(n, from + block);
        std::uint32_t sum = 0;  // unsigned, so that overflow wraps as the stored sums do
        // The cast extends the sign: a byte 0xFF adds 0xFFFFFFFF, which is -1 after wrapping.
        for (std::size_t i = from; i < to; ++i) sum += static_cast<std::uint32_t>(bytes[i]);
        sums_.push_back(static_cast<std::int32_t>(sum));
    }
}

std::string cControlSum::toText() const {
    std::string text = std::to_string(sums_.size());
    text += ',';
    text += std::to_string(blockSize_);
    for (std::int32_t sum : sums_) {
        text += ',';
        text += std::to_string(sum);
    }
    return text;
}

void cControlSum::appendTo(std::string& bytes) const {
    appendWord(bytes, static_cast<std::uint32_t>(sums_.size()));
    appendWord(bytes, static_cast<std::uint32_t>(blockSize_));
    for (std::int32_t sum : sums_) appendWord(bytes, static_cast<std::uint32_t>(sum));
}

bool sameSums(const cControlSum& stored, const cControlSum& computed) {
    return !computed.sums().empty() && stored.sums() == computed.sums();
}
