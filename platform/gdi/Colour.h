#pragma once
// Colours as GDI's COLORREF: 0x00BBGGRR, red in the low byte.

#include <cstdint>

using COLORREF = std::uint32_t;

// What a pixel outside the bitmap reads as.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

constexpr COLORREF rgbColour(unsigned red, unsigned green, unsigned blue) {
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

constexpr COLORREF kBlack = rgbColour(0, 0, 0);
constexpr COLORREF kWhite = rgbColour(255, 255, 255);
constexpr COLORREF kRed = rgbColour(255, 0, 0);
constexpr COLORREF kBlue = rgbColour(0, 0, 255);

constexpr unsigned redOf(COLORREF c) { return c & 0xFF; }
constexpr unsigned greenOf(COLORREF c) { return (c >> 8) & 0xFF; }
constexpr unsigned blueOf(COLORREF c) { return (c >> 16) & 0xFF; }
