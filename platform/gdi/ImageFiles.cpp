/*
 * Turns pixels into the bytes of an image file in memory and only then hands them to
 * writeFileReplacing, so a target path is not touched before compression is done. A device
 * context's JPEG goes through rgbRows into an sRgbImage and on to the other writeJpegFile, which
 * does the encoding. PNG skips that step: cairo encodes the surface itself and appendBytes gathers
 * its output.
 */
#include "platform/gdi/ImageFiles.h"

#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include "platform/Files.h"
#include "platform/gdi/DeviceContext.h"

namespace {

// The bitmap as rows of red, green, blue bytes.
sRgbImage rgbRows(cairo_surface_t* surface, int width, int height) {
    // One factor is widened first, so the product is figured in size_t and not in int.
    sRgbImage image{width, height, std::vector<unsigned char>(static_cast<std::size_t>(width) * height * 3)};
    std::vector<unsigned char>& rgb = image.rgb;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::size_t out = 0;
    for (int y = 0; y < height; ++y) {
        // Rows are found by the stride, since cairo may pad them. A pixel is one native 32-bit
        // word with red in bits 16 to 23: 0x00FF8040 gives the bytes 255, 128, 64.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            rgb[out++] = static_cast<unsigned char>(row[x] >> 16);
            rgb[out++] = static_cast<unsigned char>(row[x] >> 8);
            rgb[out++] = static_cast<unsigned char>(row[x]);
        }
    }
    return image;
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool writeJpegFile(const cDeviceContext& dc, const std::string& path, eDurability durability) {
    if (dc.width() == 0 || dc.height() == 0) return false;
    return writeJpegFile(rgbRows(dc.surface(), dc.width(), dc.height()), path, durability);
}

bool writeJpegFile(const sRgbImage& image, const std::string& path, eDurability durability) {
    const int width = image.width, height = image.height;
    // The encoding loop points straight into `rgb` by row number, so the size must match exactly:
    // a 2 by 2 image needs 12 bytes.
    if (width <= 0 || height <= 0 || image.rgb.size() != static_cast<std::size_t>(width) * height * 3) return false;
    const std::vector<unsigned char>& rgb = image.rgb;

    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output with malloc and stores its final address and size on finishing.
    // Destroying the compressor does not release it, hence the std::free once the file is written.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg's row type is not const, but compression only reads the rows.
        JSAMPROW row = const_cast<unsigned char*>(rgb.data()) + static_cast<std::size_t>(info.next_scanline) * width * 3;
        // Each call advances next_scanline, which ends the loop and picks the next row: at width
        // 100, row 2 starts at byte 600.
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const bool written = writeFileReplacing(path, std::string_view(reinterpret_cast<const char*>(buffer), size), nullptr, durability);
    std::free(buffer);
    return written;
}

bool writePngFile(const cDeviceContext& dc, const std::string& path) {
    if (dc.width() == 0 || dc.height() == 0) return false;
    std::vector<unsigned char> bytes;
    if (cairo_surface_write_to_png_stream(dc.surface(), appendBytes, &bytes) != CAIRO_STATUS_SUCCESS) return false;
    return writeFileReplacing(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}
