#pragma once
// The program's millisecond clock: monotonic, counting from the first reading, wrapping
// at 2^32 like the processor clock the timing was made for.

#include <cstdint>

std::uint32_t clockMs();
