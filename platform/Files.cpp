#include "platform/Files.h"

#include "platform/Charset.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Closes a descriptor on every path out of a function.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { if (fd_ >= 0) close(fd_); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { int fd = fd_; fd_ = -1; return fd; }
private:
    int fd_;
};

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

mode_t newFileMode(const std::string& target) {
    struct stat st;
    if (stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

void syncFolderOf(const std::string& path) {
    std::string folder = path.substr(0, path.rfind('/') + 1);
    Fd dir(open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) fsync(dir.get());
}

}  // namespace

eFileRead readWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    // Non-blocking, so that a FIFO put where a file is expected cannot stall the open.
    Fd fd(open(cp1251ToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) return eFileRead::CannotOpen;
    struct stat st;
    if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return eFileRead::CannotRead;
    std::string data;
    data.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < data.size()) {
        ssize_t n = read(fd.get(), data.data() + got, data.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return eFileRead::CannotRead;
        if (n == 0) break;  // the file shrank while being read
        got += static_cast<std::size_t>(n);
    }
    data.resize(got);
    bytes = std::move(data);
    return eFileRead::Ok;
}

bool writeFileReplacing(const std::string& path, std::string_view bytes) {
    const std::string target = cp1251ToUtf8(path);
    std::string temp = target + ".XXXXXX";
    Fd fd(mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0) return false;
    bool ok = fchmod(fd.get(), newFileMode(target)) == 0 && writeAll(fd.get(), bytes) &&
              fsync(fd.get()) == 0;
    ok = close(fd.release()) == 0 && ok;
    if (!ok || rename(temp.c_str(), target.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    syncFolderOf(target);
    return true;
}

std::vector<std::string> regularFilesIn(const std::string& folder) {
    std::vector<std::string> names;
    const std::string dirPath = cp1251ToUtf8(folder);
    DIR* dir = opendir(dirPath.c_str());
    if (!dir) return names;
    while (dirent* entry = readdir(dir)) {
        struct stat st;
        std::string full = dirPath + (dirPath.empty() || dirPath.back() == '/' ? "" : "/") + entry->d_name;
        if (lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(utf8ToCp1251(entry->d_name));
    }
    closedir(dir);
    return names;
}

std::vector<sFolderEntry> folderEntries(const std::string& folder) {
    std::vector<sFolderEntry> entries;
    const std::string dirPath = cp1251ToUtf8(folder);
    DIR* dir = opendir(dirPath.c_str());
    if (!dir) return entries;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat st;
        std::string full = dirPath + (dirPath.empty() || dirPath.back() == '/' ? "" : "/") + name;
        const bool folderEntry = lstat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        entries.push_back({utf8ToCp1251(name), folderEntry});
    }
    closedir(dir);
    return entries;
}

bool isRegularFile(const std::string& path) {
    struct stat st;
    return stat(cp1251ToUtf8(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isFolder(const std::string& path) {
    struct stat st;
    return stat(cp1251ToUtf8(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool makeFolder(const std::string& path) {
    return mkdir(cp1251ToUtf8(path).c_str(), 0777) == 0 || isFolder(path);
}

bool removeFile(const std::string& path) { return unlink(cp1251ToUtf8(path).c_str()) == 0; }

bool canOpenForReading(const std::string& path) {
    Fd fd(open(cp1251ToUtf8(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    return fd.get() >= 0;
}
