#pragma once
// The exam's picture library: one file holding every picture its questions show.

#include "run/RunState.h"

#include <string>

// Makes `path` the run's picture library (run.pictureLibraryPath). A missing ".jrs" library
// is looked for as ".brs" and the other way round; throws ETicketElementException (30) when
// neither exists.
void AttachPictureLibrary(sRunState& run, const std::string& path);
