#pragma once
// The program fragments, in a Pascal-like notation, that the code-fragment questions show.
// Letters are drawn at random; the writers append the fragment to a code buffer.

#include "taskforge/GRandom.h"
#include "taskforge/GString.h"

#include <array>
#include <cstdint>
#include <string>

// Capacity of the code buffer; the longest fragment (selection in while form) is 246 bytes.
inline constexpr std::int32_t CodeCapacity = 1500;

enum class eLoopForm { For, While, Repeat };

// The letters and loop form of a sorting fragment.
struct GSortingLetters {
    std::string array;                 // X
    std::string record;                // T, never the same as X
    std::array<std::string, 4> index;  // distinct, in drawing order
    eLoopForm form;
};

// Seeds `random` from the clock and draws the letters and loop form of a sorting fragment.
GSortingLetters DrawSortingLetters(GRandom& random);

// Bubble sort by exchanges: index letters P, Q, (unused), N.
void WriteExchange(const GSortingLetters& letters, GString& code);
// Straight selection: index letters I, J, K, N.
void WriteSelection(const GSortingLetters& letters, GString& code);
// Straight insertion: index letters I, J, N; the loop form changes the outer loop only.
void WriteInsertion(const GSortingLetters& letters, GString& code);

// Draws letters and a method (0 midpoint rectangles, 1 trapezoids, 2 Simpson), appends the
// integration fragment and returns the method.
std::int32_t WriteIntegration(GRandom& random, GString& code);
