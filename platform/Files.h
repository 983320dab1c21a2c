#pragma once
// Whole-file access for the storage layer. Paths are Windows-1251 texts and are converted
// to the file system's UTF-8 here.

#include <string>
#include <string_view>
#include <vector>

enum class eFileRead { Ok, CannotOpen, CannotRead };

// Reads the whole file into `bytes` (left empty on failure).
eFileRead readWholeFile(const std::string& path, std::string& bytes);

// Replaces the file with `bytes` so that it is never seen half-written: the bytes go to a
// temporary file in the same folder, are flushed to disk, and the temporary file is renamed
// over the target. On failure the old file is left as it was and false is returned.
bool writeFileReplacing(const std::string& path, std::string_view bytes);

// Names of the regular files directly in `folder` (no sub-folders, no links).
std::vector<std::string> regularFilesIn(const std::string& folder);

// One entry of a folder: its name and whether it is a sub-folder (links are not followed).
struct sFolderEntry {
    std::string name;
    bool isFolder;
};

// The entries of `folder` except "." and "..", in the order the file system returns them;
// empty when it cannot be listed.
std::vector<sFolderEntry> folderEntries(const std::string& folder);

bool isRegularFile(const std::string& path);
bool isFolder(const std::string& path);

// Creates one folder level; true when the folder exists afterwards.
bool makeFolder(const std::string& path);

bool removeFile(const std::string& path);

// Whether the file exists and may be opened for reading.
bool canOpenForReading(const std::string& path);
