#include "tickets/Picture.h"

#include "errors/AppException.h"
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
    sPictureState& s = state();
    for (sPic& picture : s.pictures) picture.flag = false;
    return RescaleImageTags(text, "id=\"pic", [&](std::size_t number) -> std::optional<std::pair<int, int>> {
        if (number >= s.pictures.size()) return std::nullopt;
        return std::make_pair(scaled(s.pictures[number].width), scaled(s.pictures[number].height));
    });
}

void PictureFontBigger() { state().fontSize += 2; }
void PictureFontSmaller() { state().fontSize -= 2; }
int pictureFontSize() { return state().fontSize; }
