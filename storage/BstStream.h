#pragma once
// The XOR byte stream of ".bst" texts. Two streams exist: the random library's
// (my_srand, then my_random(256) per byte) and the program's own generator's
// (seeded, then next(256) per byte). Files are written with the program's own
// stream; reading tries the stream that succeeded last first, then the other.

#include <cstdint>
#include <string>

struct sBstText {
    std::string text;
    std::uint32_t seed;  // stored in the container's seed field
};

// Scrambles with the program's own stream, seeded with the seed of the settings.
sBstText bstEncode(const std::string& text);

// A stream's result is accepted when it contains "#end"; when neither does, throws
// ECryptException (74).
std::string bstDecode(const std::string& stored, std::uint32_t seed);

enum class eBstStream { None, RandomLibrary, ProgramGenerator };

// The stream that decoded the last ".bst" text (None before the first).
eBstStream lastBstStream();
