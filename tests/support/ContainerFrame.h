#pragma once
// Container bytes laid out by hand around a stored (already scrambled) text, for fixtures
// that the writer would not produce.

#include "storage/ControlSum.h"
#include "storage/LittleEndian.h"

#include <string>

inline std::string containerBytes(const std::string& stored, std::uint32_t seed = 0) {
    std::string bytes(88, '\0');
    cControlSum(stored).appendTo(bytes);
    appendWord(bytes, 22);
    bytes += "KARVO-DELKO-RANVA-2002";
    appendWord(bytes, seed);
    appendWord(bytes, 0);
    appendWord(bytes, static_cast<std::uint32_t>(stored.size()));
    return bytes + stored;
}
