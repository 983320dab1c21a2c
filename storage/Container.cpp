/*
 * Converts between the text the program works with and the bytes of a container file. Reading
 * walks the fields strictly in file order, compares the stored sums with sums over the still
 * scrambled text, and only then unscrambles it by the path's extension. Packing runs the other
 * way: scramble, sum the result, then append the fields in that same order, so a layout change
 * must be made on both sides. The caller's codec carries the cipher settings and the stream
 * memory, which decoding a ".bst" text may change. The plain-file functions bypass all of this.
 */
#include "storage/Container.h"

#include "errors/AppException.h"
#include "errors/Messages.h"
#include "platform/Files.h"
#include "random/Random.h"
#include "storage/AvtCrypt.h"
#include "storage/BlockCipher.h"
#include "storage/BstStream.h"
#include "storage/ControlSum.h"
#include "storage/FileKind.h"
#include "storage/GeneratorBinding.h"
#include "storage/LittleEndian.h"

#include <string_view>

namespace {

// The block-cipher key of a file kind.
const std::array<std::uint8_t, 16>& cipherKey(const sCryptSettings& crypt, const sFileKind& kind) {
    return crypt.keys.at(static_cast<std::size_t>(kind.cipherKey));
}

constexpr std::uint32_t kHeaderWord1 = 0x4B525641;
constexpr std::uint32_t kHeaderWord2 = 2002;
constexpr std::size_t kFillerWords = 20;
constexpr std::string_view kSignature = "KARVO-DELKO-RANVA-2002";
constexpr std::uint32_t kReserved = 0;

[[noreturn]] void crcError(const std::string& path) {
    Raise(eMessage::CrcError, {path});
}

// Reads the container's fields front to back; any field that would pass the end of the
// bytes is a damaged file.
class FieldReader {
public:
    FieldReader(const std::string& bytes, const std::string& path) : bytes_(bytes), path_(path) {}

    std::int32_t word() {
        need(4);
        auto value = static_cast<std::int32_t>(wordAt(bytes_, at_));
        at_ += 4;
        return value;
    }
    std::string text(std::size_t length) {
        // Without this check substr would silently return a shorter text at the end of the bytes.
        need(length);
        std::string value = bytes_.substr(at_, length);
        at_ += length;
        return value;
    }
    void skip(std::size_t length) {
        need(length);
        at_ += length;
    }
    // A count or length read from the file: negative or larger than the file is damage.
    std::size_t size(std::int32_t value) const {
        if (value < 0 || static_cast<std::size_t>(value) > bytes_.size()) crcError(path_);
        return static_cast<std::size_t>(value);
    }

private:
    void need(std::size_t length) const {
        // at_ moves only after this check has passed, so it never exceeds the size and the
        // subtraction cannot wrap; at_ + length could.
        if (length > bytes_.size() - at_) crcError(path_);
    }
    const std::string& bytes_;
    const std::string& path_;
    std::size_t at_ = 0;
};

std::string unscramble(const sFileKind& kind, const std::string& stored, std::uint32_t seed, sContainerCodec& codec) {
    switch (kind.scrambling) {
        case eScrambling::BlockCipher: return cipherText(cipherKey(*codec.crypt, kind), stored, eCipherDirection::Decrypt);
        case eScrambling::Avt: return cAvtCrypt(codec.crypt->avtWeights).avtDecode(stored);
        case eScrambling::Bst: return bstDecode(stored, seed, codec.lastStream);
        case eScrambling::None:
        case eScrambling::Generator: break;
    }
    // Reached for None and Generator, which have no stored form to undo here.
    return "temp";
}

// A file that cannot be read or written: its numbered message, then the system's reason
// when there is more to it than the file being missing.
[[noreturn]] void missing(eMessage message, const std::string& path, const std::string& reason) {
    if (reason.empty()) Raise(message, {path});
    RaiseChained(message, reason, {path});
}

}  // namespace

std::string readContainer(const std::string& path, sContainerCodec& codec) {
    // A plug-in path names a library to run and not a container, so it is diverted before its
    // bytes are read.
    if (fileKindOf(path).scrambling == eScrambling::Generator) return generateExam(path);
    std::string bytes, reason;
    if (readWholeFile(path, bytes, &reason) != eFileRead::Ok) missing(eMessage::FileMissing, path, reason);
    return unpackContainer(bytes, path, codec);
}

std::string unpackContainer(const std::string& bytes, const std::string& path, sContainerCodec& codec) {
    FieldReader reader(bytes, path);
    // The header words and the filler, 8 + 80 = 88 bytes, are passed over without looking at their
    // values.
    reader.skip(8 + 4 * kFillerWords);
    const std::size_t count = reader.size(reader.word());
    const std::int32_t blockSize = reader.word();
    std::vector<std::int32_t> sums;
    // Each sum takes 4 bytes, so a 1000-byte file holds at most 250 of them; a damaged count
    // cannot reserve more than that.
    sums.reserve(std::min(count, bytes.size() / 4));
    for (std::size_t i = 0; i < count; ++i) sums.push_back(reader.word());
    // A different signature length means another version, while the right length with other
    // characters counts as damage.
    if (reader.word() != static_cast<std::int32_t>(kSignature.size()))
        Raise(eMessage::UnsupportedVersion, {path});
    if (reader.text(kSignature.size()) != kSignature) crcError(path);
    const auto seed = static_cast<std::uint32_t>(reader.word());
    reader.skip(4);  // reserved
    const std::size_t length = reader.size(reader.word());
    const std::string stored = reader.text(length);

    // The sums cover the scrambled bytes, so this check needs no key and must come before
    // unscrambling. sums is moved from here and must not be used afterwards.
    if (!sameSums(cControlSum(blockSize, std::move(sums)), cControlSum(stored)))
        Raise(eMessage::ChecksumMismatch, {path});
    try {
        return unscramble(fileKindOf(path), stored, seed, codec);
    } catch (const ECryptException& e) {
        // Keeps the message but changes the type, so that callers meet the one exception type the
        // header promises.
        throw EReadExamException(e.message());
    }
}

std::string packContainer(const std::string& path, const std::string& text, const sCryptSettings& crypt) {
    const sFileKind kind = fileKindOf(path);
    // Stays 0 for every kind but Bst.
    std::uint32_t seed = 0;
    std::string stored;
    switch (kind.scrambling) {
        case eScrambling::BlockCipher: stored = cipherText(cipherKey(crypt, kind), text, eCipherDirection::Encrypt); break;
        case eScrambling::Avt: stored = cAvtCrypt(crypt.avtWeights).avtEncode(text); break;
        case eScrambling::Bst: {
            sBstText bst = bstEncode(text, crypt.bstSeed);
            stored = std::move(bst.text);
            seed = bst.seed;
            break;
        }
        case eScrambling::None:
        case eScrambling::Generator: stored = text; break;
    }
    // Must be taken after scrambling, because the reader sums the bytes as they are stored.
    const cControlSum sum(stored);
    // A stored text too short to have a checksum could never be read back.
    if (sum.sums().empty()) RaiseChained(eMessage::CannotWriteFile, Message(eMessage::TextTooShort), {path});

    std::string bytes;
    // 134 is the size of the fixed fields: 8 header, 80 filler, 8 count and block size, 4 + 22
    // signature, 12 for seed, reserved word and length.
    bytes.reserve(134 + 4 * sum.sums().size() + stored.size());
    appendWord(bytes, kHeaderWord1);
    appendWord(bytes, kHeaderWord2);
    cRandomGenerator filler;
    // A fresh generator with a fixed seed gives every container the same filler.
    filler.seed(kHeaderWord2);
    for (std::size_t i = 0; i < kFillerWords; ++i) appendWord(bytes, static_cast<std::uint32_t>(filler.next(2147483647)));
    sum.appendTo(bytes);
    appendWord(bytes, static_cast<std::uint32_t>(kSignature.size()));
    bytes.append(kSignature);
    appendWord(bytes, seed);
    appendWord(bytes, kReserved);
    appendWord(bytes, static_cast<std::uint32_t>(stored.size()));
    bytes.append(stored);
    return bytes;
}

void writeContainer(const std::string& path, const std::string& text, const sCryptSettings& crypt) {
    // The bytes are complete before the file is touched, so a packing failure leaves the old file
    // alone.
    const std::string bytes = packContainer(path, text, crypt);
    std::string reason;
    if (!writeFileReplacing(path, bytes, &reason)) missing(eMessage::CannotWriteFile, path, reason);
}

std::string readPlainFile(const std::string& path) {
    std::string bytes, reason;
    switch (readWholeFile(path, bytes, &reason)) {
        case eFileRead::Ok: return bytes;
        // missing does not return, so control cannot fall into the next case.
        case eFileRead::CannotOpen: missing(eMessage::FileCannotOpen, path, reason);
        case eFileRead::CannotRead: break;
    }
    missing(eMessage::FileMissing, path, reason);
}

void writePlainFile(const std::string& path, std::string_view bytes) {
    std::string reason;
    if (!writeFileReplacing(path, bytes, &reason)) missing(eMessage::CannotWriteFile, path, reason);
}
