#pragma once
// Settings files with Windows profile semantics: "[Section]" headers and "Key=Value" lines,
// section and key names compared without regard to Latin case, values kept as Windows-1251
// bytes with surrounding blanks removed. Lines starting with ";" are comments. Writing a
// value changes only its own line (or adds one), so other sections and comments are kept.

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

    // Sets the first `key` of `section`, adding the key at the end of the section's first
    // block, or the section at the end of the file. A line break cannot be part of a value:
    // CR and LF become blanks, so a value never adds lines of its own.
    void setValue(const std::string& section, const std::string& key, const std::string& value);

    // Removes every line of `key` in every block of `section`; the rest stays as it is.
    void removeValue(const std::string& section, const std::string& key);

    // Sets every key of `other` but those of the section `except`, as setValue does.
    void overlay(const cIniFile& other, const std::string& except);

    // The file's text, lines ended by CR LF.
    std::string text() const;

    // Replaces `path` with text() atomically; false when it cannot be written.
    bool save(const std::string& path) const;

private:
    struct sEntry {
        std::string section;
        std::string key;
        std::string value;
        std::size_t line;  // index into lines_
    };
    void index();

    std::vector<std::string> lines_;
    std::vector<sEntry> entries_;
};
