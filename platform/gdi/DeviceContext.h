#pragma once
// A device context in the manner of Windows GDI, drawing on a bitmap held as a cairo image
// surface: a selected font, pen and brush, a text colour, a current position, saved states,
// and the text, line, curve and pixel operations the formula renderer and the formula
// element use. Coordinates are integer device pixels with y growing downwards; lines are
// drawn without anti-aliasing, so a pen of width 1 covers exactly one pixel row or column.
// Text is Windows-1251 bytes, or Symbol codes when the font's face is "Symbol". The
// resolution is 96 pixels per inch.
//
// This object is the device context handle that crosses the formula renderer's exports.
// It is not thread-safe; one thread uses one context at a time.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/gdi/Colour.h"
#include "platform/gdi/FontFaces.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_scaled_font cairo_scaled_font_t;

struct sLogPen {
    int width = 1;
    COLORREF colour = kBlack;
};

// A hollow brush fills nothing; a solid one fills the inside of rectangles and dots.
struct sLogBrush {
    bool hollow = true;
    COLORREF colour = kBlack;
};

// Text metrics as GDI's TEXTMETRIC has them, in pixels: height = ascent + descent, and the
// internal leading is the part of the height above the character height.
struct sTextMetrics {
    int ascent = 0;
    int descent = 0;
    int height = 0;
    int internalLeading = 0;
};

struct sSize {
    int cx = 0;
    int cy = 0;
};

struct sPoint {
    int x = 0;
    int y = 0;
};

enum class eHalf { Left, Right };

class cDeviceContext {
public:
    static constexpr int kPixelsPerInch = 96;
    // The largest bitmap side cairo and JPEG files can hold.
    static constexpr int kMaxBitmapSide = 32767;

    // A context with a white bitmap of the given size (0 x 0 allowed), a 16-pixel
    // "Times New Roman", a black pen of width 1, a hollow brush, black text on a
    // transparent background. A size out of range gives an empty bitmap.
    explicit cDeviceContext(int width = 0, int height = 0);
    ~cDeviceContext();
    cDeviceContext(const cDeviceContext&) = delete;
    cDeviceContext& operator=(const cDeviceContext&) = delete;

    // Replaces the bitmap by a white one of the new size; the selections stay. Answers false
    // (and leaves the bitmap as it was) when a side is negative or above kMaxBitmapSide.
    bool CreateBitmap(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // Pushes the selections, colours, background mode and position; answers the number of
    // the saved state, from 1.
    int SaveDC();
    // Returns to the state saved under `saved` (negative: that many states back) and drops
    // it and every later one; false when no such state exists.
    bool RestoreDC(int saved);

    // Each selection answers the one it replaces. SelectFont answers false when the font's
    // face cannot show text (no font installed); the selection is then left as it was.
    bool SelectFont(const sLogFont& font);
    const sLogFont& font() const { return state_.font; }
    sLogPen SelectPen(const sLogPen& pen);
    const sLogPen& pen() const { return state_.pen; }
    sLogBrush SelectBrush(const sLogBrush& brush);
    const sLogBrush& brush() const { return state_.brush; }
    COLORREF SetTextColor(COLORREF colour);
    COLORREF textColor() const { return state_.textColour; }
    // Transparent text leaves the background; opaque text first fills its cell with the
    // background colour (white).
    void SetBkTransparent(bool transparent) { state_.transparent = transparent; }

    // Writes `text` with its cell's top-left corner at (x, y).
    void TextOut(int x, int y, std::string_view text);
    // The advance width of `text` and the font's height.
    sSize GetTextExtent(std::string_view text) const;
    sTextMetrics GetTextMetrics() const;

    void MoveTo(int x, int y);
    // A line from the current position to (x, y), which becomes the current position.
    void LineTo(int x, int y);
    void Polyline(const std::vector<sPoint>& points);
    // Half of the ellipse inscribed in the rectangle, with the pen.
    void HalfEllipse(int left, int top, int right, int bottom, eHalf half);
    // Cubic Bézier curves: a start point, then three points (two controls, an end) a curve.
    void PolyBezier(const std::vector<sPoint>& points);
    // The outline with the pen inside the rectangle (right and bottom excluded, as in GDI);
    // the inside filled with the brush unless it is hollow.
    void Rectangle(int left, int top, int right, int bottom);
    // A filled disc of the pen's colour; radius 0 is one pixel.
    void FilledDot(int cx, int cy, int radius);
    // Fills the rectangle (right and bottom excluded) with the colour.
    void FillRect(int left, int top, int right, int bottom, COLORREF colour);

    // The pixel's colour, or CLR_INVALID outside the bitmap.
    COLORREF GetPixel(int x, int y) const;
    // Whether row `y` holds a pixel other than `colour` between columns `left` and `right`
    // (excluded), both clipped to the bitmap; false for a row outside it. Reads the bitmap's
    // row directly: the cost is one comparison a pixel, so scanning an image is linear in
    // its area.
    bool RowHasOtherThan(int y, int left, int right, COLORREF colour) const;
    void SetPixel(int x, int y, COLORREF colour);

    // The bitmap, for encoders; pending drawing is flushed.
    cairo_surface_t* surface() const;

private:
    struct sState {
        sLogFont font;
        sLogPen pen;
        sLogBrush brush;
        COLORREF textColour = kBlack;
        bool transparent = true;
        sPoint position;
    };

    void makeScaledFont();
    void setSource(COLORREF colour);
    void stroke();
    // Coordinates of pixel centres for the pen: half a pixel in for odd widths.
    double penOffset() const;
    // The pixel data of row `y` (inside the bitmap), flushed of pending drawing.
    const std::uint32_t* row(int y) const;

    int width_ = 0;
    int height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    cairo_scaled_font_t* scaledFont_ = nullptr;
    sState state_;
    std::vector<sState> saved_;
    mutable bool dirty_ = false;  // drawing not yet flushed to the pixel data
};
