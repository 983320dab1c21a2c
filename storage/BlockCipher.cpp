#include "storage/BlockCipher.h"

#include "storage/CryptSettings.h"
#include "storage/Idea.h"

std::string cipherText(int kind, const std::string& text, eCipherDirection direction) {
    const cIdea idea(cryptSettings().keys.at(static_cast<std::size_t>(kind)));
    std::string result = text;
    result.append((8 - result.size() % 8) % 8, ' ');
    auto* bytes = reinterpret_cast<std::uint8_t*>(result.data());
    if (direction == eCipherDirection::Encrypt)
        idea.encrypt(bytes, result.size());
    else
        idea.decrypt(bytes, result.size());
    return result;
}
