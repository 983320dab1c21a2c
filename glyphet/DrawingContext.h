#pragma once
// The drawing state of one export call: the caller's device context with the formula's
// font, pen and brush selected, a memory context for measuring text by its ink (made on the
// first measurement, so that drawing a laid-out tree does not pay for it), and the
// text operations the layout and drawing are built from. Text is set in bold italic
// "Times New Roman", or in "Symbol" between UseSymbolFace and UseTextFace.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "glyphet/InkBox.h"
#include "platform/gdi/DeviceContext.h"

namespace glyphet {

class InkCache;

class DrawingContext {
public:
    // Sizes outside this range (points) cannot be drawn: fonts beyond it are either
    // invisible or large enough to make a single glyph a memory hazard.
    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 400;

    // Saves the target's state and selects the formula's font, pen (1 pixel wide up to
    // size 13, 2 up to 18, then Grown(2, size)) and hollow brush in `colour`, with transparent text.
    // Ok() tells whether that succeeded; a null target or a size out of range does not.
    // `inks`, when given, keeps measured ink boxes across contexts; it must outlive this one.
    DrawingContext(cDeviceContext* target, int size, COLORREF colour, InkCache* inks = nullptr);
    // Restores the target's state.
    ~DrawingContext();
    DrawingContext(const DrawingContext&) = delete;
    DrawingContext& operator=(const DrawingContext&) = delete;

    bool Ok() const { return ok_; }
    cDeviceContext& Target() { return *target_; }
    int PenWidth() const { return penWidth_; }

    void UseSymbolFace();
    void UseTextFace();

    // The ink box of `text` at `size` in the current face: the one the ink cache kept, or
    // measured. Cost of a measurement: the text is drawn once on the memory bitmap and only
    // its extent is scanned, row by row; the "a" is measured once a face and size.
    sInk Measure(std::string_view text, int size);
    // The advance width and the character height (font height less internal leading).
    sSize TextExtent(std::string_view text, int size);
    // Text whose baseline lies X / 2 below the axis, for a box with its top at `top`.
    void DrawAxisText(int x, int top, int B, int X, std::string_view text, int size);
    // Text whose character cell (the font height less internal leading) starts at `top`.
    void DrawCellText(int x, int top, std::string_view text, int size);
    // Text three quarters of the ascent above `axisY`.
    void DrawOperatorText(int x, int axisY, std::string_view text, int size);

private:
    sLogFont fontAt(int size) const;
    // The memory context, made white and transparent on first use.
    cDeviceContext& memory();
    // The first and last rows with ink of `text` written at (0, 0), or {first, first - 1}.
    std::pair<int, int> inkRows(std::string_view text, sSize extent);

    cDeviceContext* target_;
    InkCache* inks_;
    int saved_ = 0;
    bool ok_ = false;
    int penWidth_ = 1;
    std::string face_ = "Times New Roman";
    std::optional<cDeviceContext> memory_;
    std::map<std::pair<std::string, int>, int> inkHeightOfA_;
};

// A pen of its own colour and the context's width for one mark, selected while it lives;
// the target's state is saved before and restored after.
class MarkPen {
public:
    MarkPen(DrawingContext& dc, COLORREF colour);
    ~MarkPen();
    MarkPen(const MarkPen&) = delete;
    MarkPen& operator=(const MarkPen&) = delete;

private:
    cDeviceContext& target_;
    int saved_;
};

// A length of the formula's lines, gaps and signs at `size` points: `pixels` itself up to
// size 18, and above it in proportion to the size, as `pixels` is at size 16, so that a large
// formula keeps the proportions of a small one.
int Grown(int pixels, int size);

// The pixel height of a size in points at 96 pixels per inch, rounded as MulDiv does;
// at least 1.
int PixelHeight(int size);

}  // namespace glyphet
