#include "storage/BlockCipher.h"
#include "storage/Idea.h"
#include "support/ProgramTree.h"

#include <gcrypt.h>
#include <gtest/gtest.h>

#include <random>

TEST(Idea, PublishedTestVector) {
    const cIdea idea({0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8});
    std::uint8_t block[8] = {0, 0, 0, 1, 0, 2, 0, 3};
    idea.encrypt(block, 8);
    const std::uint8_t expected[8] = {0x11, 0xFB, 0xED, 0x2B, 0x01, 0x98, 0x6D, 0xE5};
    EXPECT_TRUE(std::equal(block, block + 8, expected));
    idea.decrypt(block, 8);
    const std::uint8_t plain[8] = {0, 0, 0, 1, 0, 2, 0, 3};
    EXPECT_TRUE(std::equal(block, block + 8, plain));
}

// Random keys and texts against libgcrypt's IDEA in ECB mode, both directions. Keys and
// blocks made of 0x00 and 0xFF bytes exercise the 0-stands-for-65536 multiplication.
TEST(Idea, AgreesWithLibgcrypt) {
    ASSERT_TRUE(gcry_check_version(nullptr));
    std::mt19937 rng(20261220);
    for (int round = 0; round < 200; ++round) {
        std::array<std::uint8_t, 16> key;
        std::vector<std::uint8_t> text(8 * (1 + rng() % 64));
        const bool extremes = round % 4 == 0;
        for (auto& b : key) b = extremes ? (rng() % 2 ? 0xFF : 0x00) : static_cast<std::uint8_t>(rng());
        for (auto& b : text) b = extremes ? (rng() % 2 ? 0xFF : 0x00) : static_cast<std::uint8_t>(rng());

        gcry_cipher_hd_t h;
        ASSERT_EQ(gcry_cipher_open(&h, GCRY_CIPHER_IDEA, GCRY_CIPHER_MODE_ECB, 0), 0u);
        ASSERT_EQ(gcry_cipher_setkey(h, key.data(), key.size()), 0u);
        std::vector<std::uint8_t> reference(text.size()), decrypted(text.size());
        ASSERT_EQ(gcry_cipher_encrypt(h, reference.data(), reference.size(), text.data(), text.size()), 0u);
        ASSERT_EQ(gcry_cipher_decrypt(h, decrypted.data(), decrypted.size(), text.data(), text.size()), 0u);
        gcry_cipher_close(h);

        const cIdea idea(key);
        std::vector<std::uint8_t> ours = text;
        idea.encrypt(ours.data(), ours.size());
        ASSERT_EQ(ours, reference) << "round " << round;
        ours = text;
        idea.decrypt(ours.data(), ours.size());
        ASSERT_EQ(ours, decrypted) << "round " << round;
    }
}

TEST(BlockCipher, PadsWithSpacesToWholeBlocksAndUsesTheKeyOfTheKind) {
    cProgramTree tree;
    const std::string text = "Hello";
    const std::string encrypted = cipherText(tree.installation().crypt().keys[0], text, eCipherDirection::Encrypt);
    ASSERT_EQ(encrypted.size(), 8u);
    EXPECT_EQ(cipherText(tree.installation().crypt().keys[0], encrypted, eCipherDirection::Decrypt), "Hello   ");
    EXPECT_NE(cipherText(tree.installation().crypt().keys[1], text, eCipherDirection::Encrypt), encrypted);
    EXPECT_EQ(cipherText(tree.installation().crypt().keys[2], std::string(16, 'z'), eCipherDirection::Encrypt).size(), 16u);
    EXPECT_EQ(cipherText(tree.installation().crypt().keys[3], "", eCipherDirection::Encrypt), "");
}
