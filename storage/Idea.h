#pragma once
// IDEA, the International Data Encryption Algorithm: 64-bit blocks, a 128-bit key, eight
// rounds and an output transform over 52 16-bit subkeys, with multiplication modulo 65537
// (0 standing for 65536) and big-endian 16-bit words.

#include <array>
#include <cstddef>
#include <cstdint>

class cIdea {
public:
    explicit cIdea(const std::array<std::uint8_t, 16>& key);

    // Transforms `size` bytes in place, 8-byte block by block (electronic code book).
    // A tail shorter than a block is left as it is.
    void encrypt(std::uint8_t* data, std::size_t size) const;
    void decrypt(std::uint8_t* data, std::size_t size) const;

private:
    using tSubkeys = std::array<std::uint16_t, 52>;
    static void crypt(const tSubkeys& subkeys, std::uint8_t* data, std::size_t size);

    tSubkeys encryptKeys_;
    tSubkeys decryptKeys_;
};
