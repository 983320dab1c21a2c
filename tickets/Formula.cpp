#include "tickets/Formula.h"

#include "errors/AppException.h"
#include "text/TextHelpers.h"
#include "tickets/TicketMarkup.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace {

struct sFrml {
    std::string text;
    int size;
};

struct sFormulaState {
    std::vector<sFrml> formulas;  // indexed by formula number
    int fontSize = 16;
    std::string folder;
};

sFormulaState& state() {
    static sFormulaState formulaState;
    return formulaState;
}

// Draws `text` into the JPEG `fileName`; the image's shown size. Formula drawing comes with
// the formula renderer; until then every formula fails here.
std::pair<int, int> RenderFormulaImage(const std::string& /*text*/, const std::string& /*fileName*/, int /*size*/) {
    throw ETicketElementException("(-1) Вывод формул недоступен в этой версии программы");
}

std::string imageName(std::size_t number) { return state().folder + "frml" + std::to_string(number) + ".jpg"; }

}  // namespace

std::string cFormula(const std::string& blockText, const std::string& folder) {
    std::string text = ReplaceAll(blockText, "_num}", "#}");
    text = ReplaceAll(text, "_less", "<");
    text = ReplaceAll(text, "_module", "\"");
    text = ReplaceAll(text, "obsL", "$?");
    text = ReplaceAll(text, "obsl", "$?");
    state().folder = folder;
    return text;
}

std::string FormulaHtml(const std::string& formulaText) {
    sFormulaState& s = state();
    const std::size_t number = s.formulas.size();
    s.formulas.push_back({formulaText, s.fontSize});
    try {
        const auto [width, height] = RenderFormulaImage(formulaText, imageName(number), s.fontSize);
        return "<img id=\"frml" + std::to_string(number) + "\" src=\"" + imageName(number) +
               "\" bgcolor=white align=middle width=\"" + std::to_string(width) + "\" height=\"" +
               std::to_string(height) + "\" style=\"vertical-align:middle;\" />";
    } catch (const ETicketElementException& e) {
        s.formulas.pop_back();  // the number stays free for the next formula
        throw ETicketElementException("(39) Ошибка при обработке формулы<br>" + e.message());
    }
}

std::string RescaleFormulas(const std::string& text) {
    sFormulaState& s = state();
    return RescaleImageTags(text, "id=\"frml", [&](std::size_t number) -> std::optional<std::pair<int, int>> {
        if (number >= s.formulas.size()) return std::nullopt;
        s.formulas[number].size = s.fontSize;
        return RenderFormulaImage(s.formulas[number].text, imageName(number), s.fontSize);
    });
}

void FormulaFontBigger() { state().fontSize += 2; }
void FormulaFontSmaller() { state().fontSize -= 2; }
int formulaFontSize() { return state().fontSize; }
