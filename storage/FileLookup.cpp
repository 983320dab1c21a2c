/*
 * Searches folders by walking their entries recursively, on top of one function that lists a
 * single folder.
 */
#include "storage/FileLookup.h"

#include "platform/Files.h"

std::vector<sDirList> listDirectory(const std::string& directory) {
    std::vector<sDirList> entries;
    for (sFolderEntry& entry : folderEntries(directory))
        entries.push_back({directory + "/" + entry.name, entry.isFolder});
    return entries;
}

std::string findFile(const std::string& directory, const std::string& name) {
    std::string folder = directory;
    // listDirectory adds its own slash, so "lib/" would otherwise give paths such as "lib//name".
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    for (const sDirList& entry : listDirectory(folder)) {
        if (entry.path.empty()) continue;
        if (!entry.isDirectory) {
            // A sub-folder is searched to its bottom as soon as it is met, before the entries
            // after it, so the listing order decides which match wins.
            if (entry.path.find(name) != std::string::npos) return entry.path;
        } else if (std::string found = findFile(entry.path, name); !found.empty()) {
            return found;
        }
    }
    return {};
}

std::string findExamList(const std::string& libraryDir) {
    for (const char* candidate : {"ListExamSchool.vxt", "ListExamStud.txt"})
        if (!findFile(libraryDir, candidate).empty()) return libraryDir + candidate;
    return {};
}
