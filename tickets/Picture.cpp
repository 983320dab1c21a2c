#include "tickets/Picture.h"

#include "errors/AppException.h"
#include "text/TextHelpers.h"
#include "tickets/TicketMarkup.h"
#include "tickets/PictureLibrary.h"

#include <vector>

namespace {

struct sPic {
    int width;
    int height;
    std::string name;
    bool flag;
};

struct sPictureState {
    std::vector<sPic> pictures;  // indexed by picture number
    int fontSize = 14;
};

sPictureState& state() {
    static sPictureState pictureState;
    return pictureState;
}

int scaled(int size) { return static_cast<int>(size * (1 + 0.06 * (state().fontSize - 14))); }

}  // namespace

std::string PictureHtml(const std::string& name) {
    // Pictures are converted to JPEG by the picture renderer, which this build lacks.
    throw ETicketElementException("(36) Ошибка при обработке изображения: " + name + " из библиотеки: " +
                                  pictureLibraryPath() + "<BR>(-1) Вывод рисунков недоступен в этой версии программы");
}

std::string RescalePictures(const std::string& text) {
    static const std::string marker = "id=\"pic";
    sPictureState& s = state();
    for (sPic& picture : s.pictures) picture.flag = false;
    std::string result = text;
    for (std::size_t at = result.find(marker); at != std::string::npos; at = result.find(marker, at)) {
        at += marker.size();
        const auto number = static_cast<std::size_t>(LeadingInt(result, at));
        if (number >= s.pictures.size()) continue;  // not a picture of this run
        const std::size_t afterWidth = ReplaceNumberAfter(result, "width=\"", at, scaled(s.pictures[number].width));
        if (afterWidth == std::string::npos) break;
        const std::size_t afterHeight = ReplaceNumberAfter(result, "height=\"", afterWidth, scaled(s.pictures[number].height));
        if (afterHeight == std::string::npos) break;
        at = afterHeight;
    }
    return result;
}

void PictureFontBigger() { state().fontSize += 2; }
void PictureFontSmaller() { state().fontSize -= 2; }
int pictureFontSize() { return state().fontSize; }

void ResetPictures() { state().pictures.clear(); }
