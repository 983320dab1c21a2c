#pragma once
// Whole-file access for the storage layer. Paths are Windows-1251 texts and are converted
// to the file system's UTF-8 here; a path that cannot be converted byte for byte names no
// file. Where a function gives a `reason` (may be null), it is the system's cause of a
// failure in Russian ("Это каталог", "Отказано в доступе", ...), empty when the file is
// simply missing.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The system's cause of the failure `error` (an errno value) in those words; empty for
// ENOENT.
std::string systemReason(int error);

enum class eFileRead { Ok, CannotOpen, CannotRead };

// Reads the whole regular file into `bytes` (left empty on failure). A FIFO never blocks
// the open; a directory, FIFO or device is CannotRead.
eFileRead readWholeFile(const std::string& path, std::string& bytes, std::string* reason = nullptr);

// Writes `bytes` to the file `path` names, touching nothing else:
// - a regular file, or none, is replaced so that it is never seen half-written: the bytes go
//   to a temporary file in the same folder, are flushed to disk, and the temporary file is
//   renamed over the target;
// - a symbolic link is followed, and the file it leads to is replaced (or made) that way;
// - a FIFO or a character device (a terminal, /dev/null, /dev/stdout) is written into;
// - anything else (a directory, a block device, a socket) is refused.
// On failure the old file is left as it was and false is returned.
bool writeFileReplacing(const std::string& path, std::string_view bytes, std::string* reason = nullptr);

// Whether both paths name the same existing file (links followed).
bool sameFile(const std::string& a, const std::string& b);

// Names of the regular files directly in `folder` (no sub-folders, no links). Names that
// Windows-1251 cannot hold are left out: the program cannot name them.
std::vector<std::string> regularFilesIn(const std::string& folder);

// Names of the folders directly in `folder`, without "." and ".." (no links).
std::vector<std::string> subfoldersIn(const std::string& folder);

// One entry of a folder: its name and whether it is a sub-folder (links are not followed).
struct sFolderEntry {
    std::string name;
    bool isFolder;
};

// The entries of `folder` except "." and "..", in the order the file system returns them;
// names Windows-1251 cannot hold are left out. Empty when it cannot be listed.
std::vector<sFolderEntry> folderEntries(const std::string& folder);

bool isRegularFile(const std::string& path);
bool isFolder(const std::string& path);

bool removeFile(const std::string& path);

// Whether anything (file, folder, link) has that name.
bool pathExists(const std::string& path);

// Creates the folder `path` (its parent must exist); true when it exists afterwards as a
// folder.
bool makeFolder(const std::string& path);

// Whether the file exists and may be opened for reading.
bool canOpenForReading(const std::string& path);

// A regular file open for reading parts of it by offset, closed by its owner. Large files
// are read piece by piece (a picture library) without holding them whole.
class cFileReader {
public:
    // Opens `path`; isOpen() is false when it is missing, cannot be opened or is not a
    // regular file (a FIFO never blocks the open).
    explicit cFileReader(const std::string& path);
    ~cFileReader();
    cFileReader(const cFileReader&) = delete;
    cFileReader& operator=(const cFileReader&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    // The file's size in bytes when it was opened.
    std::uint64_t size() const { return size_; }
    // Reads `count` bytes from `offset` into `bytes`; false (and `bytes` empty) when the file
    // does not hold them all or cannot be read. Callers check offset and count against
    // size() before they make room for the bytes.
    bool readAt(std::uint64_t offset, std::size_t count, std::string& bytes) const;

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
};
