#pragma once
// Pictures read from the bytes of image files, as the picture library holds them: a JPEG
// file is checked by decoding it whole with libjpeg, a Windows bitmap is decoded by
// gdk-pixbuf's BMP loader into RGB rows. Damaged or truncated files are refused, and a
// bitmap whose header declares more pixels than its data can hold is refused before
// anything is reserved for its pixels. The size a file's header declares is read alone,
// without decoding, so that a caller can refuse a huge picture before it costs anything.

#include <optional>
#include <string_view>

#include "platform/gdi/ImageFiles.h"

struct sPictureSize {
    int width = 0;
    int height = 0;
};

// The size that the header of the JPEG file in `bytes` declares, read without decoding the
// image; nothing when no header reads.
std::optional<sPictureSize> jpegHeaderSize(std::string_view bytes);

// The size that the header of the Windows bitmap in `bytes` declares (the rows' count, also
// of a top-down bitmap); nothing when it is not a bitmap header or declares no pixels.
std::optional<sPictureSize> bitmapHeaderSize(std::string_view bytes);

// The size of the JPEG image in `bytes`; nothing when it does not decode to its end, its
// entropy-coded data included.
std::optional<sPictureSize> jpegPictureSize(std::string_view bytes);

// The Windows bitmap in `bytes`; nothing when it is damaged, truncated, or wider or taller
// than a JPEG file can be (65500 pixels).
std::optional<sRgbImage> decodeBitmap(std::string_view bytes);
