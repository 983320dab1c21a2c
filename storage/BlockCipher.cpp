/*
 * Pads a copy of the text and runs IDEA over it in place, in either direction.
 */
#include "storage/BlockCipher.h"

#include "storage/Idea.h"

std::string cipherText(const std::array<std::uint8_t, 16>& key, const std::string& text, eCipherDirection direction) {
    const cIdea idea(key);
    std::string result = text;
    // 13 bytes get 3 spaces; the outer remainder keeps 16 bytes from gaining 8.
    result.append((8 - result.size() % 8) % 8, ' ');
    auto* bytes = reinterpret_cast<std::uint8_t*>(result.data());
    if (direction == eCipherDirection::Encrypt)
        idea.encrypt(bytes, result.size());
    else
        idea.decrypt(bytes, result.size());
    return result;
}
