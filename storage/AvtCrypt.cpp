/*
 * Encodes text as 4-byte weight sums behind a 4-byte header, and decodes by subtracting weights
 * again; both directions need the same weights_ in the same order.
 */
#include "storage/AvtCrypt.h"

#include "errors/Messages.h"
#include "storage/LittleEndian.h"

namespace {

[[noreturn]] void corrupt() { Raise(eMessage::AvtFailure); }

}  // namespace

std::string cAvtCrypt::avtEncode(const std::string& text) const {
    std::string out;
    if (text.empty()) return out;
    out.reserve(kCharacterWidth * (text.size() + 1));
    // For 3 characters the header holds 8, while the whole result takes 16 bytes.
    appendWord(out, static_cast<std::uint32_t>(kCharacterWidth * text.size() - kCharacterWidth));
    for (char c : text) {
        // Sign extension matters: byte 0xE0 becomes 0xFFFFFFE0, so weights 8 to 15 are all added
        // too.
        const auto code = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
        std::uint32_t sum = 0;
        for (std::size_t bit = 0; bit < weights_.size(); ++bit)
            if (code >> bit & 1U) sum += weights_[bit];
        appendWord(out, sum);
    }
    return out;
}

std::string cAvtCrypt::avtDecode(const std::string& text) const {
    std::string out;
    if (text.empty()) return out;
    if (text.size() < kCharacterWidth || (text.size() - kCharacterWidth) % kCharacterWidth != 0) corrupt();
    out.reserve((text.size() - kCharacterWidth) / kCharacterWidth);
    for (std::size_t at = kCharacterWidth; at < text.size(); at += kCharacterWidth) {
        std::uint32_t v = wordAt(text, at);
        std::uint32_t code = 0;
        // Going from the highest weight down gives the one possible bit set, as each weight
        // exceeds the sum of those below it.
        for (std::size_t bit = weights_.size(); bit-- > 0 && v != 0;) {
            if (v >= weights_[bit]) {
                v -= weights_[bit];
                code |= 1U << bit;
            }
        }
        if (v != 0) corrupt();
        // Drops the sign-extension bits 8 to 15.
        out.push_back(static_cast<char>(code & 0xFF));
    }
    return out;
}
