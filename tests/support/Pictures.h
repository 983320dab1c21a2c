#pragma once
// Image files for the picture and formula tests, made and read with the real libraries: a
// 24-bit Windows bitmap written byte by byte, a JPEG encoded by libjpeg, and a JPEG file
// decoded back into pixels.

#include "platform/gdi/ImageFiles.h"

#include <string>

// A bottom-up 24-bit bitmap of width x height, each pixel (red, green, blue) = `pixel`.
std::string bitmapFile(int width, int height, unsigned red, unsigned green, unsigned blue);

// A JPEG file (libjpeg's defaults) of width x height in one colour.
std::string jpegFile(int width, int height, unsigned red, unsigned green, unsigned blue);

// A whole JPEG file of one 8 x 8 block whose frame header declares width x height: the
// file ends, with its end-of-image marker, long before such an image would.
std::string jpegClaiming(int width, int height);

// The JPEG file at `path` decoded; an empty image when it does not decode.
sRgbImage decodedJpegFile(const std::string& path);

// Whether the pixel at (x, y) of `image` is darker than light grey in every channel.
bool isInk(const sRgbImage& image, int x, int y);
