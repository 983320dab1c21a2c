/*
 * Two programs exchange bytes through a named POSIX object: one creates it and later reads it as
 * text, the other opens it and writes. Create has to come before Open, which never makes an
 * object. Both close the descriptor once the mapping is tried, so from then on the mapped address
 * is the way in. Nothing here tells the reader when the writer is done; the callers have to settle
 * that between them.
 */
#include "platform/SharedMemory.h"

#include "platform/Charset.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

std::unique_ptr<cSharedMemoryView> cSharedMemoryView::Open(const std::string& name, std::size_t size) {
    const int fd = shm_open(cp1251ToUtf8(name).c_str(), O_RDWR | O_CLOEXEC, 0);
    if (fd < 0) return nullptr;
    // Mapping past the object's end would fault on the first write there.
    struct stat st;
    void* address = MAP_FAILED;
    if (fstat(fd, &st) == 0 && static_cast<std::size_t>(st.st_size) >= size)
        address = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);  // the mapping keeps the object
    if (address == MAP_FAILED) return nullptr;
    return std::unique_ptr<cSharedMemoryView>(new cSharedMemoryView(address, size));
}

cSharedMemoryView::~cSharedMemoryView() { munmap(address_, size_); }

std::size_t cSharedMemoryView::Write(std::string_view bytes) {
    // Longer input is cut and no zero byte is added: 10 bytes into a view of 8 copy 8 and return
    // 8.
    const std::size_t count = bytes.size() < size_ ? bytes.size() : size_;
    std::memcpy(address_, bytes.data(), count);
    return count;
}

std::unique_ptr<cSharedMemorySection> cSharedMemorySection::Create(const std::string& name, std::size_t size) {
    std::string systemName = cp1251ToUtf8(name);
    const int fd = shm_open(systemName.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    void* address = MAP_FAILED;
    // A new object has length zero; growing it supplies the zero bytes that Text() stops at.
    if (ftruncate(fd, static_cast<off_t>(size)) == 0)
        address = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (address == MAP_FAILED) {
        // The name would otherwise stay behind, and O_EXCL would make later calls with it fail.
        shm_unlink(systemName.c_str());
        return nullptr;
    }
    return std::unique_ptr<cSharedMemorySection>(
        new cSharedMemorySection(std::move(systemName), static_cast<const char*>(address), size));
}

cSharedMemorySection::~cSharedMemorySection() {
    munmap(const_cast<char*>(address_), size_);
    shm_unlink(name_.c_str());
}

std::string cSharedMemorySection::Text() const {
    const void* zero = std::memchr(address_, 0, size_);
    return std::string(address_, zero ? static_cast<const char*>(zero) - address_ : size_);
}
