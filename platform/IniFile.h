#pragma once
// Settings files with Windows profile semantics: "[Section]" headers and "Key=Value" lines,
// section and key names compared without regard to Latin case, values kept as Windows-1251
// bytes with surrounding blanks removed. Lines starting with ";" are comments.

#include <optional>
#include <string>
#include <vector>

class cIniFile {
public:
    // Reads `path`; returns nothing when the file cannot be read.
    static std::optional<cIniFile> load(const std::string& path);
    static cIniFile parse(const std::string& text);

    // The first value of `key` in the first section named `section`.
    std::optional<std::string> value(const std::string& section, const std::string& key) const;

private:
    struct sEntry {
        std::string section;
        std::string key;
        std::string value;
    };
    std::vector<sEntry> entries_;
};
