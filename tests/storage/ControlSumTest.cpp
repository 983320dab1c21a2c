/*
 * Checks the checksum kept in containers. A text is cut into blocks of a tenth of its length, at
 * most 32000 bytes, and the signed bytes of each block are added up. The sums alone decide a
 * comparison.
 */
#include "storage/ControlSum.h"

#include <gtest/gtest.h>

TEST(ControlSum, BlocksAndSums) {
    struct Case {
        std::string text;
        std::int32_t blockSize;
        std::vector<std::int32_t> sums;
    };
    std::string alphabet25 = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    std::vector<std::int32_t> pairs;
    // 25 / 10 gives blocks of 2: the first sum is 65 + 66 = 131, the last is 'Y' alone, 89.
    for (std::size_t i = 0; i < 25; i += 2)
        pairs.push_back(alphabet25[i] + (i + 1 < 25 ? alphabet25[i + 1] : 0));
    const Case cases[] = {
        {alphabet25, 2, pairs},                                        // 13 blocks, the last of 1 byte
        {std::string(100, 'A'), 10, std::vector<std::int32_t>(10, 650)},
        {std::string(10, '\xE0'), 1, std::vector<std::int32_t>(10, -32)},  // bytes count as signed
    };
    for (const Case& c : cases) {
        cControlSum sum(c.text);
        EXPECT_EQ(sum.blockSize(), c.blockSize);
        EXPECT_EQ(sum.sums(), c.sums);
    }
}

TEST(ControlSum, BlockSizeIsCappedAt32000) {
    // Ten full blocks leave 9 bytes for an eleventh.
    EXPECT_EQ(cControlSum(std::string(320009, 'x')).sums().size(), 11u);
    cControlSum big(std::string(1000001, 'x'));
    EXPECT_EQ(big.blockSize(), 32000);
    EXPECT_EQ(big.sums().size(), 32u);
    EXPECT_EQ(big.sums().back(), 'x' * (1000001 - 31 * 32000));
}

TEST(ControlSum, TextsShorterThanTenBytesHaveNoChecksumAndNeverMatch) {
    cControlSum empty(std::string("123456789"));
    EXPECT_EQ(empty.blockSize(), 0);
    EXPECT_TRUE(empty.sums().empty());
    // Two empty lists are equal, yet they must not count as a match.
    EXPECT_FALSE(sameSums(empty, empty));
}

TEST(ControlSum, ComparisonLooksAtTheSumsOnly) {
    std::string text = "The quick brown fox jumps";
    std::string swapped = text;
    std::swap(swapped[0], swapped[1]);  // both bytes lie in the first block
    EXPECT_TRUE(sameSums(cControlSum(text), cControlSum(swapped)));
    cControlSum computed(text);
    // Block size 99 instead of 2 makes no difference.
    EXPECT_TRUE(sameSums(cControlSum(99, computed.sums()), computed));
    std::vector<std::int32_t> shorter(computed.sums().begin(), computed.sums().end() - 1);
    EXPECT_FALSE(sameSums(cControlSum(2, shorter), computed));
    std::string changed = text;
    // Byte 24 is alone in the last block, whose sum rises by 5.
    changed[24] = 'x';
    EXPECT_FALSE(sameSums(cControlSum(changed), computed));
}

TEST(ControlSum, TextFormAndContainerWords) {
    cControlSum sum(5, {300, -12});
    EXPECT_EQ(sum.toText(), "2,5,300,-12");
    std::string bytes;
    sum.appendTo(bytes);
    // The length is given because the zero bytes would end the literal early.
    EXPECT_EQ(bytes, std::string("\x02\0\0\0\x05\0\0\0\x2C\x01\0\0\xF4\xFF\xFF\xFF", 16));
}
