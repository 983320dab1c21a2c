/*
 * Does the program's file work on Windows-1251 paths, which fileSystemName turns into UTF-8 before
 * a system call sees them. Whole-file writes go to a temporary or unnamed file first and get their
 * final name last, so that a reader of that name does not meet half a file; FIFOs and character
 * devices are written directly. Two ways of naming exist: writeFileReplacing takes the place of an
 * old file, createNewFile refuses to. removeInterruptedWrites clears up what a broken-off
 * createNewFile left, using a file lock to tell leftovers from files still being written.
 */
#include "platform/Files.h"

#include "platform/Charset.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>

namespace {

// Closes a descriptor on every path out of a function.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { if (fd_ >= 0) close(fd_); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Gives the descriptor up without closing it, so that a caller can close it itself and see the
    // result, or keep it.
    int release() { int fd = fd_; fd_ = -1; return fd; }
private:
    int fd_;
};

// Always returns false, so that a caller can store the reason and fail in one statement; `reason`
// may be null.
bool failWith(std::string* reason, std::string text) {
    if (reason) *reason = std::move(text);
    return false;
}

// Must directly follow the failed call, since any later system call may change errno.
bool failWithErrno(std::string* reason) { return failWith(reason, systemReason(errno)); }

std::string kindReason(mode_t mode) { return S_ISDIR(mode) ? "Это каталог" : "Это не обычный файл"; }

std::optional<std::string> nameOf(const std::string& path, std::string* reason) {
    std::optional<std::string> name = fileSystemName(path);
    if (!name) failWith(reason, "Имя файла нельзя передать файловой системе");
    return name;
}

// write may take only part of the bytes, so the rest is offered again until nothing is left; a
// call interrupted by a signal is repeated.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A file that is replaced passes its permission bits on to its successor. For a new one the usual
// default applies: with a umask of 022, 0666 becomes 0644.
mode_t newFileMode(const std::string& target) {
    struct stat st;
    if (stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    // umask reports the old mask only while setting another, so it is set to 0 and put back at
    // once.
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// A new name is an entry of the folder, so flushing the file alone does not make the name survive
// a power failure. The result is ignored because the file already stands under its name. A path
// without "/" has an empty folder part, which stands for the current folder.
void syncFolderOf(const std::string& path) {
    std::string folder = path.substr(0, path.rfind('/') + 1);
    Fd dir(open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) fsync(dir.get());
}

// The path a chain of symbolic links ends at, the last one possibly missing; nothing for a
// loop of links (ELOOP in errno).
std::optional<std::string> followLinks(std::string path) {
    // The limit ends a loop of links, which would otherwise be followed for ever.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        char target[PATH_MAX];
        const ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
        if (n < 0) return std::nullopt;
        std::string next(target, static_cast<std::size_t>(n));
        // A relative link counts from the folder the link is in: "/a/b" pointing to "c" leads to
        // "/a/c".
        if (next.empty() || next[0] != '/') next = path.substr(0, path.rfind('/') + 1) + next;
        path = std::move(next);
    }
    errno = ELOOP;
    return std::nullopt;
}

// Temporary file beside `target`, flushed when durable, renamed over it.
bool replaceAtomically(const std::string& target, std::string_view bytes, std::string* reason, eDurability durability) {
    const bool durable = durability == eDurability::Durable;
    // Made in the target's own folder because rename cannot cross file systems.
    std::string temp = target + ".XXXXXX";
    Fd fd(mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0) return failWithErrno(reason);
    // The chain stops at the first failure, which leaves that step's errno for the next line. The
    // flush has to come before the rename: otherwise a crash could leave the new name on a file
    // whose contents never reached the disk.
    bool ok = fchmod(fd.get(), newFileMode(target)) == 0 && writeAll(fd.get(), bytes) && (!durable || fsync(fd.get()) == 0);
    int error = ok ? 0 : errno;
    // close can report a write error that came late, so its result counts too; an earlier error is
    // kept, as it is the cause.
    if (close(fd.release()) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        unlink(temp.c_str());
        return failWith(reason, systemReason(error));
    }
    if (durable) syncFolderOf(target);
    return true;
}

// Into a FIFO or character device as it stands: no temporary file can take its place.
bool writeInto(const std::string& target, std::string_view bytes, std::string* reason) {
    // Neither created nor truncated here: the caller has found the target to exist. O_NOCTTY keeps
    // a terminal from becoming the program's controlling terminal.
    Fd fd(open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) return failWithErrno(reason);
    if (!writeAll(fd.get(), bytes)) return failWithErrno(reason);
    return close(fd.release()) == 0 || failWithErrno(reason);
}

}  // namespace

std::string systemReason(int error) {
    switch (error) {
        // A missing file has no text of its own, so the caller gets an empty reason for it.
        case ENOENT: return {};
        case EACCES:
        case EPERM: return "Отказано в доступе";
        case EISDIR: return "Это каталог";
        case ENOTDIR: return "Часть пути не является каталогом";
        case ELOOP: return "Слишком много символических ссылок";
        case ENAMETOOLONG: return "Слишком длинное имя";
        case ENOSPC: return "Нет места на диске";
        case EFBIG: return "Файл слишком велик";
        case EDQUOT: return "Превышена квота диска";
        case EROFS: return "Файловая система только для чтения";
        case EIO: return "Ошибка ввода-вывода";
        case ETXTBSY: return "Файл занят";
        case EMFILE:
        case ENFILE: return "Открыто слишком много файлов";
        default: return "Системная ошибка " + std::to_string(error);
    }
}

// Follows links, so the stamp is that of the file behind the name. Device and inode reveal a file
// swapped for another of equal size and time.
std::optional<sFileStamp> fileStamp(const std::string& path) {
    const std::optional<std::string> name = fileSystemName(path);
    struct stat st;
    if (!name || stat(name->c_str(), &st) != 0) return std::nullopt;
    // The time is joined into nanoseconds: 2 s and 5 ns give 2000000005.
    return sFileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                      static_cast<std::int64_t>(st.st_size),
                      static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

// `bytes` is emptied first and filled only on Ok, so no failure leaves part of a file in it.
// CannotOpen covers an unusable name and a failed open; whatever goes wrong after that is
// CannotRead.
eFileRead readWholeFile(const std::string& path, std::string& bytes, std::string* reason) {
    bytes.clear();
    const std::optional<std::string> name = nameOf(path, reason);
    if (!name) return eFileRead::CannotOpen;
    // Non-blocking, so that a FIFO put where a file is expected cannot stall the open.
    Fd fd(open(name->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        failWithErrno(reason);
        return eFileRead::CannotOpen;
    }
    struct stat st;
    // Asks the open descriptor and not the path, so the check holds for the very file that is
    // read.
    if (fstat(fd.get(), &st) != 0) {
        failWithErrno(reason);
        return eFileRead::CannotRead;
    }
    if (!S_ISREG(st.st_mode)) {
        failWith(reason, kindReason(st.st_mode));
        return eFileRead::CannotRead;
    }
    std::string data;
    // The size seen now is the upper limit: bytes appended during the reading are left out.
    data.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < data.size()) {
        ssize_t n = read(fd.get(), data.data() + got, data.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            failWithErrno(reason);
            return eFileRead::CannotRead;
        }
        if (n == 0) break;  // the file shrank while being read
        got += static_cast<std::size_t>(n);
    }
    data.resize(got);
    bytes = std::move(data);
    return eFileRead::Ok;
}

bool writeFileReplacing(const std::string& path, std::string_view bytes, std::string* reason, eDurability durability) {
    const std::optional<std::string> name = nameOf(path, reason);
    if (!name) return false;
    struct stat st;
    if (stat(name->c_str(), &st) == 0) {
        // A FIFO or device is opened by the name itself, so that "/dev/stdout" reaches the
        // pipe or terminal the output goes to.
        if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) return writeInto(*name, bytes, reason);
        if (!S_ISREG(st.st_mode)) return failWith(reason, kindReason(st.st_mode));
    } else if (errno != ENOENT) {
        return failWithErrno(reason);
    }
    // Renaming over a link would replace the link itself; resolving it first keeps the link and
    // replaces the file it leads to.
    const std::optional<std::string> target = followLinks(*name);
    if (!target) return failWithErrno(reason);
    return replaceAtomically(*target, bytes, reason, durability);
}

namespace {

// Gives `fd`'s unnamed file the name `target` only if it is free.
int linkUnnamed(int fd, const std::string& target) {
    // An unnamed file can be reached through its descriptor's entry in /proc, a link that
    // AT_SYMLINK_FOLLOW resolves to the file. linkat fails with EEXIST when the name is taken.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW);
}

// Gives the temporary file `temp` the name `target` only if it is free: a hard link, or a
// rename that refuses to replace where the file system has no hard links.
int linkNamed(const std::string& temp, const std::string& target) {
    // After a successful link the file has both names and the caller removes the temporary one;
    // after the rename that name is already gone.
    if (link(temp.c_str(), target.c_str()) == 0) return 0;
    if (errno != EPERM && errno != EOPNOTSUPP) return -1;
    return renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
}

constexpr std::size_t kTemporarySuffix = 7;  // "." and the six characters of mkostemp

}  // namespace

// Writes the whole file first and names it last, in a step that fails if the name exists. Two
// processes creating the same name therefore cannot overwrite each other: one gets Created, the
// other Taken.
eFileCreate createNewFile(const std::string& path, std::string_view bytes, std::string* reason) {
    const std::optional<std::string> name = nameOf(path, reason);
    if (!name) return eFileCreate::Failed;
    const std::string folder = name->substr(0, name->rfind('/') + 1);
    const mode_t mode = newFileMode(*name);
    std::string temp;
    // An unnamed file vanishes by itself if the program dies, so this way is tried first.
    int unnamed = open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    // These three errors are taken to mean that unnamed files are not available here, and the
    // named temporary file is used; any other error would hit that file as well and ends the call.
    if (unnamed < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        failWithErrno(reason);
        return eFileCreate::Failed;
    }
    if (unnamed < 0) temp = *name + ".XXXXXX";
    Fd fd(unnamed >= 0 ? unnamed : mkostemp(temp.data(), O_CLOEXEC));
    if (!temp.empty()) {
        // The lock tells removeInterruptedWrites that this temporary file is being written.
        if (fd.get() < 0 || flock(fd.get(), LOCK_EX) != 0 || fchmod(fd.get(), mode) != 0) {
            const int error = errno;
            if (fd.get() >= 0) unlink(temp.c_str());
            failWith(reason, systemReason(error));
            return eFileCreate::Failed;
        }
    }
    int error = 0;
    if (!writeAll(fd.get(), bytes) || fsync(fd.get()) != 0)
        error = errno;
    else if ((temp.empty() ? linkUnnamed(fd.get(), *name) : linkNamed(temp, *name)) != 0)
        error = errno;
    // The lock lasts until the descriptor closes at the return, so the temporary name is gone
    // before the lock is.
    if (!temp.empty()) unlink(temp.c_str());
    if (error == EEXIST) return eFileCreate::Taken;
    if (error != 0) {
        failWith(reason, systemReason(error));
        return eFileCreate::Failed;
    }
    syncFolderOf(*name);
    return eFileCreate::Created;
}

// Removes files named like createNewFile's temporary ones that nobody has locked. With the
// extension ".dat", "a.dat.Ab12Cd" fits: 12 characters are more than 4 + 7, the seventh from the
// end is "." and ".dat" stands before it.
void removeInterruptedWrites(const std::string& folder, const std::string& extension) {
    for (const std::string& entry : regularFilesIn(folder)) {
        if (entry.size() <= extension.size() + kTemporarySuffix || entry[entry.size() - kTemporarySuffix] != '.' ||
            entry.compare(entry.size() - kTemporarySuffix - extension.size(), extension.size(), extension) != 0)
            continue;
        const std::optional<std::string> name = fileSystemName(folder + "/" + entry);
        if (!name) continue;
        Fd fd(open(name->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
        // The system drops a lock when its process ends, so getting it without waiting means no
        // writer is at work; a file still being written is left alone.
        if (fd.get() >= 0 && flock(fd.get(), LOCK_EX | LOCK_NB) == 0) unlink(name->c_str());
    }
}

// Compares device and inode, so two spellings, links or hard links of one file count as the same;
// a path that cannot be read is the same as nothing.
bool sameFile(const std::string& a, const std::string& b) {
    const std::optional<std::string> nameA = fileSystemName(a), nameB = fileSystemName(b);
    struct stat sa, sb;
    return nameA && nameB && stat(nameA->c_str(), &sa) == 0 && stat(nameB->c_str(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

namespace {

// Calls `visit(name, mode)` for each entry directly in `folder` but "." and "..", with its
// Windows-1251 name and its own type (links not followed; 0 when it cannot be read). Names
// Windows-1251 cannot hold are left out: the program could not name them again.
template <class Visit>
void visitEntries(const std::string& folder, Visit visit) {
    const std::optional<std::string> dirPath = fileSystemName(folder);
    if (!dirPath) return;
    DIR* dir = opendir(dirPath->c_str());
    if (!dir) return;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        std::optional<std::string> programName = utf8ToCp1251Exact(name);
        if (!programName) continue;
        struct stat st;
        // Uses the name as the file system gave it, not its converted form.
        const std::string full = *dirPath + (dirPath->empty() || dirPath->back() == '/' ? "" : "/") + name;
        visit(std::move(*programName), lstat(full.c_str(), &st) == 0 ? st.st_mode : mode_t{0});
    }
    closedir(dir);
}

// The names of the entries whose type passes `keep`.
template <class Keep>
std::vector<std::string> entriesIn(const std::string& folder, Keep keep) {
    // The names stay in the order the folder yields them, which is not sorted. A folder that
    // cannot be opened gives an empty list, just as an empty one does.
    std::vector<std::string> names;
    visitEntries(folder, [&](std::string name, mode_t mode) {
        if (keep(mode)) names.push_back(std::move(name));
    });
    return names;
}

}  // namespace

std::vector<std::string> regularFilesIn(const std::string& folder) {
    return entriesIn(folder, [](mode_t mode) { return S_ISREG(mode); });
}

std::vector<std::string> subfoldersIn(const std::string& folder) {
    return entriesIn(folder, [](mode_t mode) { return S_ISDIR(mode); });
}

std::vector<sFolderEntry> folderEntries(const std::string& folder) {
    std::vector<sFolderEntry> entries;
    // An entry whose type could not be read has mode 0 and is listed as no folder.
    visitEntries(folder, [&](std::string name, mode_t mode) { entries.push_back({std::move(name), S_ISDIR(mode)}); });
    return entries;
}

namespace {

// Follows links, unlike the listings above: a link to a folder passes isFolder but is not among
// subfoldersIn.
bool hasMode(const std::string& path, mode_t kind) {
    const std::optional<std::string> name = fileSystemName(path);
    struct stat st;
    return name && stat(name->c_str(), &st) == 0 && (st.st_mode & S_IFMT) == kind;
}

}  // namespace

bool isRegularFile(const std::string& path) { return hasMode(path, S_IFREG); }

bool isFolder(const std::string& path) { return hasMode(path, S_IFDIR); }

// Removes a link itself, not the file it leads to, and fails on a folder.
bool removeFile(const std::string& path) {
    const std::optional<std::string> name = fileSystemName(path);
    return name && unlink(name->c_str()) == 0;
}

bool pathExists(const std::string& path) {
    const std::optional<std::string> name = fileSystemName(path);
    // lstat lets a link count as existing even when its target is missing.
    struct stat st;
    return name && lstat(name->c_str(), &st) == 0;
}

bool makeFolders(const std::string& path, unsigned mode) {
    const std::optional<std::string> folder = fileSystemName(path);
    if (!folder || folder->empty()) return false;
    // Starts after a leading "/": for "/a/b/c" it makes "/a" and "/a/b", and the call below makes
    // the last. Results are ignored because a folder may be there already; the final stat decides.
    for (std::size_t slash = folder->find('/', 1); slash != std::string::npos; slash = folder->find('/', slash + 1))
        mkdir(folder->substr(0, slash).c_str(), static_cast<mode_t>(mode));
    mkdir(folder->c_str(), static_cast<mode_t>(mode));
    struct stat st;
    return stat(folder->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool canWriteFolder(const std::string& path) {
    const std::optional<std::string> name = fileSystemName(path);
    // Creating an entry in a folder takes both the write and the search permission.
    return name && isFolder(path) && access(name->c_str(), W_OK | X_OK) == 0;
}

// mkdtemp replaces the six X in place and makes a folder only its owner can enter. The result ends
// in "/", ready for a file name to be added; an empty text means failure.
std::string makePrivateFolder(const std::string& parent, const std::string& prefix) {
    std::optional<std::string> pattern = fileSystemName(parent + (parent.empty() || parent.back() != '/' ? "/" : "") + prefix + "XXXXXX");
    if (parent.empty() || !pattern || mkdtemp(pattern->data()) == nullptr) return {};
    return utf8ToCp1251Exact(*pattern + "/").value_or("");
}

// `folder` must end in "/", as the names are appended directly. Only regular files go; subfolders
// and links stay.
void cleanFolder(const std::string& folder) {
    if (folder.empty()) return;
    for (const std::string& name : regularFilesIn(folder)) removeFile(folder + name);
}

void removeFolder(const std::string& folder) {
    cleanFolder(folder);
    // rmdir takes only an empty folder, so one that still holds a subfolder or a link remains.
    if (const std::optional<std::string> name = fileSystemName(folder); name && !name->empty()) rmdir(name->c_str());
}

// Only the open itself is tested, so a readable folder passes as well.
bool canOpenForReading(const std::string& path) {
    const std::optional<std::string> name = fileSystemName(path);
    if (!name) return false;
    Fd fd(open(name->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    return fd.get() >= 0;
}

cFileReader::cFileReader(const std::string& path) {
    const std::optional<std::string> name = fileSystemName(path);
    if (!name) return;
    Fd fd(open(name->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat st;
    // On any early return Fd closes the descriptor; the members are set only for a regular file
    // that opened.
    if (fd.get() < 0 || fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    size_ = static_cast<std::uint64_t>(st.st_size);
    fd_ = fd.release();
}

cFileReader::~cFileReader() {
    if (fd_ >= 0) close(fd_);
}

bool cFileReader::readAt(std::uint64_t offset, std::size_t count, std::string& bytes) const {
    bytes.clear();
    // The order matters: with offset <= size_ the unsigned subtraction cannot wrap, and no sum can
    // overflow. For size 100 and offset 90, a count of 20 exceeds the 10 bytes left and is
    // refused.
    if (fd_ < 0 || offset > size_ || count > size_ - offset) return false;
    bytes.resize(count);
    std::size_t got = 0;
    while (got < count) {
        // pread takes the position as an argument, so reads do not depend on one another or on
        // their order.
        const ssize_t n = pread(fd_, bytes.data() + got, count - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {  // a read error, or the file shrank since it was opened
            bytes.clear();
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}
