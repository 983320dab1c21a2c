#include "tickets/Formula.h"

#include "errors/AppException.h"
#include "errors/Messages.h"
#include "glyphet/Glyphet.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/ImageFiles.h"
#include "text/TextHelpers.h"

#include <new>

namespace {

constexpr int kAttempts = 100;
constexpr int kMaxWidth = 1280, kMaxHeight = 1024;
// The bitmap's margin around the formula's box, and the tag's around the bitmap.
constexpr int kMarginX = 16, kMarginY = 8;

const sImageTagForm kFormulaTag = {"frml", " bgcolor=white align=middle ", " style=\"vertical-align:middle;\" />"};

std::string formulaFile(const sRunState& run, std::size_t number) { return run.installation->imagesDir() + "frml" + std::to_string(number) + ".jpg"; }

// Whether anything but white was drawn, looking column by column.
bool hasInk(const cDeviceContext& bitmap) {
    for (int x = 0; x < bitmap.width(); ++x)
        for (int y = 0; y < bitmap.height(); ++y) {
            const COLORREF pixel = bitmap.GetPixel(x, y);
            if (pixel != kWhite && pixel != CLR_INVALID) return true;
        }
    return false;
}

}  // namespace

std::string cFormula(const std::string& blockText) {
    std::string text = ReplaceAll(blockText, "_num}", "#}");
    text = ReplaceAll(text, "_less", "<");
    text = ReplaceAll(text, "_module", "\"");
    text = ReplaceAll(text, "obsL", "$?");
    return ReplaceAll(text, "obsl", "$?");
}

sShownSize RenderFormulaImage(const std::string& text, const std::string& fileName, std::int32_t size) {
    const std::int32_t drawn = size - 3;
    try {
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            cDeviceContext bitmap;
            const auto box = static_cast<std::uint32_t>(MSizeFormula(0, 0, &bitmap, drawn + 2, kBlack, text.c_str()));
            const int w = static_cast<int>(box & 0xFFFF), h = static_cast<int>(box >> 16);
            if (w == 0 || w > kMaxWidth || h == 0 || h > kMaxHeight) continue;
            // A new bitmap is white all over.
            if (!bitmap.CreateBitmap(w + kMarginX, h + kMarginY)) continue;
            MShowFormula(kMarginX / 2, kMarginY / 2, &bitmap, drawn, kBlack, text.c_str());
            if (!hasInk(bitmap)) continue;
            if (!writeJpegFile(bitmap, fileName)) Raise(eMessage::FormulaFileFailure, {text});
            return {bitmap.width() + kMarginX, bitmap.height() + kMarginY};
        }
    } catch (const std::bad_alloc&) {
        Raise(eMessage::FormulaFileFailure, {text});
    }
    Raise(eMessage::FormulaNoInk);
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
    run.formulas.push_back({formulaText, size, shown.width, shown.height});
    return ImageTag(kFormulaTag, number, file, shown, formulaText);
}

std::string RescaleFormulas(sRunState& run, const std::string& text) {
    const auto redrawn = [&run](std::size_t number) {
        sFrml& formula = run.formulas[number];
        const std::int32_t size = run.formulaFontSize();
        if (formula.size != size) {
            const sShownSize shown = RenderFormulaImage(formula.text, formulaFile(run, number), size);
            formula = {formula.text, size, shown.width, shown.height};
        }
        return sShownSize{formula.width, formula.height};
    };
    return RescaleImageTags(text, kFormulaTag, run.formulas.size(), [&run](std::size_t number) { return formulaFile(run, number); }, redrawn);
}

void ResetFormulas(sRunState& run) { run.formulas.clear(); }
