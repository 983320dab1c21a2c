#pragma once
// The passes of the three sorting methods whose trace the sorting-trace question asks for.

#include <array>
#include <cstdint>

using GRow = std::array<std::int32_t, 8>;
using GTrace = std::array<GRow, 8>;  // row 0 the start, row i after pass i

enum class eSortMethod { Bubble, Selection, Insertion };

// Rows 1 to 7 of `start` sorted by `method`.
GTrace SortingTrace(eSortMethod method, const GRow& start);
