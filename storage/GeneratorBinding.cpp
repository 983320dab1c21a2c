#include "storage/GeneratorBinding.h"

#include "errors/AppException.h"
#include "errors/Messages.h"
#include "platform/Charset.h"
#include "text/TextHelpers.h"

#include <dlfcn.h>

#include <chrono>
#include <thread>

std::string generateExam(const std::string& path) {
    using tGenMathExam = const char* (*)();
    using tDeleteExam = void (*)();

    void* library = dlopen(cp1251ToUtf8(path).c_str(), RTLD_NOW | RTLD_LOCAL);
    auto genMathExam = library ? reinterpret_cast<tGenMathExam>(dlsym(library, "GenMathExam")) : nullptr;
    if (!genMathExam) Raise(eMessage::FileMissing, {path});
    auto deleteExam = reinterpret_cast<tDeleteExam>(dlsym(library, "DeleteExam"));

    std::string text;
    bool generated = false;
    try {
        if (const char* source = genMathExam()) {
            text = source;
            generated = true;
        }
        if (deleteExam) deleteExam();
    } catch (...) {
        generated = false;
    }
    if (!generated) Raise(eMessage::GeneratorFailure, {path});
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return ReplaceAll(ReplaceAll(text, "\n", "\r\n"), "\r\r", "\r");
}
