#include "tickets/PictureLibrary.h"

#include "errors/Messages.h"
#include "platform/Files.h"
#include "storage/FileKind.h"

void AttachPictureLibrary(sRunState& run, const std::string& path) {
    std::string& libraryPath = run.pictureLibraryPath;
    libraryPath = path;
    if (canOpenForReading(libraryPath)) return;
    const std::string extension = fileExtension(libraryPath);
    const std::string stem = libraryPath.substr(0, libraryPath.size() - extension.size());
    if (extension == ".jrs") libraryPath = stem + ".brs";
    if (extension == ".brs") libraryPath = stem + ".jrs";
    if (!canOpenForReading(libraryPath))
        Raise(eMessage::PictureLibraryMissing, {path});
}
