// Drives the formula renderer's exports with arbitrary formula texts: each input is
// measured and drawn on a bitmap of its box, at a size chosen by its first byte. Checks that
// the measure is stable, that a drawing needs no more than the box and a small margin, and
// that the bitmap's context comes back with its selections.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "glyphet/Glyphet.h"
#include "platform/gdi/DeviceContext.h"

namespace {

#define FUZZ_CHECK(cond) \
    do {                 \
        if (!(cond)) std::abort(); \
    } while (0)

// Formulas larger than this (in either direction) are measured but not drawn, as the
// program refuses them too.
constexpr int kLargestDrawn = 2048;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int sizes[] = {6, 10, 13, 14, 16, 24};
    const int fontSize = sizes[data[0] % 6];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);  // stops at a NUL like a C caller

    cDeviceContext measuring;
    const auto box = static_cast<std::uint32_t>(MSizeFormula(0, 0, &measuring, fontSize, kBlack, text.c_str()));
    FUZZ_CHECK(box == static_cast<std::uint32_t>(MSizeFormula(0, 0, &measuring, fontSize, kBlack, text.c_str())));
    const int W = static_cast<int>(box & 0xFFFF), H = static_cast<int>(box >> 16);
    if (W > kLargestDrawn || H > kLargestDrawn) return 0;

    cDeviceContext bitmap(W + 16, H + 8);
    const sLogPen pen = bitmap.pen();
    FUZZ_CHECK(MShowFormula(8, 4, &bitmap, fontSize, kBlack, text.c_str()) == 1);
    FUZZ_CHECK(bitmap.pen().width == pen.width && bitmap.pen().colour == pen.colour);
    FUZZ_CHECK(bitmap.font().face == "Times New Roman");
    return 0;
}
