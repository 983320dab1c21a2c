#include "platform/gdi/PictureFiles.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <jerror.h>

namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back
// to the decoder, so that no C++ frame is unwound through the library.
struct sJpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf resume;
    bool truncated = false;
};

void jumpBack(j_common_ptr info) { std::longjmp(reinterpret_cast<sJpegErrors*>(info->err)->resume, 1); }

// Warnings are not printed; a file that ends before its image does is remembered, also when
// a marker (the end of image) comes before the scan's data has held every block: libjpeg
// then fills the rest with grey instead of failing.
void noteWarning(j_common_ptr info, int level) {
    auto* errors = reinterpret_cast<sJpegErrors*>(info->err);
    const int code = errors->manager.msg_code;
    if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) errors->truncated = true;
}

// The most a progressive file may make libjpeg hold at once (it keeps the whole image's
// coefficients); a larger one fails instead of taking the memory.
constexpr long kMaxJpegMemory = 256L << 20;

// The header of the JPEG file read, and with `wholeImage` every row decoded. Kept free of
// objects with destructors: a longjmp may leave it from any libjpeg call.
bool readJpeg(const unsigned char* data, unsigned long size, bool wholeImage, sPictureSize& picture) {
    jpeg_decompress_struct info;
    sJpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jumpBack;
    errors.manager.emit_message = noteWarning;
    jpeg_create_decompress(&info);
    if (setjmp(errors.resume) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.mem->max_memory_to_use = kMaxJpegMemory;
    jpeg_mem_src(&info, data, size);
    jpeg_read_header(&info, TRUE);
    if (wholeImage) {
        jpeg_start_decompress(&info);
        const JDIMENSION rowBytes = info.output_width * static_cast<JDIMENSION>(info.output_components);
        JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, rowBytes, 1);
        while (info.output_scanline < info.output_height) jpeg_read_scanlines(&info, row, 1);
        jpeg_finish_decompress(&info);
    }
    picture = {static_cast<int>(info.image_width), static_cast<int>(info.image_height)};
    jpeg_destroy_decompress(&info);
    return !errors.truncated;
}

std::uint32_t le32(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

std::uint32_t le16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

constexpr std::int64_t kMaxJpegSide = 65500;  // JPEG_MAX_DIMENSION
// Run-length coding packs at most 255 pixels into a 2-byte run.
constexpr std::int64_t kMaxPixelsPerRleByte = 128;

struct sBitmapHeader {
    std::uint32_t dataOffset = 0;
    std::int64_t width = 0, height = 0, bitsPerPixel = 0, compression = 0;
};

// The fields of the bitmap's header that size its pixels: BITMAPFILEHEADER (14 bytes, the
// pixel data's offset at 10), then BITMAPCOREHEADER (12 bytes: 16-bit width and height) or
// a BITMAPINFOHEADER or later one (32-bit width and height, the compression at 30). The
// height is that of the rows, also of a top-down bitmap (stored negative).
std::optional<sBitmapHeader> bitmapHeader(std::string_view bytes) {
    if (bytes.size() < 26 || bytes.substr(0, 2) != "BM") return std::nullopt;
    sBitmapHeader header;
    header.dataOffset = le32(bytes, 10);
    const std::uint32_t headerSize = le32(bytes, 14);
    if (headerSize == 12) {
        header.width = le16(bytes, 18);
        header.height = le16(bytes, 20);
        header.bitsPerPixel = le16(bytes, 24);
    } else {
        if (headerSize < 40 || bytes.size() < 34) return std::nullopt;
        header.width = static_cast<std::int32_t>(le32(bytes, 18));
        header.height = static_cast<std::int32_t>(le32(bytes, 22));
        header.bitsPerPixel = le16(bytes, 28);
        header.compression = le32(bytes, 30);
    }
    if (header.height < 0) header.height = -header.height;
    if (header.width <= 0 || header.height == 0 || header.height > INT32_MAX) return std::nullopt;
    return header;
}

// Whether the bitmap's header fits its data: the rows of an uncompressed bitmap are all in
// the file, a run-length coded one holds at least a byte for every 128 pixels.
bool bitmapHeaderFitsData(std::string_view bytes) {
    const std::optional<sBitmapHeader> header = bitmapHeader(bytes);
    if (!header || header->width > kMaxJpegSide || header->height > kMaxJpegSide) return false;
    if (header->dataOffset >= bytes.size()) return false;
    const auto data = static_cast<std::int64_t>(bytes.size() - header->dataOffset);
    const std::int64_t pixels = header->width * header->height;
    const bool runLength = header->compression == 1 || header->compression == 2;  // BI_RLE8, BI_RLE4
    if (runLength) return pixels <= data * kMaxPixelsPerRleByte;
    const std::int64_t rowBytes = (header->width * header->bitsPerPixel + 31) / 32 * 4;
    return header->bitsPerPixel > 0 && rowBytes * header->height <= data;
}

struct UnrefLoader {
    void operator()(GdkPixbufLoader* loader) const { g_object_unref(loader); }
};

}  // namespace

std::optional<sPictureSize> jpegHeaderSize(std::string_view bytes) {
    sPictureSize picture;
    if (bytes.empty() || !readJpeg(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), false, picture))
        return std::nullopt;
    return picture;
}

std::optional<sPictureSize> bitmapHeaderSize(std::string_view bytes) {
    const std::optional<sBitmapHeader> header = bitmapHeader(bytes);
    if (!header) return std::nullopt;
    return sPictureSize{static_cast<int>(header->width), static_cast<int>(header->height)};
}

std::optional<sPictureSize> jpegPictureSize(std::string_view bytes) {
    sPictureSize picture;
    if (bytes.empty() || !readJpeg(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), true, picture))
        return std::nullopt;
    return picture;
}

std::optional<sRgbImage> decodeBitmap(std::string_view bytes) {
    if (!bitmapHeaderFitsData(bytes)) return std::nullopt;
    // The BMP loader alone: the bytes are never taken for another format.
    std::unique_ptr<GdkPixbufLoader, UnrefLoader> loader(gdk_pixbuf_loader_new_with_type("bmp", nullptr));
    if (!loader) return std::nullopt;
    const bool written = gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(bytes.data()),
                                                 bytes.size(), nullptr);
    // Closing is required even after a failed write, and reports an image cut short.
    const bool closed = gdk_pixbuf_loader_close(loader.get(), nullptr);
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader.get());  // owned by the loader
    if (!written || !closed || pixbuf == nullptr || gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB ||
        gdk_pixbuf_get_bits_per_sample(pixbuf) != 8)
        return std::nullopt;
    sRgbImage image;
    image.width = gdk_pixbuf_get_width(pixbuf);
    image.height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf), stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    if (image.width <= 0 || image.height <= 0 || channels < 3) return std::nullopt;
    image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    std::size_t out = 0;
    // A JPEG holds no transparency: the colour of every pixel is kept and its alpha dropped.
    for (int y = 0; y < image.height; ++y) {
        const guchar* row = pixels + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < image.width; ++x, row += channels) {
            image.rgb[out++] = row[0];
            image.rgb[out++] = row[1];
            image.rgb[out++] = row[2];
        }
    }
    return image;
}
