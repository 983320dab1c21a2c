#pragma once
// The picture element: a "#ris" ... "#end" block of a question, a picture taken out of the
// exam's picture library, written as "Images/pic<N>.jpg" (a bitmap of the library
// converted to JPEG, a JPEG copied as it is) and shown by an image tag sized by the run's
// picture font size: 1 + 0.06 per point above 14 times the stored size. Pictures are
// numbered through the run (sRunState::pictures).

#include "run/RunState.h"

#include <string>

// The image tag of the picture named `name` in the run's picture library, blanks and "@"
// left out of the name and its case ignored; the picture is listed in run.pictures.
// Throws ETicketElementException (33) when the library cannot be opened, (35) when its
// directory is damaged, and (36) with the inner (38) when no picture has the name or (-1)
// when its data lies outside the file or does not convert.
std::string PictureHtml(sRunState& run, const std::string& name);

// `text` with the sizes of every picture tag of this run set to the current picture font
// size; any other text is left alone.
std::string RescalePictures(sRunState& run, const std::string& text);

// Forgets the run's picture images: numbering starts again from 0.
void ReleasePictures(sRunState& run);
