/*
 * Measures and places text so that both agree on one axis, the line half the height of an inked
 * "a" above the baseline. Measure writes text on a private bitmap, finds its first and last inked
 * rows and turns them into a box; DrawAxisText reverses that arithmetic to put the ink back at the
 * box's top. The face is shared state: UseSymbolFace and UseTextFace change what later measuring
 * and drawing calls select. The target's state is saved on construction and restored on
 * destruction.
 */
#include "glyphet/DrawingContext.h"

#include <algorithm>

#include "glyphet/InkCache.h"

namespace glyphet {

// Adding half the divisor before the truncating division rounds to nearest: size 10 gives (960 +
// 36) / 72 = 13. Zero and negative sizes end at 1.
int PixelHeight(int size) {
    const long long product = static_cast<long long>(size) * cDeviceContext::kPixelsPerInch;
    const long long rounded = product >= 0 ? (product + 36) / 72 : (product - 36) / 72;
    return static_cast<int>(std::clamp<long long>(rounded, 1, 1 << 16));
}

int Grown(int pixels, int size) {
    constexpr int kLargestPlain = 18, kModelSize = 16;
    if (size <= kLargestPlain) return pixels;
    return static_cast<int>((static_cast<long long>(pixels) * size + kModelSize / 2) / kModelSize);
}

DrawingContext::DrawingContext(cDeviceContext* target, int size, COLORREF colour, InkCache* inks)
    : target_(target), inks_(inks) {
    if (target_ == nullptr) return;
    // Saved ahead of the size and font checks, because the destructor restores any non-null
    // target, even one for which Ok() is false.
    saved_ = target_->SaveDC();
    if (size < kMinSize || size > kMaxSize) return;
    penWidth_ = size > 13 ? Grown(2, size) : 1;
    if (!target_->SelectFont(fontAt(size))) return;
    target_->SelectPen({penWidth_, colour});
    target_->SelectBrush({true, colour});
    target_->SetBkTransparent(true);
    target_->SetTextColor(colour);
    ok_ = true;
}

DrawingContext::~DrawingContext() {
    if (target_ != nullptr) target_->RestoreDC(saved_);
}

void DrawingContext::UseSymbolFace() { face_ = "Symbol"; }
void DrawingContext::UseTextFace() { face_ = "Times New Roman"; }

sLogFont DrawingContext::fontAt(int size) const {
    sLogFont font;
    font.face = face_;
    font.pixelHeight = PixelHeight(size);
    font.weight = 700;
    font.italic = true;
    return font;
}

cDeviceContext& DrawingContext::memory() {
    if (!memory_) {
        // Empty at first: inkRows grows it to the largest text measured, which for a
        // formula's names and signs is a few hundred pixels, cheaper to clear than a fixed
        // large bitmap.
        memory_.emplace(0, 0);
        memory_->SetBkTransparent(true);
    }
    return *memory_;
}

std::pair<int, int> DrawingContext::inkRows(std::string_view text, sSize extent) {
    cDeviceContext& memory = this->memory();
    // The bitmap grows to hold the text, so large sizes measure their real ink.
    if (extent.cx + 5 > memory.width() || extent.cy + 5 > memory.height())
        memory.CreateBitmap(std::max(memory.width(), extent.cx + 5), std::max(memory.height(), extent.cy + 5));
    memory.FillRect(0, 0, extent.cx + 5, extent.cy + 5, kWhite);
    memory.TextOut(0, 0, text);
    auto inked = [&](int y) { return memory.RowHasOtherThan(y, 0, extent.cx, kWhite); };
    int first = 0;
    while (first <= extent.cy && !inked(first)) ++first;
    // This pair makes last - first + 1 equal 0, and Measure recognises the missing ink by the
    // negative first row.
    if (first > extent.cy) return {-1, -2};
    int last = extent.cy;
    while (last > first && !inked(last)) --last;
    return {first, last};
}

sInk DrawingContext::Measure(std::string_view text, int size) {
    if (inks_ != nullptr)
        if (const std::optional<sInk> kept = inks_->Find(face_, size, text)) return *kept;
    cDeviceContext& memory = this->memory();
    memory.SelectFont(fontAt(size));
    const sTextMetrics metrics = memory.GetTextMetrics();
    auto [heightOfA, isNew] = inkHeightOfA_.try_emplace({face_, size}, 0);
    if (isNew) {
        const auto [first, last] = inkRows("a", memory.GetTextExtent("a"));
        heightOfA->second = last - first + 1;
    }
    sInk ink;
    ink.X = heightOfA->second;
    const sSize extent = memory.GetTextExtent(text);
    ink.W = extent.cx;
    const auto [first, last] = inkRows(text, extent);
    if (first >= 0) {  // else no ink: an empty box on the axis
        ink.H = last - first + 1;
        // Rows from the ink's top to the axis: with ascent 20, first inked row 6 and X 9, B is 20
        // - 6 - 4 = 10.
        ink.B = metrics.ascent - first - ink.X / 2;
    }
    if (inks_ != nullptr) inks_->Keep(face_, size, text, ink);
    return ink;
}

sSize DrawingContext::TextExtent(std::string_view text, int size) {
    target_->SelectFont(fontAt(size));
    const sTextMetrics metrics = target_->GetTextMetrics();
    return {target_->GetTextExtent(text).cx, metrics.height - metrics.internalLeading};
}

void DrawingContext::DrawAxisText(int x, int top, int B, int X, std::string_view text, int size) {
    target_->SelectFont(fontAt(size));
    // Undoes Measure's B: for B 10, X 9 and ascent 20 the cell starts at top - 6, so ink that
    // begins six rows down lands on top.
    target_->TextOut(x, top + B + X / 2 - target_->GetTextMetrics().ascent, text);
}

void DrawingContext::DrawCellText(int x, int top, std::string_view text, int size) {
    target_->SelectFont(fontAt(size));
    target_->TextOut(x, top - target_->GetTextMetrics().internalLeading, text);
}

void DrawingContext::DrawOperatorText(int x, int axisY, std::string_view text, int size) {
    target_->SelectFont(fontAt(size));
    // With ascent 20 the cell starts 15 above the axis, which puts the baseline 5 below it.
    target_->TextOut(x, axisY - target_->GetTextMetrics().ascent * 3 / 4, text);
}

MarkPen::MarkPen(DrawingContext& dc, COLORREF colour) : target_(dc.Target()), saved_(target_.SaveDC()) {
    target_.SelectPen({dc.PenWidth(), colour});
}

MarkPen::~MarkPen() { target_.RestoreDC(saved_); }

}  // namespace glyphet
