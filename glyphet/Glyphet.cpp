#include "glyphet/Glyphet.h"

#include <exception>
#include <memory>

#include "glyphet/DrawingContext.h"
#include "glyphet/InkCache.h"
#include "glyphet/Layout.h"
#include "glyphet/LayoutCache.h"
#include "platform/gdi/CodePages.h"
#include "platform/gdi/ImageFiles.h"

namespace {

using namespace glyphet;

// The library's layouts: a formula measured and then drawn is laid out once.
LayoutCache& layouts() {
    static LayoutCache cache;
    return cache;
}

// The library's measured names and signs, which recur from formula to formula.
InkCache& inks() {
    static InkCache cache;
    return cache;
}

// The laid-out tree of `text`, or none when it cannot be parsed (too deep).
LayoutCache::Tree prepare(DrawingContext& dc, const char* text, int size) {
    if (text == nullptr) return nullptr;
    return layouts().Get(dc, text, size);
}

// Runs `body`, turning any exception (out of memory) into `failed`: nothing C++ may cross
// the C boundary.
template <typename Body>
std::int32_t guarded(std::int32_t failed, Body body) {
    try {
        return body();
    } catch (...) {
        return failed;
    }
}

}  // namespace

extern "C" {

std::int32_t MShowFormula(std::int32_t x, std::int32_t y, cDeviceContext* dc, std::int32_t size, std::uint32_t colour,
                          const char* text) {
    return guarded(1, [&] {
        DrawingContext context(dc, size, colour, &inks());
        if (!context.Ok()) return 1;
        if (const LayoutCache::Tree root = prepare(context, text, size)) Draw(context, *root, x, y, 0);
        return 1;
    });
}

std::int32_t MSizeFormula(std::int32_t, std::int32_t, cDeviceContext* dc, std::int32_t size, std::uint32_t colour,
                          const char* text) {
    return guarded(0, [&] {
        DrawingContext context(dc, size, colour, &inks());
        if (!context.Ok()) return 0;
        const LayoutCache::Tree root = prepare(context, text, size);
        if (root == nullptr) return 0;
        const auto H = static_cast<std::uint32_t>(root->name->H);
        const auto W = static_cast<std::uint32_t>(root->name->W);
        // A box beyond 16 bits either way has no answer: its low bits would pass for a small
        // formula.
        if (W > 0xFFFF || H > 0xFFFF) return 0;
        return static_cast<std::int32_t>((H << 16) | W);
    });
}

std::int32_t MShowFormulaJpg(const char* fileName, std::uint32_t colour, std::int32_t size, const char* text) {
    return guarded(0, [&] {
        if (fileName == nullptr) return 0;
        cDeviceContext bitmap;
        {
            DrawingContext context(&bitmap, size, colour, &inks());
            if (!context.Ok()) return 0;
            const LayoutCache::Tree root = prepare(context, text, size);
            // The bitmap takes the formula's size before anything is drawn on it.
            if (root == nullptr || root->name->W <= 0 || root->name->H <= 0 ||
                !bitmap.CreateBitmap(root->name->W, root->name->H))
                return 0;
            Draw(context, *root, 0, 0, 0);
        }
        return writeJpegFile(bitmap, fileName) ? 1 : 0;
    });
}

}
