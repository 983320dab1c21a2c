#pragma once
// The launcher's side of the result block for tests: a shared-memory section of its own,
// made as the launcher makes it and removed with the object.

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <string>

class cLauncherSection {
public:
    explicit cLauncherSection(std::size_t size) : name_("varnix-test-" + std::to_string(getpid())) {
        const int fd = shm_open(("/" + name_).c_str(), O_CREAT | O_EXCL | O_RDWR, 0600);
        if (fd < 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) throw std::runtime_error("no shared memory");
        bytes_ = static_cast<char*>(mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0));
        close(fd);
        size_ = size;
    }
    cLauncherSection(const cLauncherSection&) = delete;
    cLauncherSection& operator=(const cLauncherSection&) = delete;
    ~cLauncherSection() {
        munmap(bytes_, size_);
        shm_unlink(("/" + name_).c_str());
    }
    const std::string& name() const { return name_; }
    // What the program wrote: the bytes up to the first NUL.
    std::string text() const { return std::string(bytes_, strnlen(bytes_, size_)); }

private:
    std::string name_;
    char* bytes_ = nullptr;
    std::size_t size_ = 0;
};
