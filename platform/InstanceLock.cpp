#include "platform/InstanceLock.h"

#include "platform/Charset.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

std::unique_ptr<cInstanceLock> cInstanceLock::Acquire(const std::string& folder, const std::string& name) {
    if (folder.empty()) return nullptr;
    const std::optional<std::string> path = fileSystemName(folder + "/" + name);
    if (!path) return nullptr;
    // O_NOFOLLOW: a link planted in the folder must not make us create or lock another file.
    const int fd = open(path->c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return nullptr;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return nullptr;
    }
    return std::unique_ptr<cInstanceLock>(new cInstanceLock(fd));
}

cInstanceLock::~cInstanceLock() { close(fd_); }
