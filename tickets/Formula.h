#pragma once
// The formula element: a "#math" ... "#end" block of a question shown as an image of the
// formula, sized by the page font. Drawing comes with the formula renderer; until then every
// formula fails with its numbered message, so no formula image exists in a run.

#include <string>

// The formula text of one block with the source's escapes undone.
std::string cFormula(const std::string& blockText);

// The image tag of one formula. Throws ETicketElementException (39) when it cannot be drawn.
std::string FormulaHtml(const std::string& formulaText);

// `text` with every formula image of the run drawn again at the current size.
std::string RescaleFormulas(const std::string& text);

void FormulaFontBigger();
void FormulaFontSmaller();
int formulaFontSize();
