/*
 * Expands a key into two subkey tables at construction and then runs the same round code for both
 * directions, with only the table differing. A call gives as many whole register loads of blocks
 * as it can to the chosen vector engine and finishes the rest one block at a time. Nothing changes
 * after construction, and blocks do not depend on each other, which is what lets them be processed
 * side by side.
 */
#include "storage/Idea.h"

#include "storage/IdeaLanes.h"

#include <cassert>

namespace {

// Multiplication modulo 65537, where the word 0 stands for 65536.
inline std::uint16_t mul(std::uint16_t a, std::uint16_t b) {
    // 65536 is -1 modulo 65537, so the product is 65537 - b, which in 16 bits is 1 - b.
    if (a == 0) return static_cast<std::uint16_t>(1 - b);
    if (b == 0) return static_cast<std::uint16_t>(1 - a);
    std::uint32_t p = std::uint32_t{a} * b;
    std::uint16_t lo = static_cast<std::uint16_t>(p);
    std::uint16_t hi = static_cast<std::uint16_t>(p >> 16);
    // Because 65536 counts as -1, hi * 65536 + lo reduces to lo - hi, plus 65537 when that is
    // negative. For 256 * 256, hi is 1 and lo is 0: 65535 + 1 wraps to 0, the word for 65536.
    return static_cast<std::uint16_t>(lo - hi + (lo < hi ? 1 : 0));
}

// The multiplicative inverse modulo 65537 (0 and 1 are their own inverses).
std::uint16_t mulInverse(std::uint16_t x) {
    if (x <= 1) return x;
    // Extended Euclid, keeping t * x equal to r modulo 65537. For x = 2 it ends with t0 = -32768,
    // corrected to 32769, and 2 * 32769 = 65538 leaves 1.
    std::int32_t t0 = 0, t1 = 1, r0 = 65537, r1 = x;
    while (r1 != 0) {
        std::int32_t q = r0 / r1;
        std::int32_t r = r0 - q * r1;
        r0 = r1;
        r1 = r;
        std::int32_t t = t0 - q * t1;
        t0 = t1;
        t1 = t;
    }
    if (t0 < 0) t0 += 65537;
    return static_cast<std::uint16_t>(t0);
}

inline std::uint16_t neg(std::uint16_t x) { return static_cast<std::uint16_t>(0 - x); }

}  // namespace

bool ideaEngineRuns(eIdeaEngine engine) {
    return engine != eIdeaEngine::Avx2 || __builtin_cpu_supports("avx2");
}

eIdeaEngine fastestIdeaEngine() {
    static const eIdeaEngine fastest = ideaEngineRuns(eIdeaEngine::Avx2) ? eIdeaEngine::Avx2 : eIdeaEngine::Sse2;
    return fastest;
}

cIdea::cIdea(const std::array<std::uint8_t, 16>& key, eIdeaEngine engine) : engine_(engine) {
    assert(ideaEngineRuns(engine));
    // Encryption subkeys: the key's eight words, then the 128-bit key rotated left by
    // 25 bits for each following group of eight.
    for (int i = 0; i < 8; ++i) encryptKeys_[i] = static_cast<std::uint16_t>(key[2 * i] << 8 | key[2 * i + 1]);
    for (int i = 8; i < 52; ++i) {
        int base = i - i % 8 - 8;  // first subkey of the previous group of eight
        int a = base + (i + 1) % 8;
        int b = base + (i + 2) % 8;
        // A rotation by 25 is one word plus 9 bits: subkey 8 takes the low 7 bits of subkey 1 and
        // the high 9 bits of subkey 2. The % 8 above wraps within the group, so subkey 15 uses 0
        // and 1.
        encryptKeys_[i] = static_cast<std::uint16_t>(encryptKeys_[a] << 9 | encryptKeys_[b] >> 7);
    }
    // Decryption subkeys: the encryption ones in reverse round order, inverted; the two
    // additive keys of the inner rounds swap places.
    const tSubkeys& ek = encryptKeys_;
    tSubkeys& dk = decryptKeys_;
    for (int round = 0; round <= 8; ++round) {
        int e = 48 - 6 * round;  // first key of the encryption round mirrored here
        bool outer = round == 0 || round == 8;
        dk[6 * round + 0] = mulInverse(ek[e + 0]);
        dk[6 * round + 1] = neg(ek[e + (outer ? 1 : 2)]);
        dk[6 * round + 2] = neg(ek[e + (outer ? 2 : 1)]);
        dk[6 * round + 3] = mulInverse(ek[e + 3]);
        // These two keys only feed values that are XORed in, so decryption uses them unchanged.
        // The last pass has none, which gives 6 * 8 + 4 = 52 subkeys.
        if (round < 8) {
            dk[6 * round + 4] = ek[e - 2];
            dk[6 * round + 5] = ek[e - 1];
        }
    }
}

void cIdea::encrypt(std::uint8_t* data, std::size_t size) const { crypt(encryptKeys_, data, size); }

void cIdea::decrypt(std::uint8_t* data, std::size_t size) const { crypt(decryptKeys_, data, size); }

void cIdea::crypt(const tSubkeys& k, std::uint8_t* data, std::size_t size) const {
    const std::size_t blocks = size / 8;
    std::size_t done = 0;
    switch (engine_) {
        case eIdeaEngine::Scalar: break;
        case eIdeaEngine::Sse2:
            // With 8 blocks to a load, 21 blocks give done = 16 and leave 5 for cryptBlocks. The
            // vector functions count in blocks, cryptBlocks in bytes.
            done = blocks - blocks % kIdeaSse2Blocks;
            ideaCryptSse2(k.data(), data, done);
            break;
        case eIdeaEngine::Avx2:
            done = blocks - blocks % kIdeaAvx2Blocks;
            ideaCryptAvx2(k.data(), data, done);
            break;
    }
    cryptBlocks(k, data + 8 * done, size - 8 * done);
}

void cIdea::cryptBlocks(const tSubkeys& k, std::uint8_t* data, std::size_t size) {
    for (std::size_t at = 0; at + 8 <= size; at += 8) {
        std::uint8_t* b = data + at;
        std::uint16_t x1 = static_cast<std::uint16_t>(b[0] << 8 | b[1]);
        std::uint16_t x2 = static_cast<std::uint16_t>(b[2] << 8 | b[3]);
        std::uint16_t x3 = static_cast<std::uint16_t>(b[4] << 8 | b[5]);
        std::uint16_t x4 = static_cast<std::uint16_t>(b[6] << 8 | b[7]);
        const std::uint16_t* key = k.data();
        for (int round = 0; round < 8; ++round, key += 6) {
            x1 = mul(x1, key[0]);
            x2 = static_cast<std::uint16_t>(x2 + key[1]);
            x3 = static_cast<std::uint16_t>(x3 + key[2]);
            x4 = mul(x4, key[3]);
            // The round XORs t1 into x1 and x3, and t0 into x2 and x4, so x1 ^ x3 and x2 ^ x4
            // survive it. Decryption can therefore recompute the same t0 and t1 and cancel them.
            std::uint16_t t0 = mul(static_cast<std::uint16_t>(x1 ^ x3), key[4]);
            std::uint16_t t1 = mul(static_cast<std::uint16_t>(t0 + (x2 ^ x4)), key[5]);
            t0 = static_cast<std::uint16_t>(t0 + t1);
            x1 ^= t1;
            x4 ^= t0;
            std::uint16_t middle = x2 ^ t0;
            x2 = x3 ^ t1;
            x3 = middle;
        }
        // Output transform; the last round's swap of the middle words is undone here.
        std::uint16_t y1 = mul(x1, key[0]);
        std::uint16_t y2 = static_cast<std::uint16_t>(x3 + key[1]);
        std::uint16_t y3 = static_cast<std::uint16_t>(x2 + key[2]);
        std::uint16_t y4 = mul(x4, key[3]);
        b[0] = static_cast<std::uint8_t>(y1 >> 8); b[1] = static_cast<std::uint8_t>(y1);
        b[2] = static_cast<std::uint8_t>(y2 >> 8); b[3] = static_cast<std::uint8_t>(y2);
        b[4] = static_cast<std::uint8_t>(y3 >> 8); b[5] = static_cast<std::uint8_t>(y3);
        b[6] = static_cast<std::uint8_t>(y4 >> 8); b[7] = static_cast<std::uint8_t>(y4);
    }
}
