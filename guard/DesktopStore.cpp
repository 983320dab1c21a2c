/*
 * Reads and edits single settings of an INI file; the path is the object's only state, which is
 * why even the setters are const.
 */
#include "guard/DesktopStore.h"

#include "platform/IniFile.h"

namespace {

cIniFile storeFile(const std::string& path) { return cIniFile::load(path).value_or(cIniFile::parse("")); }

}  // namespace

std::optional<std::string> cDesktopStore::value(const std::string& section, const std::string& key) const {
    if (path_.empty()) return std::nullopt;
    return storeFile(path_).value(section, key);
}

void cDesktopStore::setValue(const std::string& section, const std::string& key, const std::string& value) const {
    if (path_.empty()) return;
    cIniFile file = storeFile(path_);
    // Spares a rewrite when nothing changes; a missing key differs from every string, even an
    // empty one.
    if (file.value(section, key) == value) return;
    file.setValue(section, key, value);
    file.save(path_);
}

void cDesktopStore::removeValue(const std::string& section, const std::string& key) const {
    if (path_.empty()) return;
    cIniFile file = storeFile(path_);
    // Tests presence, so a key with an empty value is removed too.
    if (!file.value(section, key)) return;
    file.removeValue(section, key);
    file.save(path_);
}
