#pragma once
// The formula element: a "#math" ... "#end" block of a question shown as an image of the
// formula. Formula images are numbered across the exam run and follow the page font size.

#include <string>

// The formula text of one block with the source's escapes undone; `folder` becomes the
// folder the images are written to.
std::string cFormula(const std::string& blockText, const std::string& folder);

// The image tag of one formula. Throws ETicketElementException (39) when it cannot be drawn.
std::string FormulaHtml(const std::string& formulaText);

// Draws every formula image of `text` again at the current size and rewrites the sizes in
// its tags.
std::string RescaleFormulas(const std::string& text);

void FormulaFontBigger();
void FormulaFontSmaller();
int formulaFontSize();
