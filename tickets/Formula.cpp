#include "tickets/Formula.h"

#include "errors/Messages.h"
#include "text/TextHelpers.h"

std::string cFormula(const std::string& blockText) {
    std::string text = ReplaceAll(blockText, "_num}", "#}");
    text = ReplaceAll(text, "_less", "<");
    text = ReplaceAll(text, "_module", "\"");
    text = ReplaceAll(text, "obsL", "$?");
    return ReplaceAll(text, "obsl", "$?");
}

std::string FormulaHtml(sRunState& /*run*/, const std::string& /*formulaText*/) {
    RaiseChained(eMessage::FormulaFailure, Message(eMessage::FormulasUnavailable));
}

std::string RescaleFormulas(sRunState& /*run*/, const std::string& text) { return text; }
