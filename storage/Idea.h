#pragma once
// IDEA, the International Data Encryption Algorithm: 64-bit blocks, a 128-bit key, eight
// rounds and an output transform over 52 16-bit subkeys, with multiplication modulo 65537
// (0 standing for 65536) and big-endian 16-bit words.

#include <array>
#include <cstddef>
#include <cstdint>

// How the rounds run: one block at a time, or 8 (SSE2) or 16 (AVX2) blocks side by side in
// vector registers. Every engine gives the same bytes.
enum class eIdeaEngine { Scalar, Sse2, Avx2 };

// Whether this processor runs `engine`: Scalar and Sse2 always, Avx2 where it has AVX2.
bool ideaEngineRuns(eIdeaEngine engine);

// The fastest engine this processor runs.
eIdeaEngine fastestIdeaEngine();

class cIdea {
public:
    // `engine` must be one this processor runs (ideaEngineRuns).
    explicit cIdea(const std::array<std::uint8_t, 16>& key, eIdeaEngine engine = fastestIdeaEngine());

    // Transforms `size` bytes in place, 8-byte block by block (electronic code book); `data`
    // need not be aligned. The vector engines take whole registers of blocks and leave the
    // last few blocks to the one-block form. A tail shorter than a block is left as it is.
    void encrypt(std::uint8_t* data, std::size_t size) const;
    void decrypt(std::uint8_t* data, std::size_t size) const;

private:
    using tSubkeys = std::array<std::uint16_t, 52>;
    void crypt(const tSubkeys& subkeys, std::uint8_t* data, std::size_t size) const;
    static void cryptBlocks(const tSubkeys& subkeys, std::uint8_t* data, std::size_t size);

    tSubkeys encryptKeys_;
    tSubkeys decryptKeys_;
    eIdeaEngine engine_;
};
