#pragma once
// Whole-file access for the storage layer. Paths are Windows-1251 texts and are converted
// to the file system's UTF-8 here; a path that cannot be converted byte for byte names no
// file. Where a function gives a `reason` (may be null), it is the system's cause of a
// failure in Russian ("Это каталог", "Отказано в доступе", ...), empty when the file is
// simply missing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class eFileRead { Ok, CannotOpen, CannotRead };

// The system's cause of the failure `error` (an errno value) in the words the program's
// users read; empty for a missing file (ENOENT).
std::string systemReason(int error);

// What tells one version of a file from another without reading it: the file (device and
// inode), its size and its modification time. A file replaced by rename gets a new inode.
struct sFileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = -1;
    std::int64_t modifiedNs = 0;
    bool operator==(const sFileStamp&) const = default;
};

// The stamp of the file `path` names (links followed); nothing when it cannot be read.
std::optional<sFileStamp> fileStamp(const std::string& path);

// Reads the whole regular file into `bytes` (left empty on failure). A FIFO never blocks
// the open; a directory, FIFO or device is CannotRead.
eFileRead readWholeFile(const std::string& path, std::string& bytes, std::string* reason = nullptr);

// Whether a written file must survive a power cut. Durable files (protocols, containers,
// files the user asked for) are flushed to disk with their folder before the write counts
// as done; working files (page images, made again from the exam at any time) are left to
// the system's cache.
enum class eDurability { Durable, Working };

// Writes `bytes` to the file `path` names, touching nothing else:
// - a regular file, or none, is replaced so that it is never seen half-written: the bytes go
//   to a temporary file in the same folder, are flushed to disk when `durability` is
//   Durable, and the temporary file is renamed over the target;
// - a symbolic link is followed, and the file it leads to is replaced (or made) that way;
// - a FIFO or a character device (a terminal, /dev/null, /dev/stdout) is written into;
// - anything else (a directory, a block device, a socket) is refused.
// On failure the old file is left as it was and false is returned.
bool writeFileReplacing(const std::string& path, std::string_view bytes, std::string* reason = nullptr,
                        eDurability durability = eDurability::Durable);

// How creating a new file ended.
enum class eFileCreate { Created, Taken, Failed };

// Creates the file `path` with `bytes`, never replacing anything: the bytes are written and
// flushed to disk in an unnamed file of the same folder, which then takes the name only if
// it is free, so that two writers of one name both keep their files under other names and
// nothing half-written ever carries the name. Where the file system has no unnamed files, a
// temporary file `path` + ".XXXXXX", locked while it is written, stands in. Taken when the
// name exists already (the caller picks another).
eFileCreate createNewFile(const std::string& path, std::string_view bytes, std::string* reason = nullptr);

// Removes from `folder` the temporary files that writes of names ending in `extension` left
// when they were interrupted (killed between write and rename): the files named such a name
// + "." + six characters that no running write holds locked.
void removeInterruptedWrites(const std::string& folder, const std::string& extension);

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

// Creates the folder `path` and every missing folder above it, each with the access `mode`
// less the process's mask; true when it exists afterwards as a folder.
bool makeFolders(const std::string& path, unsigned mode = 0777);

// Whether `path` is a folder in which this process may make and remove files.
bool canWriteFolder(const std::string& path);

// A new folder inside `parent` named `prefix` and six random characters, with access for the
// user alone; its path ending in "/", or empty when it cannot be made.
std::string makePrivateFolder(const std::string& parent, const std::string& prefix);

// Deletes the regular files directly in `folder` (a path ending in "/"); files that cannot
// be deleted are skipped. An empty path is no folder (not the current one).
void cleanFolder(const std::string& folder);

// cleanFolder, then removes the folder itself when it is empty.
void removeFolder(const std::string& folder);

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
