#pragma once
// cControlSum: the checksum of a container's stored text, a list of block sums. The text is
// cut into about ten equal blocks (at most 32000 bytes each) and the bytes of each block are
// added up as signed 8-bit values, with 32-bit wrap-around.

#include <cstdint>
#include <string>
#include <vector>

class cControlSum {
public:
    cControlSum() = default;
    // Texts shorter than 10 bytes have no block size and give the empty checksum.
    explicit cControlSum(const std::string& text);
    cControlSum(std::int32_t blockSize, std::vector<std::int32_t> sums)
        : blockSize_(blockSize), sums_(std::move(sums)) {}

    std::int32_t blockSize() const { return blockSize_; }
    const std::vector<std::int32_t>& sums() const { return sums_; }

    // "count,block size,sum,sum,..." in signed decimal.
    std::string toText() const;

    // Appends count, block size and the sums as 32-bit little-endian words.
    void appendTo(std::string& bytes) const;

private:
    std::int32_t blockSize_ = 0;
    std::vector<std::int32_t> sums_;
};

// Equal when the lists of sums are; an empty computed checksum never matches. Block sizes
// are not compared.
bool sameSums(const cControlSum& stored, const cControlSum& computed);
