#include "taskforge/Taskforge.h"

#include "platform/Charset.h"
#include "platform/IniFile.h"
#include "taskforge/Math1Exam.h"

#include <dlfcn.h>

#include <cstdio>
#include <ctime>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

GRandom& randomSource() {
    static GRandom random([] { return static_cast<std::uint32_t>(std::time(nullptr)); });
    return random;
}

std::unique_ptr<Math1Exam> heldExam;

// The folder of this plug-in, ending in "/", in Windows-1251.
std::string pluginDir() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&GenMathExam), &info) || !info.dli_fname)
        throw std::runtime_error("the plug-in cannot find its own file");
    const std::string file = info.dli_fname;
    return utf8ToCp1251(file.substr(0, file.rfind('/') + 1));
}

bool containsEndTag(const std::string& value) {
    for (std::size_t at = value.find('#'); at != std::string::npos; at = value.find('#', at + 1)) {
        const std::string word = value.substr(at + 1, 3);
        if (word.size() == 3 && (word[0] | 0x20) == 'e' && (word[1] | 0x20) == 'n' && (word[2] | 0x20) == 'd')
            return true;
    }
    return false;
}

GTitleValues titleValues() {
    const std::string path = pluginDir() + "Taskforge.ini";
    const auto ini = cIniFile::load(path);
    if (!ini) throw std::runtime_error("cannot read " + cp1251ToUtf8(path));
    auto value = [&](const char* key) {
        const auto text = ini->value("Title", key);
        if (!text) throw std::runtime_error(std::string("[Title] ") + key + " missing in " + cp1251ToUtf8(path));
        if (containsEndTag(*text))
            throw std::runtime_error(std::string("[Title] ") + key + " holds \"#end\" in " + cp1251ToUtf8(path));
        return *text;
    };
    return {value("Centre"), value("University"), value("Department"), value("PaperTitle"),
            value("Discipline"), value("Author"),     value("CityAndYear")};
}

}  // namespace

extern "C" {

const char* GenMathExam(void) {
    heldExam.reset();
    try {
        heldExam = GenerateMathExam(randomSource(), titleValues());
        return heldExam->text().c_str();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Taskforge: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "Taskforge: generating failed\n");
    }
    return nullptr;
}

void DeleteExam(void) { heldExam.reset(); }

}
