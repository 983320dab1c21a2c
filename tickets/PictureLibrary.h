#pragma once
// The exam's picture library: one file holding every picture its questions show.

#include <string>

// Makes `path` the library of the loaded exam. A missing ".jrs" library is looked for as
// ".brs" and the other way round; throws ETicketElementException (30) when neither exists.
void AttachPictureLibrary(const std::string& path);

// The attached library's path; empty when the exam has none.
const std::string& pictureLibraryPath();
