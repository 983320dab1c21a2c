#pragma once
// The formula element: a "#math" ... "#end" block of a question shown as an image of the
// formula. The formula renderer (libglyphet.so, through MSizeFormula and MShowFormula)
// measures and draws it on a white bitmap 16 pixels wider and 8 taller than its box; the
// bitmap is written as "Images/frml<N>.jpg" and shown by a tag 16 and 8 pixels larger
// again. Images are numbered through the run (sRunState::formulas) and drawn again at the
// run's formula font size whenever it has changed.

#include "run/RunState.h"
#include "tickets/ImageTags.h"

#include <string>

// The formula text of one block with the source's escapes undone.
std::string cFormula(const std::string& blockText);

// Draws `text` at font size `size` (measured at size - 1, drawn at size - 3) and writes the
// image to `fileName`; answers the size its tag shows. Throws ETicketElementException (73)
// when the formula's box is empty or larger than 1280 x 1024 or its drawing leaves no ink,
// and (40) when the file cannot be written or the bitmap cannot be had.
sShownSize RenderFormulaImage(const std::string& text, const std::string& fileName, std::int32_t size);

// The image tag of the next formula of the run, drawn at the formula font size and listed
// in run.formulas. Throws ETicketElementException (39) with the inner failure when it
// cannot be drawn; nothing is listed then.
std::string FormulaHtml(sRunState& run, const std::string& formulaText);

// `text` with every formula tag of this run showing the current formula font size; a
// formula last drawn at another size is drawn again into its file. Other text, a "frml"
// in a question among it, is left alone. Throws as RenderFormulaImage.
std::string RescaleFormulas(sRunState& run, const std::string& text);

// Forgets the run's formula images: numbering starts again from 0.
void ResetFormulas(sRunState& run);
