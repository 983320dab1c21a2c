/*
 * Reads and writes picture libraries: a header with the picture count, a directory of fixed-size
 * entries, then the picture data. AttachPictureLibrary settles which file a run uses. A
 * cPictureLibrary loads the directory once and keeps the file open, so Find works in memory and
 * Data reads one picture's bytes on demand, which DecodePicture then checks and, for bitmaps,
 * decodes. PictureLibraryFile builds the same layout in memory, so a change to the entry format
 * must be made in both the constructor and there.
 */
#include "tickets/PictureLibrary.h"

#include "errors/Messages.h"
#include "platform/Files.h"
#include "storage/FileKind.h"
#include "storage/LittleEndian.h"
#include "text/TextHelpers.h"

#include <cassert>
#include <new>

void AttachPictureLibrary(sRunState& run, const std::string& path) {
    std::string& libraryPath = run.pictureLibraryPath;
    libraryPath = path;
    if (canOpenForReading(libraryPath)) return;
    const std::string extension = fileExtension(libraryPath);
    const std::string stem = libraryPath.substr(0, libraryPath.size() - extension.size());
    // `extension` was taken before the path changes, so the second test cannot undo the first
    // swap. If both names fail, the error reports the path as given.
    if (extension == ".jrs") libraryPath = stem + ".brs";
    if (extension == ".brs") libraryPath = stem + ".jrs";
    if (!canOpenForReading(libraryPath))
        Raise(eMessage::PictureLibraryMissing, {path});
}

cPictureLibrary::cPictureLibrary(const std::string& path) : file_(std::make_unique<cFileReader>(path)) {
    if (!file_->isOpen()) Raise(eMessage::PictureLibraryUnreadable, {path});
    std::string header;
    // The count is checked against the file's size before the directory is read, so a
    // damaged count never reserves memory.
    const std::uint64_t size = file_->size();
    const std::uint32_t count = file_->readAt(0, kHeaderBytes, header) ? wordAt(header, 4) : 0;
    // Testing for an empty header first keeps the unsigned subtraction from being reached without
    // one. Dividing the space left, instead of multiplying the count, cannot overflow.
    if (header.empty() || count > (size - kHeaderBytes) / kEntryBytes)
        Raise(eMessage::PictureDirectoryTooLong,
              {path, std::to_string(static_cast<std::int32_t>(count)), std::to_string(size)});
    std::string bytes;
    try {
        if (!file_->readAt(kHeaderBytes, count * kEntryBytes, bytes)) Raise(eMessage::PictureLibraryUnreadable, {path});
        directory_.reserve(count);
    } catch (const std::bad_alloc&) {
        Raise(eMessage::PictureLibraryMemory, {path});
    }
    for (std::size_t at = 0; at < bytes.size(); at += kEntryBytes) {
        const std::string field = bytes.substr(at, kNameBytes);
        // A name that fills its field has no zero byte; find then gives npos and substr takes the
        // whole field. The words behind the name are size, then offset.
        directory_.push_back({field.substr(0, field.find('\0')), wordAt(bytes, at + kNameBytes),
                              wordAt(bytes, at + kNameBytes + 4)});
    }
}

cPictureLibrary::~cPictureLibrary() = default;

// Names are compared without regard to case, and the first match in directory order wins. The
// pointer leads into directory_, so it must not outlive the library object.
const sPictureEntry* cPictureLibrary::Find(const std::string& name) const {
    const std::string wanted = LowerCase(name);
    for (const sPictureEntry& entry : directory_)
        if (LowerCase(entry.name) == wanted) return &entry;
    return nullptr;
}

std::string cPictureLibrary::Data(const sPictureEntry& entry) const {
    const std::uint64_t size = file_->size();
    std::string bytes;
    // Compared in two steps because offset plus size could wrap. In a file of 1000 bytes, offset
    // 900 with size 200 fails, as only 100 bytes remain.
    if (entry.offset > size || entry.size > size - entry.offset)
        RaiseChained(eMessage::PictureConversion,
                     Message(eMessage::PictureOutsideLibrary,
                             {std::to_string(entry.offset), std::to_string(entry.size), std::to_string(size)}));
    if (!file_->readAt(entry.offset, entry.size, bytes)) Raise(eMessage::PictureConversion);
    return bytes;
}

sDecodedPicture DecodePicture(const std::string& name, std::string_view data) {
    // The name's ending alone picks the decoder; anything but ".bmp" is taken as JPEG.
    const bool isBitmap = name.size() >= 4 && LowerCase(name.substr(name.size() - 4)) == ".bmp";
    const std::optional<sPictureSize> declared = isBitmap ? bitmapHeaderSize(data) : jpegHeaderSize(data);
    if (!declared) Raise(eMessage::PictureConversion);
    const std::string width = std::to_string(declared->width), height = std::to_string(declared->height);
    // The declared size is checked before decoding, so an oversized picture is refused without
    // building its bitmap.
    if (declared->width > kMaxPictureSide || declared->height > kMaxPictureSide)
        Raise(eMessage::PictureTooLarge, {name, width, height, std::to_string(kMaxPictureSide)});
    sDecodedPicture picture{*declared, std::nullopt};
    // Only a bitmap fills picture.bitmap. For a JPEG it stays empty, which tells the caller to use
    // the original data as it is.
    const bool decoded = isBitmap ? (picture.bitmap = decodeBitmap(data)).has_value() : jpegPictureSize(data).has_value();
    if (!decoded) RaiseChained(eMessage::PictureConversion, Message(eMessage::PictureDataShort, {name, width, height}));
    return picture;
}

bool fitsPictureName(const std::string& name) {
    // The strict comparison leaves room for at least one closing zero; a zero inside the name
    // would cut it short on reading.
    return !name.empty() && name.size() < cPictureLibrary::kNameBytes && name.find('\0') == std::string::npos;
}

std::string PictureLibraryFile(const std::vector<sLibraryPicture>& pictures) {
    std::string file;
    appendWord(file, 0);
    appendWord(file, static_cast<std::uint32_t>(pictures.size()));
    appendWord(file, 0);
    // Data starts right behind the directory, and each offset is the previous one plus that
    // picture's size. The last loop must therefore append the data in the same order.
    std::size_t offset = cPictureLibrary::kHeaderBytes + pictures.size() * cPictureLibrary::kEntryBytes;
    for (const sLibraryPicture& picture : pictures) {
        assert(fitsPictureName(picture.name));
        std::string name = picture.name;
        name.resize(cPictureLibrary::kNameBytes, '\0');
        file += name;
        appendWord(file, static_cast<std::uint32_t>(picture.bytes.size()));
        appendWord(file, static_cast<std::uint32_t>(offset));
        appendWord(file, 0);
        offset += picture.bytes.size();
    }
    for (const sLibraryPicture& picture : pictures) file += picture.bytes;
    return file;
}
