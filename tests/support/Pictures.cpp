/*
 * Produces small single-colour images as file bytes and turns JPEG files back into pixels that a
 * test can probe. The bitmap is assembled in memory field by field, while the JPEG goes through
 * writeJpegFile and a temporary file that is read back and removed. jpegClaiming starts from such
 * a JPEG and overwrites its declared size. Decoded images hold three bytes per pixel, row by row
 * without padding, which is the layout isInk indexes.
 */
#include "support/Pictures.h"

#include "support/ProgramTree.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <jpeglib.h>
#include <unistd.h>

namespace {

// Appends the low `size` bytes, lowest first, as bitmap headers need: 54 in 4 bytes becomes 36 00
// 00 00 in hex. Size must not exceed 4, or the shift would reach the width of the word.
void putWord(std::string& bytes, std::uint32_t word, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(word >> (8 * i)));
}

sRgbImage filled(int width, int height, unsigned red, unsigned green, unsigned blue) {
    sRgbImage image{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        image.rgb.push_back(static_cast<unsigned char>(red));
        image.rgb.push_back(static_cast<unsigned char>(green));
        image.rgb.push_back(static_cast<unsigned char>(blue));
    }
    return image;
}

}  // namespace

std::string bitmapFile(int width, int height, unsigned red, unsigned green, unsigned blue) {
    // Bitmap rows are padded to a multiple of 4 bytes: a width of 3 gives 9 bytes, rounded up to
    // 12, while a width of 4 gives exactly 12.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    std::string bytes = "BM";
    putWord(bytes, static_cast<std::uint32_t>(54 + rowBytes * height), 4);
    putWord(bytes, 0, 4);
    putWord(bytes, 54, 4);  // pixel data offset
    putWord(bytes, 40, 4);  // BITMAPINFOHEADER
    putWord(bytes, static_cast<std::uint32_t>(width), 4);
    putWord(bytes, static_cast<std::uint32_t>(height), 4);
    putWord(bytes, 1, 2);   // planes
    putWord(bytes, 24, 2);  // bits per pixel
    putWord(bytes, 0, 4);   // no compression
    putWord(bytes, static_cast<std::uint32_t>(rowBytes * height), 4);
    // The resolution and palette fields, left at zero, complete the 40-byte header, so the pixels
    // start at offset 54.
    for (int i = 0; i < 4; ++i) putWord(bytes, 0, 4);
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            row.push_back(static_cast<char>(blue));
            row.push_back(static_cast<char>(green));
            row.push_back(static_cast<char>(red));
        }
        row.resize(static_cast<std::size_t>(rowBytes), '\0');
        bytes += row;
    }
    return bytes;
}

std::string jpegFile(int width, int height, unsigned red, unsigned green, unsigned blue) {
    // The process id keeps test programs running in parallel apart; within one process the name
    // repeats, so calls must not overlap.
    const std::string path = std::filesystem::temp_directory_path() / ("varnix-jpeg-" + std::to_string(getpid()) + ".jpg");
    writeJpegFile(filled(width, height, red, green, blue), path);
    std::string bytes = fileBytes(path);
    std::filesystem::remove(path);
    return bytes;
}

std::string jpegClaiming(int width, int height) {
    std::string bytes = jpegFile(8, 8, 0, 0, 0);
    // The baseline frame header: FF C0, its length, the precision, then height and width
    // big-endian.
    const std::size_t frame = bytes.find("\xFF\xC0");
    if (frame == std::string::npos) return bytes;
    // Each size is cut to 16 bits, so it must lie in 0 to 65535; a height of 1000 is stored as 03
    // E8 in hex.
    bytes[frame + 5] = static_cast<char>(height >> 8);
    bytes[frame + 6] = static_cast<char>(height);
    bytes[frame + 7] = static_cast<char>(width >> 8);
    bytes[frame + 8] = static_cast<char>(width);
    return bytes;
}

sRgbImage decodedJpegFile(const std::string& path) {
    const std::string bytes = fileBytes(path);
    sRgbImage image;
    if (bytes.size() < 4) return image;
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);  // the test's own files: a fatal error ends the test run
    jpeg_create_decompress(&info);
    // The decoder reads from this buffer without copying it, so `bytes` must outlive the
    // decompression.
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&info, TRUE);
    // Must follow jpeg_read_header, which sets a default, and precede jpeg_start_decompress; it
    // makes each pixel take the 3 bytes the buffer is sized for.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.rgb.data() + static_cast<std::size_t>(info.output_scanline) * image.width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

bool isInk(const sRgbImage& image, int x, int y) {
    // The caller keeps x and y inside the image, as nothing is checked here. With a width of 10,
    // pixel (2, 1) starts at (10 + 2) * 3 = 36.
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 3;
    return image.rgb[at] < 160 && image.rgb[at + 1] < 160 && image.rgb[at + 2] < 160;
}
