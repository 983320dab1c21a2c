#pragma once
// Image files of a device context's bitmap: JPEG (libjpeg, its default settings: quality
// 75, 4:2:0 sampling) for the program's pages, PNG for the author tool. Paths are
// Windows-1251, like every path of the program, and files are written by the platform's
// file writer (platform/Files.h): replaced whole, so a failed write leaves the old file as
// it was.

#include "platform/Files.h"

#include <string>
#include <vector>

class cDeviceContext;

// An image as rows of red, green, blue bytes, top row first: width * height * 3 bytes.
struct sRgbImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

// Each answers false when the bitmap is empty (JPEG holds no empty image) or the file
// cannot be written. A page's working image is written as eDurability::Working.
bool writeJpegFile(const cDeviceContext& dc, const std::string& path, eDurability durability = eDurability::Durable);
bool writeJpegFile(const sRgbImage& image, const std::string& path, eDurability durability = eDurability::Durable);
bool writePngFile(const cDeviceContext& dc, const std::string& path);
