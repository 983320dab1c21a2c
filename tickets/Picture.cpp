#include "tickets/Picture.h"

#include "errors/AppException.h"
#include "tickets/PictureLibrary.h"

namespace {

int fontSize = 14;  // always the page font size less 2

}  // namespace

std::string PictureHtml(const std::string& name) {
    throw ETicketElementException("(36) Ошибка при обработке изображения: " + name + " из библиотеки: " +
                                  pictureLibraryPath() + "<BR>(-1) Вывод рисунков недоступен в этой версии программы");
}

std::string RescalePictures(const std::string& text) { return text; }

void PictureFontBigger() { fontSize += 2; }
void PictureFontSmaller() { fontSize -= 2; }
int pictureFontSize() { return fontSize; }
