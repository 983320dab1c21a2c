#pragma once
// The values the stored-text scrambling is built from: five block-cipher keys, the avt
// weights and the bst seed. They are read from the section [Crypt] of the delivered
// "Varnix.ini" (see cInstallation); files written with them can be read again only with the same values.

#include <array>
#include <cstdint>
#include <string>

struct sCryptSettings {
    std::array<std::array<std::uint8_t, 16>, 5> keys;  // block-cipher key of kinds 0 to 4
    std::array<std::uint32_t, 16> avtWeights;          // superincreasing, total below 2^32
    std::uint32_t bstSeed;
};

class cIniFile;

// Takes the values from the [Crypt] section; throws ECryptException naming `origin` when a
// value is missing or malformed.
sCryptSettings cryptSettingsFrom(const cIniFile& ini, const std::string& origin);
