/*
 * Turns formula text into numbered JPEG files and the image tags that show them. FormulaHtml
 * renders a new formula, lists it in run.formulas and returns its tag; RescaleFormulas later goes
 * through finished text and redraws those whose font size is out of date. Both rely on a formula's
 * index in run.formulas being the number in its tag and file name, so entries may be appended or
 * all cleared, but not removed singly or reordered.
 */
#include "tickets/Formula.h"

#include "errors/AppException.h"
#include "errors/Messages.h"
#include "glyphet/Glyphet.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/ImageFiles.h"
#include "text/TextHelpers.h"

#include <new>

namespace {

// A file that cannot be written may be held by another program for a moment; the drawing
// itself is the same every time and is made once.
constexpr int kWriteAttempts = 3;
constexpr int kMaxWidth = 1280, kMaxHeight = 1024;
// The image's margins around the formula's box measured at size - 1, both sides together.
constexpr int kMarginX = 32, kMarginY = 16;

const sImageTagForm kFormulaTag = {"frml", " bgcolor=white align=middle ", " style=\"vertical-align:middle;\" />"};

std::string formulaFile(const sRunState& run, std::size_t number) { return run.installation->imagesDir() + "frml" + std::to_string(number) + ".jpg"; }

sShownSize boxAt(const std::string& text, std::int32_t size) {
    cDeviceContext measuring;
    // The renderer packs the box into one 32-bit value, width in the low half and height in the
    // high half: 0x00280064 is 100 wide and 40 high.
    const auto box = static_cast<std::uint32_t>(MSizeFormula(0, 0, &measuring, size, kBlack, text.c_str()));
    return {static_cast<std::int32_t>(box & 0xFFFF), static_cast<std::int32_t>(box >> 16)};
}

// Whether anything but white was drawn.
bool hasInk(const cDeviceContext& bitmap) {
    for (int y = 0; y < bitmap.height(); ++y)
        if (bitmap.RowHasOtherThan(y, 0, bitmap.width(), kWhite)) return true;
    return false;
}

}  // namespace

std::string cFormula(const std::string& blockText) {
    std::string text = ReplaceAll(blockText, "_num}", "#}");
    text = ReplaceAll(text, "_less", "<");
    text = ReplaceAll(text, "_module", "\"");
    // Matching is byte-exact, so the two spellings of this escape each need their own pass.
    text = ReplaceAll(text, "obsL", "$?");
    return ReplaceAll(text, "obsl", "$?");
}

void DrawFormulaImage(const std::string& text, std::int32_t size, cDeviceContext& bitmap) {
    // For size 14 the box is measured at 13 and drawn at 11. A measured box of 100 x 40 gives a
    // 132 x 56 bitmap; if the drawn box is 84 x 34, drawing starts at (24, 11).
    const sShownSize measured = boxAt(text, size - 1);
    if (measured.width <= 0 || measured.width > kMaxWidth || measured.height <= 0 || measured.height > kMaxHeight)
        Raise(eMessage::FormulaNoInk);
    // A new bitmap is white all over.
    if (!bitmap.CreateBitmap(measured.width + kMarginX, measured.height + kMarginY))
        Raise(eMessage::FormulaFileFailure, {text});
    // Drawn 2 points smaller than measured, the formula is centred in the image.
    const std::int32_t drawnSize = size - 3;
    const sShownSize drawn = boxAt(text, drawnSize);
    MShowFormula((bitmap.width() - drawn.width) / 2, (bitmap.height() - drawn.height) / 2, &bitmap, drawnSize, kBlack,
                 text.c_str());
    if (!hasInk(bitmap)) Raise(eMessage::FormulaNoInk);
}

sShownSize RenderFormulaImage(const std::string& text, const std::string& fileName, std::int32_t size) {
    try {
        cDeviceContext bitmap;
        DrawFormulaImage(text, size, bitmap);
        for (int attempt = 0; attempt < kWriteAttempts; ++attempt)
            if (writeJpegFile(bitmap, fileName, eDurability::Working)) return {bitmap.width(), bitmap.height()};
    } catch (const std::bad_alloc&) {
    }
    Raise(eMessage::FormulaFileFailure, {text});
}

std::string FormulaHtml(sRunState& run, const std::string& formulaText) {
    const std::size_t number = run.formulas.size();
    const std::string file = formulaFile(run, number);
    const std::int32_t size = run.formulaFontSize();
    sShownSize shown;
    try {
        shown = RenderFormulaImage(formulaText, file, size);
    } catch (const ETicketElementException& e) {
        RaiseChained(eMessage::FormulaFailure, e.message());
    }
    // Listing comes only after a successful drawing. A formula that fails takes no number, and the
    // next one reuses its file name.
    run.formulas.push_back({formulaText, size, shown.width, shown.height});
    return ImageTag(kFormulaTag, number, file, shown, formulaText);
}

std::string RescaleFormulas(sRunState& run, const std::string& text) {
    const auto redrawn = [&run](std::size_t number) {
        sFrml& formula = run.formulas[number];
        const std::int32_t size = run.formulaFontSize();
        // A formula already at the current size costs no drawing, so one that occurs several times
        // in the text is redrawn at most once per size change.
        if (formula.size != size) {
            const sShownSize shown = RenderFormulaImage(formula.text, formulaFile(run, number), size);
            // Updated only once the new file is written: if rendering throws, the old size stays
            // listed and the next call tries again.
            formula = {formula.text, size, shown.width, shown.height};
        }
        return sShownSize{formula.width, formula.height};
    };
    return RescaleImageTags(text, kFormulaTag, run.formulas.size(), [&run](std::size_t number) { return formulaFile(run, number); }, redrawn);
}

void ResetFormulas(sRunState& run) { run.formulas.clear(); }
