#include "platform/IniFile.h"

#include "platform/Files.h"

#include <algorithm>

namespace {

std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool sameName(const std::string& a, const std::string& b) {
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

std::optional<cIniFile> cIniFile::load(const std::string& path) {
    std::string text;
    if (readWholeFile(path, text) != eFileRead::Ok) return std::nullopt;
    return parse(text);
}

cIniFile cIniFile::parse(const std::string& text) {
    cIniFile ini;
    std::string section;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = trimmed(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            section = trimmed(line.substr(1, line.size() - 2));
            continue;
        }
        std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        ini.entries_.push_back({section, trimmed(line.substr(0, eq)), trimmed(line.substr(eq + 1))});
    }
    return ini;
}

std::optional<std::string> cIniFile::value(const std::string& section, const std::string& key) const {
    for (const sEntry& e : entries_)
        if (sameName(e.section, section) && sameName(e.key, key)) return e.value;
    return std::nullopt;
}
