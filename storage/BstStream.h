#pragma once
// The XOR byte stream of ".bst" texts. Two streams exist: the random library's
// (my_srand, then my_random(256) per byte) and the program's own generator's
// (seeded, then next(256) per byte). Files are written with the program's own
// stream; reading tries the stream that succeeded last first, then the other. The run
// remembers that stream for the whole program run (the bst generator memory).

#include <cstdint>
#include <string>

struct sBstText {
    std::string text;
    std::uint32_t seed;  // stored in the container's seed field
};

// Scrambles with the program's own stream, seeded with `seed` (the settings' bst seed).
sBstText bstEncode(const std::string& text, std::uint32_t seed);

enum class eBstStream { None, RandomLibrary, ProgramGenerator };

// Tries `lastStream` first (the random library's when None), then the other; a stream's
// result is accepted when it contains "#end", and `lastStream` becomes that stream. When
// neither does, throws ECryptException (74).
std::string bstDecode(const std::string& stored, std::uint32_t seed, eBstStream& lastStream);
