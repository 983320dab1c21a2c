/*
 * Keeps a settings file as its raw lines plus an index of the key lines found in them. Parsing
 * splits the text into lines, and index() derives the entries that lookups search. Edits change
 * the lines, never the entries, and then rebuild the index, because each entry holds a line number
 * that an insertion or removal would make stale. Writing out joins the raw lines, so comments and
 * unrecognised lines survive.
 */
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

// Only A to Z are folded, so Cyrillic names must match byte for byte. Sizes are compared first
// because std::equal reads as many bytes of `b` as `a` has.
bool sameName(const std::string& a, const std::string& b) {
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The section a trimmed line opens, or nothing when it is no header.
std::optional<std::string> headerOf(const std::string& line) {
    // The size test also keeps front() and back() off an empty line.
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
    return trimmed(line.substr(1, line.size() - 2));
}

}  // namespace

std::optional<cIniFile> cIniFile::load(const std::string& path) {
    std::string text;
    if (readWholeFile(path, text) != eFileRead::Ok) return std::nullopt;
    return parse(text);
}

cIniFile cIniFile::parse(const std::string& text) {
    cIniFile ini;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ini.lines_.push_back(std::move(line));
        // Steps past the LF, so a final line break adds no empty line: "A=1\r\nB=2" and the same
        // text ending in "\r\n" both give two lines.
        start = end + 1;
    }
    ini.index();
    return ini;
}

void cIniFile::index() {
    entries_.clear();
    std::string section;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::string line = trimmed(lines_[i]);
        if (line.empty() || line[0] == ';') continue;
        if (auto header = headerOf(line)) {
            section = *header;
            continue;
        }
        std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        // The first "=" splits the line, so "Path=a=b" gives the value "a=b". Keys above the first
        // header get an empty section name. Entries stay in line order, which value() and
        // removeValue() rely on.
        entries_.push_back({section, trimmed(line.substr(0, eq)), trimmed(line.substr(eq + 1)), i});
    }
}

std::optional<std::string> cIniFile::value(const std::string& section, const std::string& key) const {
    for (const sEntry& e : entries_)
        if (sameName(e.section, section) && sameName(e.key, key)) return e.value;
    return std::nullopt;
}

void cIniFile::setValue(const std::string& section, const std::string& key, const std::string& value) {
    std::string line = key + "=" + value;
    std::replace(line.begin(), line.end(), '\r', ' ');
    std::replace(line.begin(), line.end(), '\n', ' ');
    for (const sEntry& e : entries_)
        if (sameName(e.section, section) && sameName(e.key, key)) {
            lines_[e.line] = std::move(line);
            // Rebuilding replaces the entries being looped over, so the loop must not continue
            // after it.
            index();
            return;
        }
    // After the last line of the section's first block, before the blank lines that end it.
    std::optional<std::size_t> insertAt;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::string trimmedLine = trimmed(lines_[i]);
        const auto header = headerOf(trimmedLine);
        if (header && insertAt) break;
        if (header) {
            if (sameName(*header, section)) insertAt = i + 1;
        } else if (insertAt && !trimmedLine.empty()) {
            // For "[A]", "x=1", "", "[B]" this ends at 2: the new key goes below "x=1" and above
            // the blank line.
            insertAt = i + 1;
        }
    }
    if (insertAt) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*insertAt), std::move(line));
    } else {
        lines_.push_back("[" + section + "]");
        lines_.push_back(std::move(line));
    }
    index();
}

void cIniFile::removeValue(const std::string& section, const std::string& key) {
    // From the last line back, so that the line numbers of the entries still to go hold.
    for (auto e = entries_.rbegin(); e != entries_.rend(); ++e)
        if (sameName(e->section, section) && sameName(e->key, key))
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(e->line));
    index();
}

void cIniFile::overlay(const cIniFile& other, const std::string& except) {
    for (const sEntry& entry : other.entries_)
        if (!sameName(entry.section, except)) setValue(entry.section, entry.key, entry.value);
}

std::string cIniFile::text() const {
    std::string text;
    for (const std::string& line : lines_) text += line + "\r\n";
    return text;
}

bool cIniFile::save(const std::string& path) const { return writeFileReplacing(path, text()); }
