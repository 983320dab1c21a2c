#include "platform/InstanceLock.h"

#include "platform/Charset.h"
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The system's reason for `error`, never empty: an empty reason means a held lock.
std::string lockReason(int error) {
    const std::string reason = systemReason(error);
    return reason.empty() ? "Нет такого файла или каталога" : reason;
}

}  // namespace

std::unique_ptr<cInstanceLock> cInstanceLock::Acquire(const std::string& folder, const std::string& name,
                                                      std::string& reason) {
    reason.clear();
    if (folder.empty()) {
        reason = "Нет каталога для файла блокировки";
        return nullptr;
    }
    const std::optional<std::string> path = fileSystemName(folder + "/" + name);
    if (!path) {
        reason = "Имя файла нельзя передать файловой системе";
        return nullptr;
    }
    // O_NOFOLLOW: a link planted in the folder must not make us create or lock another file.
    const int fd = open(path->c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        reason = lockReason(errno);
        return nullptr;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) reason = lockReason(errno);
        close(fd);
        return nullptr;
    }
    return std::unique_ptr<cInstanceLock>(new cInstanceLock(fd));
}

cInstanceLock::~cInstanceLock() { close(fd_); }
