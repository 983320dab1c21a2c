#include "tickets/Formula.h"

#include "errors/AppException.h"
#include "text/TextHelpers.h"

namespace {

int fontSize = 16;  // points, following the page font

}  // namespace

std::string cFormula(const std::string& blockText) {
    std::string text = ReplaceAll(blockText, "_num}", "#}");
    text = ReplaceAll(text, "_less", "<");
    text = ReplaceAll(text, "_module", "\"");
    text = ReplaceAll(text, "obsL", "$?");
    return ReplaceAll(text, "obsl", "$?");
}

std::string FormulaHtml(const std::string& /*formulaText*/) {
    throw ETicketElementException("(39) Ошибка при обработке формулы<br>(-1) Вывод формул недоступен в этой версии "
                                  "программы");
}

std::string RescaleFormulas(const std::string& text) { return text; }

void FormulaFontBigger() { fontSize += 2; }
void FormulaFontSmaller() { fontSize -= 2; }
int formulaFontSize() { return fontSize; }
