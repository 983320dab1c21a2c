#include "storage/BlockCipher.h"
#include "storage/Idea.h"
#include "support/ProgramTree.h"

#include <gcrypt.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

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

namespace {

using tKey = std::array<std::uint8_t, 16>;
using tBytes = std::vector<std::uint8_t>;

tBytes libgcryptEcb(const tKey& key, const tBytes& text, eCipherDirection direction) {
    gcry_cipher_hd_t h;
    EXPECT_EQ(gcry_cipher_open(&h, GCRY_CIPHER_IDEA, GCRY_CIPHER_MODE_ECB, 0), 0u);
    EXPECT_EQ(gcry_cipher_setkey(h, key.data(), key.size()), 0u);
    tBytes out(text.size());
    const gcry_error_t error = direction == eCipherDirection::Encrypt
                                   ? gcry_cipher_encrypt(h, out.data(), out.size(), text.data(), text.size())
                                   : gcry_cipher_decrypt(h, out.data(), out.size(), text.data(), text.size());
    EXPECT_EQ(error, 0u);
    gcry_cipher_close(h);
    return out;
}

// Every engine this processor runs, in both directions, gives libgcrypt's bytes for `text`
// (whole blocks) placed one byte off alignment and followed by a 5-byte tail, which stays.
void expectEnginesAgreeWithLibgcrypt(const tKey& key, const tBytes& text) {
    const tBytes expected[] = {libgcryptEcb(key, text, eCipherDirection::Encrypt),
                               libgcryptEcb(key, text, eCipherDirection::Decrypt)};
    for (eIdeaEngine engine : {eIdeaEngine::Scalar, eIdeaEngine::Sse2, eIdeaEngine::Avx2}) {
        if (!ideaEngineRuns(engine)) continue;
        SCOPED_TRACE("engine " + std::to_string(static_cast<int>(engine)) + ", " + std::to_string(text.size() / 8) + " blocks");
        const cIdea idea(key, engine);
        for (int decrypt = 0; decrypt < 2; ++decrypt) {
            tBytes buffer(1 + text.size() + 5, 0xA5);
            std::copy(text.begin(), text.end(), buffer.begin() + 1);
            std::uint8_t* data = buffer.data() + 1;
            decrypt ? idea.decrypt(data, text.size() + 5) : idea.encrypt(data, text.size() + 5);
            // Not EXPECT_EQ on the vectors: a mismatch of a mebibyte would print all of it.
            EXPECT_TRUE(std::equal(data, data + text.size(), expected[decrypt].begin())) << (decrypt ? "decrypt" : "encrypt");
            EXPECT_EQ(tBytes(buffer.end() - 5, buffer.end()), tBytes(5, 0xA5));
            EXPECT_EQ(buffer[0], 0xA5);
        }
    }
}

}  // namespace

// Random keys and texts of lengths around each engine's register of blocks, and a mebibyte.
// Every fourth key and text is made of 0x00 and 0xFF bytes, for the 0-stands-for-65536 cases
// of the multiplication in the data.
TEST(Idea, EveryEngineAgreesWithLibgcryptOnRandomKeysAndTexts) {
    ASSERT_TRUE(gcry_check_version(nullptr));
    std::mt19937 rng(20261220);
    std::vector<std::size_t> lengths = {0, 1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 100, (1 << 20) / 8};
    for (int i = 0; i < 100; ++i) lengths.push_back(1 + rng() % 64);
    for (std::size_t at = 0; at < lengths.size(); ++at) {
        tKey key;
        tBytes text(8 * lengths[at]);
        const bool extremes = at % 4 == 0;
        for (auto& b : key) b = extremes ? (rng() % 2 ? 0xFF : 0x00) : static_cast<std::uint8_t>(rng());
        for (auto& b : text) b = extremes ? (rng() % 2 ? 0xFF : 0x00) : static_cast<std::uint8_t>(rng());
        expectEnginesAgreeWithLibgcrypt(key, text);
    }
}

// Keys whose subkeys are mostly 0 (standing for 65536) or 1, among them the all-zero key,
// whose every subkey is 0 and every decryption subkey its own inverse, and the weak keys
// with nonzero bits only in the key's last bits.
TEST(Idea, EveryEngineAgreesWithLibgcryptOnWeakAndZeroSubkeyKeys) {
    ASSERT_TRUE(gcry_check_version(nullptr));
    const tKey keys[] = {
        {},
        {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0F, 0xFF, 0xFF},
        {0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
    };
    std::mt19937 rng(7);
    tBytes text(8 * 40);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Blocks of zeros, of ones, of 0xFF and random ones, in turn.
        const std::size_t kind = i / 8 % 4;
        text[i] = kind == 0 ? 0 : kind == 1 ? (i % 2 ? 1 : 0) : kind == 2 ? 0xFF : static_cast<std::uint8_t>(rng());
    }
    for (const tKey& key : keys) expectEnginesAgreeWithLibgcrypt(key, text);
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
