#include "storage/GeneratorBinding.h"

#include "errors/Messages.h"
#include "platform/Charset.h"
#include "text/TextHelpers.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <map>

namespace {

// A generated text has its NUL within this many bytes; anything longer is a faulty plug-in.
constexpr std::size_t kMaxExamText = 4 * 1024 * 1024;

// The libraries opened so far by their absolute file, each with the one reference the
// binding holds for the rest of the program.
std::map<std::string, void*>& openLibraries() {
    static std::map<std::string, void*> libraries;
    return libraries;
}

// Opens the library by the file the path names: a path without a directory is a file of the
// current folder, never a name for the system's library search. A library read before is
// not opened again, so its reference count stays at one.
void* openLibrary(const std::string& path) {
    std::error_code error;
    const std::string file = std::filesystem::absolute(cp1251ToUtf8(path), error).string();
    if (error) return nullptr;
    void*& library = openLibraries()[file];
    if (!library) library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    return library;
}

}  // namespace

std::string generateExam(const std::string& path) {
    using tGenMathExam = const char* (*)();
    using tDeleteExam = void (*)();

    void* library = openLibrary(path);
    auto genMathExam = library ? reinterpret_cast<tGenMathExam>(dlsym(library, "GenMathExam")) : nullptr;
    if (!genMathExam) Raise(eMessage::FileMissing, {path});
    auto deleteExam = reinterpret_cast<tDeleteExam>(dlsym(library, "DeleteExam"));

    std::string text;
    bool generated = false;
    try {
        if (const char* source = genMathExam()) {
            const std::size_t length = strnlen(source, kMaxExamText);
            generated = length < kMaxExamText;
            if (generated) text.assign(source, length);
        }
        if (deleteExam) deleteExam();
    } catch (...) {
        generated = false;
    }
    if (!generated) Raise(eMessage::GeneratorFailure, {path});
    return ReplaceAll(ReplaceAll(text, "\n", "\r\n"), "\r\r", "\r");
}
