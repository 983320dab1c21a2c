#include "tickets/Picture.h"

#include "errors/AppException.h"
#include "errors/Messages.h"
#include "platform/Files.h"
#include "text/TextHelpers.h"
#include "tickets/ImageTags.h"
#include "tickets/PictureLibrary.h"

namespace {

const sImageTagForm kPictureTag = {"pic", " ", "border=0 bgcolor=white align=middle />"};

std::string pictureFile(const sRunState& run, std::size_t number) { return run.installation->imagesDir() + "pic" + std::to_string(number) + ".jpg"; }

// The picture's data written to `file` as JPEG; its size. Throws what DecodePicture throws,
// and (-1) when the file cannot be written.
sPictureSize writePicture(const std::string& name, const std::string& data, const std::string& file) {
    const sDecodedPicture picture = DecodePicture(name, data);
    const bool written = picture.bitmap ? writeJpegFile(*picture.bitmap, file, eDurability::Working)
                                        : writeFileReplacing(file, data, nullptr, eDurability::Working);
    if (!written) Raise(eMessage::PictureConversion);
    return picture.size;
}

// The picture named `requested` taken out of the library into `file`.
sPictureSize extractPicture(const std::string& libraryPath, const std::string& requested, const std::string& file) {
    const cPictureLibrary library(libraryPath);
    const std::string name = ReplaceAll(ReplaceAll(requested, " ", ""), "@", "");
    try {
        const sPictureEntry* entry = library.Find(name);
        if (entry == nullptr) Raise(eMessage::PictureMissing, {name});
        return writePicture(name, library.Data(*entry), file);
    } catch (const ETicketElementException& e) {
        RaiseChained(eMessage::PictureFailure, e.message(), {name, libraryPath});
    }
}

// The stored size times 1 + 0.06 * (fontSize - 14), truncated; in whole hundredths, so that
// 50 at factor 1.24 is 62 and not the 61.99... of a binary fraction.
sShownSize scaled(const sPic& picture, std::int32_t fontSize) {
    const std::int64_t hundredths = 100 + 6 * (fontSize - 14);
    return {static_cast<std::int32_t>(picture.width * hundredths / 100),
            static_cast<std::int32_t>(picture.height * hundredths / 100)};
}

}  // namespace

std::string PictureHtml(sRunState& run, const std::string& name) {
    const std::size_t number = run.pictures.size();
    const std::string file = pictureFile(run, number);
    const sPictureSize size = extractPicture(run.pictureLibraryPath, name, file);
    run.pictures.push_back({size.width, size.height, name});
    return ImageTag(kPictureTag, number, file, scaled(run.pictures.back(), run.pictureFontSize()), name);
}

std::string RescalePictures(sRunState& run, const std::string& text) {
    const auto rescaled = [&run](std::size_t number) { return scaled(run.pictures[number], run.pictureFontSize()); };
    return RescaleImageTags(text, kPictureTag, run.pictures.size(), [&run](std::size_t number) { return pictureFile(run, number); }, rescaled);
}

void ReleasePictures(sRunState& run) { run.pictures.clear(); }
