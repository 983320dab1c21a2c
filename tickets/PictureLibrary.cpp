#include "tickets/PictureLibrary.h"

#include "errors/AppException.h"
#include "platform/Files.h"
#include "storage/FileKind.h"

namespace {

std::string libraryPath;

}  // namespace

void AttachPictureLibrary(const std::string& path) {
    libraryPath = path;
    if (canOpenForReading(libraryPath)) return;
    const std::string extension = fileExtension(libraryPath);
    const std::string stem = libraryPath.substr(0, libraryPath.size() - extension.size());
    if (extension == ".jrs") libraryPath = stem + ".brs";
    if (extension == ".brs") libraryPath = stem + ".jrs";
    if (!canOpenForReading(libraryPath))
        throw ETicketElementException("(30) Файл: " + path + " с библиотекой рисунков отсутствует");
}

const std::string& pictureLibraryPath() { return libraryPath; }
