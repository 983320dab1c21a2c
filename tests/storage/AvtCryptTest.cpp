/*
 * Checks the cipher for avt texts, where each byte becomes a 32-bit sum of the weights its set
 * bits select, behind a 4-byte header. Simple weights make layout and damage predictable, the
 * delivered ones serve the round trip.
 */
#include "errors/AppException.h"
#include "storage/AvtCrypt.h"
#include "storage/LittleEndian.h"
#include "support/ProgramTree.h"

#include <gtest/gtest.h>

namespace {

cAvtCrypt::tWeights doublingWeights() {
    cAvtCrypt::tWeights w;
    // Each weight exceeds the sum of those before it (3 + 6 < 12), so a sum splits into bits in
    // only one way.
    for (std::size_t i = 0; i < w.size(); ++i) w[i] = 3U << i;  // 3, 6, 12, ... superincreasing
    return w;
}

}  // namespace

TEST(AvtCrypt, EncodingLayout) {
    const cAvtCrypt avt(doublingWeights());
    EXPECT_EQ(avt.avtEncode(""), "");
    const std::string one = avt.avtEncode("\x05");
    ASSERT_EQ(one.size(), 8u);
    EXPECT_EQ(wordAt(one, 0), 0u);          // header: 4 * 1 - 4
    EXPECT_EQ(wordAt(one, 4), 3u + 12u);    // bits 0 and 2
    const std::string three = avt.avtEncode("abc");
    ASSERT_EQ(three.size(), 16u);
    EXPECT_EQ(wordAt(three, 0), 8u);
    // 0xC0 sign-extends: bits 6 and 7 and all of bits 8 to 15.
    std::uint32_t expected = 0;
    for (int bit = 6; bit < 16; ++bit) expected += 3U << bit;
    EXPECT_EQ(wordAt(avt.avtEncode("\xC0"), 4), expected);
}

TEST(AvtCrypt, EveryByteSurvivesARoundTripWithTheDeliveredWeights) {
    cProgramTree tree;
    const cAvtCrypt avt(tree.installation().crypt().avtWeights);
    std::string all;
    for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
    EXPECT_EQ(avt.avtDecode(avt.avtEncode(all)), all);
    EXPECT_EQ(avt.avtDecode(avt.avtEncode("\xC0")), "\xC0");
}

TEST(AvtCrypt, DamagedTextsRaise77) {
    const cAvtCrypt avt(doublingWeights());
    const std::string good = avt.avtEncode("ok");
    std::string notASum = good;
    // 'o' is 0x6F and is stored as 3 * 111 = 333 = 0x14D. The new low byte makes it 0x101 = 257,
    // no multiple of 3 and so no sum of these weights.
    notASum[4] = 1;  // 1 is below the smallest weight
    // The other two cases end inside the last word and inside the header.
    const std::string cases[] = {notASum, good.substr(0, good.size() - 1), good.substr(0, 2)};
    for (const std::string& text : cases) {
        try {
            avt.avtDecode(text);
            ADD_FAILURE() << "decoded a damaged text of " << text.size() << " bytes";
        } catch (const ECryptException& e) {
            EXPECT_EQ(e.message(), "(77) Ошибка в работе алгоритма криптографии avt-файла");
        }
    }
}
