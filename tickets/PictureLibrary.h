#pragma once
// The exam's picture library: one file holding every picture its questions show. The file
// is little-endian:
//
// | Offset | Size   | Field                                             |
// |--------|--------|---------------------------------------------------|
// | 0      | 4      | not read (written 0)                              |
// | 4      | 4      | N, the number of directory entries                |
// | 8      | 4      | not read (written 0)                              |
// | 12     | 64 * N | directory                                         |
// | ...    |        | picture data, where the directory says            |
//
// A directory entry is a picture name of up to 51 bytes, Windows-1251, zero-terminated in
// 52 bytes ("fig1.jpg", "scheme.bmp"); the data's size and its offset from the start of
// the file (32 bits each); 4 bytes not read (written 0). The data is a whole image file: a
// Windows bitmap when the name ends in ".bmp" (in any case), otherwise a JPEG file.
// Library files are named ".jrs" or ".brs".

#include "platform/gdi/PictureFiles.h"
#include "run/RunState.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class cFileReader;

// Makes `path` the run's picture library (run.pictureLibraryPath). A missing ".jrs" library
// is looked for as ".brs" and the other way round; throws ETicketElementException (30) when
// neither exists.
void AttachPictureLibrary(sRunState& run, const std::string& path);

struct sPictureEntry {
    std::string name;
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
};

// A picture library opened with its directory read; the file stays open while it lives.
class cPictureLibrary {
public:
    static constexpr std::size_t kHeaderBytes = 12, kEntryBytes = 64, kNameBytes = 52;

    // Throws ETicketElementException (33) when the file cannot be opened, (35) when the
    // directory it declares is longer than the file or cannot be held.
    explicit cPictureLibrary(const std::string& path);
    ~cPictureLibrary();

    // The first entry whose name equals `name` without regard to case; null when none does.
    const sPictureEntry* Find(const std::string& name) const;
    // The entry's data. Throws ETicketElementException (-1) when it lies beyond the file's
    // end or cannot be read; nothing is reserved for data the file does not hold.
    std::string Data(const sPictureEntry& entry) const;

private:
    std::unique_ptr<cFileReader> file_;
    std::vector<sPictureEntry> directory_;
};

struct sLibraryPicture {
    std::string name;   // Windows-1251, 1 to 51 bytes, no zero byte
    std::string bytes;  // the image file
};

// The most pixels a picture may have on a side. Wider pictures are shown at the question's
// width anyway, and the limit bounds the memory and time of decoding one (48 MiB of pixels).
inline constexpr int kMaxPictureSide = 4096;

// A picture's data decoded as the page shows it; `bitmap` holds the pixels of a bitmap,
// which is shown converted to JPEG, and is empty for a JPEG, which is shown as it is.
struct sDecodedPicture {
    sPictureSize size;
    std::optional<sRgbImage> bitmap;
};

// The data of the picture named `name`, a bitmap when the name ends in ".bmp" in any case and
// otherwise a JPEG file, decoded whole. Its header is read first, so that nothing is decoded
// of a picture over the limit. Throws ETicketElementException (99) with the name and the
// declared size when a side is over kMaxPictureSide; (-1) when no header reads, and (-1)
// with the name and the declared size when the data is damaged or ends before the image.
sDecodedPicture DecodePicture(const std::string& name, std::string_view data);

// Whether `name` can stand in a directory entry.
bool fitsPictureName(const std::string& name);

// The bytes of a library file holding `pictures` in their order, the data right after the
// directory. The caller has checked the names with fitsPictureName and that the file stays
// below 2 GiB.
std::string PictureLibraryFile(const std::vector<sLibraryPicture>& pictures);
