#pragma once
// The formula element: a "#math" ... "#end" block of a question shown as an image of the
// formula. The formula renderer (libglyphet.so, through MSizeFormula and MShowFormula)
// measures it at the page's formula font size less 1 and draws it, 2 points smaller,
// centred on a white bitmap 32 pixels wider and 16 taller than that box; the bitmap is
// written as "Images/frml<N>.jpg" and its tag shows it at exactly its own size. Images are
// numbered through the run (sRunState::formulas) and drawn again at the run's formula font
// size whenever it has changed.

#include "platform/gdi/DeviceContext.h"
#include "run/RunState.h"
#include "tickets/ImageTags.h"

#include <string>

// The formula text of one block with the source's escapes undone.
std::string cFormula(const std::string& blockText);

// Draws `text` as a page shows it at formula font size `size` onto `bitmap`, which takes the
// image's size. Throws ETicketElementException (73) when the formula's box is empty or
// larger than 1280 x 1024 (checked before anything is drawn) or its drawing leaves no ink,
// and (40) when the bitmap cannot be had.
void DrawFormulaImage(const std::string& text, std::int32_t size, cDeviceContext& bitmap);

// Draws `text` once as DrawFormulaImage does and writes the image to `fileName`, trying the
// write again a few times; answers the image's size, which is the size its tag shows.
// Throws as DrawFormulaImage, and (40) when the file cannot be written.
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
