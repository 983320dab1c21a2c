/*
 * Exposes the generator as two C functions of a loadable module. GenMathExam finds the settings
 * file beside the module, brings its text to Windows-1251, checks the title values and passes them
 * to GenerateMathExam. The finished exam stays in a static holder, because the caller receives
 * only a pointer into its text. Failures along the way are thrown as exceptions and end in
 * GenMathExam as a message on stderr and a null result.
 */
#include "taskforge/Taskforge.h"

#include "platform/Charset.h"
#include "platform/Files.h"
#include "platform/IniFile.h"
#include "taskforge/Math1Exam.h"

#include <dlfcn.h>

#include <cstdio>
#include <ctime>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

GRandom& randomSource() {
    static GRandom random([] { return static_cast<std::uint32_t>(std::time(nullptr)); });
    return random;
}

// Owns the text behind the pointer GenMathExam returned; that pointer is valid until the next
// GenMathExam or DeleteExam.
std::unique_ptr<Math1Exam> heldExam;

// The folder of this plug-in, ending in "/", in Windows-1251.
std::string pluginDir() {
    // Looking up the address of a function of this module yields the module's own file rather than
    // the host program's.
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&GenMathExam), &info) || !info.dli_fname)
        throw std::runtime_error(u8"модуль не находит собственный файл");
    const std::string file = info.dli_fname;
    // "/a/b/t.so" gives "/a/b/". Without a slash, npos + 1 wraps to 0 and the folder is empty,
    // which makes the settings path relative to the current directory.
    return utf8ToCp1251(file.substr(0, file.rfind('/') + 1));
}

// Finds "#end" in any letter case, since setting bit 0x20 lower-cases ASCII letters. The search
// resumes right after each "#", so "##end" is found, and "#ending" counts too.
bool containsEndTag(const std::string& value) {
    for (std::size_t at = value.find('#'); at != std::string::npos; at = value.find('#', at + 1)) {
        const std::string word = value.substr(at + 1, 3);
        if (word.size() == 3 && (word[0] | 0x20) == 'e' && (word[1] | 0x20) == 'n' && (word[2] | 0x20) == 'd')
            return true;
    }
    return false;
}

// Whether `text` is well-formed UTF-8. A Windows-1251 text with Cyrillic letters in it
// practically never is: its lower-case letters are lead bytes without continuations.
bool isUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // Length of the sequence by its lead byte; 0 marks a byte that cannot start one. 0xD0
        // announces two bytes, while 0xC0 is refused.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                                                   : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
        if (length == 0 || at + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return false;
        at += length;
    }
    return true;
}

// The settings file's text in Windows-1251. A file saved as UTF-8 (with or without a byte
// order mark) is converted; one holding characters Windows-1251 has not is refused, since
// the exam would show them as question marks.
std::string settingsText(const std::string& path) {
    std::string bytes, reason;
    if (readWholeFile(path, bytes, &reason) != eFileRead::Ok)
        throw std::runtime_error(u8"не удалось прочитать файл настроек " + cp1251ToUtf8(path) +
                                 (reason.empty() ? u8" (его нет)" : " (" + cp1251ToUtf8(reason) + ")"));
    const bool marked = bytes.starts_with("\xEF\xBB\xBF");
    // Plain ASCII passes as UTF-8 and takes the conversion path. Text with a byte order mark is
    // converted without this test.
    if (!marked && !isUtf8(bytes)) return bytes;
    // The three mark bytes are cut off so that they do not become part of the first line.
    const auto converted = utf8ToCp1251Exact(std::string_view(bytes).substr(marked ? 3 : 0));
    if (!converted)
        throw std::runtime_error(u8"файл настроек " + cp1251ToUtf8(path) +
                                 u8" записан в UTF-8 и содержит знаки, которых нет в кодировке Windows-1251; "
                                 u8"сохраните его в Windows-1251 или уберите эти знаки");
    return *converted;
}

GTitleValues titleValues() {
    const std::string path = pluginDir() + "Taskforge.ini";
    const cIniFile ini = cIniFile::parse(settingsText(path));
    auto value = [&](const char* key) {
        const auto text = ini.value("Title", key);
        if (!text)
            throw std::runtime_error(u8"в файле настроек " + cp1251ToUtf8(path) + u8" нет значения [Title] " + key);
        if (containsEndTag(*text))
            throw std::runtime_error(u8"значение [Title] " + std::string(key) + u8" в файле настроек " +
                                     cp1251ToUtf8(path) + u8" содержит \"#end\"");
        return *text;
    };
    // The order must match the members of GTitleValues, as nothing else ties a key to its field.
    // The braces evaluate from left to right, so the first bad key in this order is the one
    // reported.
    return {value("Centre"), value("University"), value("Department"), value("PaperTitle"),
            value("Discipline"), value("Author"),     value("CityAndYear")};
}

}  // namespace

extern "C" {

const char* GenMathExam(void) {
    // The previous exam goes first, so its pointer is dead even when this call fails.
    heldExam.reset();
    try {
        // The settings are read again on each call, so an edited file counts from the next exam
        // on.
        heldExam = GenerateMathExam(randomSource(), titleValues());
        return heldExam->text().c_str();
    } catch (const GStringOverflow& e) {
        // GStringOverflow derives from std::exception, so its handler has to come first. The last
        // handler takes whatever is left, so that no exception crosses the C interface.
        std::fprintf(stderr, u8"Taskforge: экзамен не составлен: %s\n", e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Taskforge: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, u8"Taskforge: экзамен не составлен\n");
    }
    return nullptr;
}

// Harmless when no exam is held.
void DeleteExam(void) { heldExam.reset(); }

}
