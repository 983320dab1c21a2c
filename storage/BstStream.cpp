/*
 * XORs text with a seeded pseudo-random stream, so one helper both encodes and decodes. Encoding
 * uses the program generator; decoding tries both streams, beginning with the one that worked
 * last.
 */
#include "storage/BstStream.h"

#include "dicebox/Dicebox.h"
#include "errors/Messages.h"
#include "random/Random.h"

namespace {

std::string xorWithStream(const std::string& text, std::uint32_t seed, eBstStream stream) {
    std::string out = text;
    if (stream == eBstStream::RandomLibrary) {
        // Seeding on every call restarts the sequence, which decoding needs to match the bytes.
        my_srand(seed);
        for (char& c : out) c = static_cast<char>(c ^ my_random(256));
    } else {
        cRandomGenerator generator;
        generator.seed(seed);
        for (char& c : out) c = static_cast<char>(c ^ generator.next(256));
    }
    return out;
}

}  // namespace

sBstText bstEncode(const std::string& text, std::uint32_t seed) {
    return {xorWithStream(text, seed, eBstStream::ProgramGenerator), seed};
}

std::string bstDecode(const std::string& stored, std::uint32_t seed, eBstStream& lastStream) {
    const eBstStream first =
        lastStream == eBstStream::ProgramGenerator ? eBstStream::ProgramGenerator : eBstStream::RandomLibrary;
    const eBstStream second =
        first == eBstStream::RandomLibrary ? eBstStream::ProgramGenerator : eBstStream::RandomLibrary;
    for (eBstStream stream : {first, second}) {
        std::string text = xorWithStream(stored, seed, stream);
        // "#end" is the only sign that the stream was right, so a text without it cannot be
        // decoded.
        if (text.find("#end") != std::string::npos) {
            lastStream = stream;
            return text;
        }
    }
    // Neither stream fitted; lastStream keeps the caller's value.
    Raise(eMessage::BstFormat);
}
