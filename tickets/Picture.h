#pragma once
// The picture element: a "#ris" ... "#end" block of a question, a picture taken out of the
// exam's picture library and shown as a JPEG image sized by the run's picture font size.
// Conversion comes with the picture renderer; until then every picture fails with its
// numbered message, so no picture image exists in a run.

#include "run/RunState.h"

#include <string>

// The image tag of the picture named `name` in the run's picture library. Throws
// ETicketElementException (36) when the picture cannot be taken out of the library.
std::string PictureHtml(sRunState& run, const std::string& name);

// `text` with the sizes of every picture image of the run set to the current font size.
std::string RescalePictures(sRunState& run, const std::string& text);
