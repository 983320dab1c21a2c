#pragma once
// The block cipher of most container kinds: IDEA in electronic code book mode with the key
// of the kind. Texts are padded with spaces to whole 8-byte blocks, so a decrypted text
// ends in up to 7 spaces that were not written; readers of stored text tolerate them.

#include <array>
#include <cstdint>
#include <string>

enum class eCipherDirection { Encrypt, Decrypt };

// `kind` is 0 to 4; the key is the kind's key from the program's settings.
std::string cipherText(const std::array<std::uint8_t, 16>& key, const std::string& text, eCipherDirection direction);
