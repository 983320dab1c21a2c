#pragma once
// The formula element: a "#math" ... "#end" block of a question shown as an image of the
// formula, drawn at the run's formula font size. Drawing comes with the formula renderer;
// until then every formula fails with its numbered message, so no formula image exists in a
// run.

#include "run/RunState.h"

#include <string>

// The formula text of one block with the source's escapes undone.
std::string cFormula(const std::string& blockText);

// The image tag of one formula. Throws ETicketElementException (39) when it cannot be drawn.
std::string FormulaHtml(sRunState& run, const std::string& formulaText);

// `text` with every formula image of the run drawn again at the current size.
std::string RescaleFormulas(sRunState& run, const std::string& text);
