/*
 * Turns GDI-style calls into cairo paths on an RGB24 image. The selections live in one state
 * value, which SaveDC copies and RestoreDC puts back; the scaled font is derived from that state
 * and has to be rebuilt whenever its font changes. Lines and curves build a path and end in
 * stroke(), while areas are filled directly, and both mark the bitmap dirty. Pixel reads go
 * through row(), which flushes cairo first when that mark is set. Pen, brush and colour are handed
 * to cairo at each drawing call, so replacing the bitmap loses none of them.
 */
#include "platform/gdi/DeviceContext.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "platform/gdi/CodePages.h"

namespace {

// When cairo cannot make the surface it returns one in an error state, on which the painting does
// nothing. The caller therefore has to check the status, and owns the surface either way.
cairo_surface_t* whiteSurface(int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    return surface;
}

bool validSide(int side) { return side >= 0 && side <= cDeviceContext::kMaxBitmapSide; }

}  // namespace

cDeviceContext::cDeviceContext(int width, int height) {
    // The 0 x 0 fallback gives the other methods a surface and a cairo context to work on even
    // when the requested size is refused.
    if (!CreateBitmap(width, height)) CreateBitmap(0, 0);
    makeScaledFont();
}

cDeviceContext::~cDeviceContext() {
    if (scaledFont_ != nullptr) cairo_scaled_font_destroy(scaledFont_);
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

bool cDeviceContext::CreateBitmap(int width, int height) {
    if (!validSide(width) || !validSide(height)) return false;
    // The new surface is made and checked before the old one is released, so a failure leaves the
    // current bitmap usable.
    cairo_surface_t* surface = whiteSurface(width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    if (cr_ != nullptr) cairo_destroy(cr_);
    if (surface_ != nullptr) cairo_surface_destroy(surface_);
    surface_ = surface;
    cr_ = cairo_create(surface_);
    // Anti-aliasing belongs to the cairo context, so it has to be switched off again for each new
    // bitmap.
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    width_ = width;
    height_ = height;
    dirty_ = false;
    return true;
}

int cDeviceContext::SaveDC() {
    saved_.push_back(state_);
    return static_cast<int>(saved_.size());
}

bool cDeviceContext::RestoreDC(int saved) {
    const int count = static_cast<int>(saved_.size());
    // With three states saved, -1 becomes 3, the latest, and -3 becomes 1; -4 becomes 0 and is
    // refused below.
    if (saved < 0) saved = count + 1 + saved;
    if (saved < 1 || saved > count) return false;
    // Compared before state_ is overwritten, because the scaled font is not part of the saved
    // state and must follow the font.
    const bool fontChanged = !(saved_[saved - 1].font == state_.font);
    state_ = saved_[saved - 1];
    saved_.resize(saved - 1);
    if (fontChanged) makeScaledFont();
    return true;
}

bool cDeviceContext::SelectFont(const sLogFont& font) {
    // The face is tested before anything changes, which is what keeps the old selection on
    // failure.
    if (cairo_font_face_status(cairoFaceOf(font)) != CAIRO_STATUS_SUCCESS) return false;
    if (font == state_.font && scaledFont_ != nullptr) return true;
    state_.font = font;
    makeScaledFont();
    return scaledFont_ != nullptr;
}

void cDeviceContext::makeScaledFont() {
    if (scaledFont_ != nullptr) cairo_scaled_font_destroy(scaledFont_);
    // Stays null on each failing path below; text output then draws nothing and the metrics are
    // zero.
    scaledFont_ = nullptr;
    cairo_font_face_t* face = cairoFaceOf(state_.font);
    if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) return;
    cairo_matrix_t fontMatrix, identity;
    const double size = state_.font.pixelHeight > 0 ? state_.font.pixelHeight : 1;
    cairo_matrix_init_scale(&fontMatrix, size, size);
    cairo_matrix_init_identity(&identity);
    // Whole-pixel advances and metrics, as GDI gives them.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &fontMatrix, &identity, options);
    cairo_font_options_destroy(options);
    if (cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS) {
        cairo_scaled_font_destroy(scaled);
        return;
    }
    scaledFont_ = scaled;
}

sLogPen cDeviceContext::SelectPen(const sLogPen& pen) {
    sLogPen old = state_.pen;
    state_.pen = pen;
    return old;
}

sLogBrush cDeviceContext::SelectBrush(const sLogBrush& brush) {
    sLogBrush old = state_.brush;
    state_.brush = brush;
    return old;
}

COLORREF cDeviceContext::SetTextColor(COLORREF colour) {
    COLORREF old = state_.textColour;
    state_.textColour = colour;
    return old;
}

namespace {

std::string utf8OfText(std::string_view text, const sLogFont& font) {
    return utf8Of(text, isSymbolFace(font.face) ? unicodeOfSymbolCode : unicodeOfCp1251);
}

}  // namespace

void cDeviceContext::TextOut(int x, int y, std::string_view text) {
    if (scaledFont_ == nullptr || text.empty()) return;
    const sTextMetrics metrics = GetTextMetrics();
    if (!state_.transparent) {
        const sSize extent = GetTextExtent(text);
        FillRect(x, y, x + extent.cx, y + extent.cy, kWhite);
    }
    const std::string utf8 = utf8OfText(text, state_.font);
    cairo_set_scaled_font(cr_, scaledFont_);
    setSource(state_.textColour);
    // Cairo places text by its baseline, GDI by the top of the cell: with y = 10 and an ascent of
    // 14 the baseline is at 24.
    cairo_move_to(cr_, x, y + metrics.ascent);
    cairo_show_text(cr_, utf8.c_str());
    // Showing text leaves a current point behind, and a following cairo_arc would draw a line from
    // it.
    cairo_new_path(cr_);
    dirty_ = true;
}

sSize cDeviceContext::GetTextExtent(std::string_view text) const {
    const sTextMetrics metrics = GetTextMetrics();
    if (scaledFont_ == nullptr || text.empty()) return {0, metrics.height};
    const std::string utf8 = utf8OfText(text, state_.font);
    cairo_text_extents_t extents;
    cairo_scaled_font_text_extents(scaledFont_, utf8.c_str(), &extents);
    // The advance is used rather than the inked width, so trailing spaces count and successive
    // pieces of text line up.
    return {static_cast<int>(std::lround(extents.x_advance)), metrics.height};
}

sTextMetrics cDeviceContext::GetTextMetrics() const {
    sTextMetrics metrics;
    if (scaledFont_ == nullptr) return metrics;
    cairo_font_extents_t extents;
    cairo_scaled_font_extents(scaledFont_, &extents);
    metrics.ascent = static_cast<int>(std::lround(extents.ascent));
    metrics.descent = static_cast<int>(std::lround(extents.descent));
    metrics.height = metrics.ascent + metrics.descent;
    // A character height of 16 with ascent 14 and descent 4 gives a height of 18 and a leading of
    // 2.
    metrics.internalLeading = std::max(0, metrics.height - state_.font.pixelHeight);
    return metrics;
}

void cDeviceContext::setSource(COLORREF colour) {
    cairo_set_source_rgb(cr_, redOf(colour) / 255.0, greenOf(colour) / 255.0, blueOf(colour) / 255.0);
}

// A line of width 1 at x = 10 is centred on 10.5 and covers column 10; one of width 2 is centred
// on 10 and covers columns 9 and 10.
double cDeviceContext::penOffset() const { return state_.pen.width % 2 == 0 ? 0.0 : 0.5; }

void cDeviceContext::stroke() {
    cairo_set_line_width(cr_, state_.pen.width > 0 ? state_.pen.width : 1);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    setSource(state_.pen.colour);
    cairo_stroke(cr_);
    dirty_ = true;
}

void cDeviceContext::MoveTo(int x, int y) { state_.position = {x, y}; }

void cDeviceContext::LineTo(int x, int y) {
    const double o = penOffset();
    cairo_move_to(cr_, state_.position.x + o, state_.position.y + o);
    cairo_line_to(cr_, x + o, y + o);
    stroke();
    state_.position = {x, y};
}

void cDeviceContext::Polyline(const std::vector<sPoint>& points) {
    if (points.empty()) return;
    const double o = penOffset();
    cairo_move_to(cr_, points[0].x + o, points[0].y + o);
    for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr_, points[i].x + o, points[i].y + o);
    stroke();
}

void cDeviceContext::HalfEllipse(int left, int top, int right, int bottom, eHalf half) {
    const double o = penOffset();
    const double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
    const double cx = left + rx + o, cy = top + ry + o;
    // This must come before the scaling: a zero factor gives a matrix that cannot be inverted,
    // which puts the cairo context into an error state.
    if (rx <= 0 || ry <= 0) {  // a degenerate ellipse is the line it collapses to
        cairo_move_to(cr_, cx, top + o);
        cairo_line_to(cr_, cx, bottom + o);
        stroke();
        return;
    }
    const double pi = std::numbers::pi;
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, rx, ry);
    // Since y grows downwards, angle pi / 2 is the bottom and 3 * pi / 2 the top, so the left half
    // runs from the bottom through pi to the top.
    if (half == eHalf::Left)
        cairo_arc(cr_, 0, 0, 1, pi / 2, 3 * pi / 2);
    else
        cairo_arc(cr_, 0, 0, 1, -pi / 2, pi / 2);
    cairo_restore(cr_);  // the pen keeps its width under the scaling
    stroke();
}

void cDeviceContext::PolyBezier(const std::vector<sPoint>& points) {
    if (points.size() < 4) return;
    const double o = penOffset();
    cairo_move_to(cr_, points[0].x + o, points[0].y + o);
    // Each curve starts where the last one ended. Seven points give two curves, at i = 1 and 4;
    // with six, the two left over are ignored.
    for (std::size_t i = 1; i + 2 < points.size(); i += 3)
        cairo_curve_to(cr_, points[i].x + o, points[i].y + o, points[i + 1].x + o, points[i + 1].y + o,
                       points[i + 2].x + o, points[i + 2].y + o);
    stroke();
}

void cDeviceContext::Rectangle(int left, int top, int right, int bottom) {
    if (!state_.brush.hollow) FillRect(left, top, right, bottom, state_.brush.colour);
    const double o = penOffset();
    // For columns 0 to 10 and a pen of width 1 the outline runs from 0.5 to 9.5, so column 9 is
    // the last one touched. It is drawn after the fill so that it stays on top.
    cairo_rectangle(cr_, left + o, top + o, right - left - 1, bottom - top - 1);
    stroke();
}

void cDeviceContext::FilledDot(int cx, int cy, int radius) {
    if (radius <= 0) {
        FillRect(cx, cy, cx + 1, cy + 1, state_.pen.colour);
        return;
    }
    cairo_arc(cr_, cx + 0.5, cy + 0.5, radius, 0, 2 * std::numbers::pi);
    setSource(state_.pen.colour);
    cairo_fill(cr_);
    dirty_ = true;
}

void cDeviceContext::FillRect(int left, int top, int right, int bottom, COLORREF colour) {
    if (right <= left || bottom <= top) return;
    cairo_rectangle(cr_, left, top, right - left, bottom - top);
    setSource(colour);
    cairo_fill(cr_);
    dirty_ = true;
}

const std::uint32_t* cDeviceContext::row(int y) const {
    // Reading before a flush could miss drawing that cairo still holds back. The mark spares a
    // scan over many rows from flushing at each one.
    if (dirty_) {
        cairo_surface_flush(surface_);
        dirty_ = false;
    }
    // The stride is in bytes and may exceed four times the width, so the row is found on the byte
    // pointer before the cast.
    const unsigned char* data = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
    return reinterpret_cast<const std::uint32_t*>(data);
}

COLORREF cDeviceContext::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
    const std::uint32_t xrgb = row(y)[x];
    // The bitmap keeps red in the high byte and COLORREF in the low one: 0xFF0000 in the bitmap is
    // returned as 0x0000FF.
    return rgbColour((xrgb >> 16) & 0xFF, (xrgb >> 8) & 0xFF, xrgb & 0xFF);
}

bool cDeviceContext::RowHasOtherThan(int y, int left, int right, COLORREF colour) const {
    left = std::max(left, 0);
    right = std::min(right, width_);
    if (y < 0 || y >= height_ || left >= right) return false;
    // An RGB24 pixel is 0x??RRGGBB in native order; its top byte is undefined.
    constexpr std::uint32_t kRgb = 0x00FFFFFF;
    // The colour is put into the bitmap's byte order once, so the loop compares whole pixels
    // without converting each.
    const std::uint32_t wanted = (std::uint32_t{redOf(colour)} << 16) | (std::uint32_t{greenOf(colour)} << 8) | blueOf(colour);
    const std::uint32_t* pixels = row(y);
    for (int x = left; x < right; ++x)
        if ((pixels[x] & kRgb) != wanted) return true;
    return false;
}

void cDeviceContext::SetPixel(int x, int y, COLORREF colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    FillRect(x, y, x + 1, y + 1, colour);
}

cairo_surface_t* cDeviceContext::surface() const {
    // Encoders read the pixel data themselves, without passing through row(), so the flush has to
    // happen here.
    cairo_surface_flush(surface_);
    dirty_ = false;
    return surface_;
}
