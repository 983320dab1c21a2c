#include "tickets/Picture.h"

#include "errors/Messages.h"

std::string PictureHtml(sRunState& run, const std::string& name) {
    RaiseChained(eMessage::PictureFailure, Message(eMessage::PicturesUnavailable), {name, run.pictureLibraryPath});
}

std::string RescalePictures(sRunState& /*run*/, const std::string& text) { return text; }
