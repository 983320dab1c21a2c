#pragma once
// Glyphet, the formula renderer: three C functions that draw a formula text onto a device
// context, measure it, or render it into a JPEG file. Texts are NUL-terminated Windows-1251
// strings in the formula language; sizes are font sizes in points (1 to 400); colours are
// COLORREF values (0x00BBGGRR). The device context is the program's cDeviceContext
// (platform/gdi), passed as an opaque pointer. The library keeps the layouts of the last few
// formulas by text and size (a bounded cache), so measuring a formula and then drawing it
// lays it out once; nothing else is kept between calls. Calls need not be serialised, but
// one device context must not be used by two calls at once. No C++ exception leaves these
// functions.

#include <cstdint>

class cDeviceContext;

#if defined(GLYPHET_BUILD)
#define GLYPHET_EXPORT __attribute__((visibility("default")))
#else
#define GLYPHET_EXPORT
#endif

extern "C" {

// Draws `text` with its box's top-left corner at (x, y). Answers 1, also when nothing could
// be drawn (a null context or text, a size out of range, nesting too deep); the context's
// selections are as they were afterwards.
GLYPHET_EXPORT std::int32_t MShowFormula(std::int32_t x, std::int32_t y, cDeviceContext* dc, std::int32_t size,
                                         std::uint32_t colour, const char* text);

// The formula's box: (H << 16) | W in pixels. Answers 0 when the context cannot be set up,
// the text cannot be laid out (null, or nesting too deep) or the box is wider or taller
// than 65535 pixels. The first two arguments are not used; nothing is drawn.
GLYPHET_EXPORT std::int32_t MSizeFormula(std::int32_t unusedX, std::int32_t unusedY, cDeviceContext* dc,
                                         std::int32_t size, std::uint32_t colour, const char* text);

// Renders `text` on a white bitmap exactly its box's size and saves it as a JPEG file named
// by `fileName` (Windows-1251), replacing the file whole. Answers 1 when the file was
// written, 0 when the formula has an empty or over-large box or the file cannot be written.
GLYPHET_EXPORT std::int32_t MShowFormulaJpg(const char* fileName, std::uint32_t colour, std::int32_t size,
                                            const char* text);

}
