#pragma once
// cAvtCrypt: the weighted-sum encoding of ".avt" texts. Each character becomes the 32-bit
// sum of the weights of the bits set in its sign-extended code; the weights form a
// superincreasing sequence, so every sum decodes to exactly one set of bits.

#include <array>
#include <cstdint>
#include <string>

class cAvtCrypt {
public:
    using tWeights = std::array<std::uint32_t, 16>;

    explicit cAvtCrypt(const tWeights& weights) : weights_(weights) {}

    // A 4-byte header (4 * n - 4, skipped by readers), then one 4-byte sum per character.
    // An empty text gives an empty result.
    std::string avtEncode(const std::string& text) const;

    // Throws ECryptException (77) for a group that is not a sum of distinct weights,
    // and for a trailing group shorter than 4 bytes.
    std::string avtDecode(const std::string& text) const;

private:
    static constexpr std::size_t kCharacterWidth = 4;  // bytes per encoded character
    tWeights weights_;
};
