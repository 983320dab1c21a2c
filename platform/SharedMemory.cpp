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
    const std::size_t count = bytes.size() < size_ ? bytes.size() : size_;
    std::memcpy(address_, bytes.data(), count);
    return count;
}
