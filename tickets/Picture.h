#pragma once
// The picture element: a "#ris" ... "#end" block of a question, a picture taken out of the
// exam's picture library and shown as a JPEG image sized by the page font.

#include <string>

// The image tag of the picture named `name`. Throws ETicketElementException (36) when the
// picture cannot be taken out of the library.
std::string PictureHtml(const std::string& name);

// Rewrites the sizes of every picture tag of `text` to the current picture font size.
std::string RescalePictures(const std::string& text);

void PictureFontBigger();
void PictureFontSmaller();
int pictureFontSize();
