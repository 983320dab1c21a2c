#pragma once
// cSharedMemoryView: a mapped view of an existing POSIX shared-memory object, the section
// through which an outside program and this one exchange bytes. The object owns the mapping
// and unmaps it when it goes.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class cSharedMemoryView {
public:
    // Maps `size` bytes from the start of the existing object `name` ("/" followed by a
    // name), for reading and writing. Null when the object does not exist, cannot be
    // opened or is too small to map that much. The name is Windows-1251 and goes to the
    // system as UTF-8.
    static std::unique_ptr<cSharedMemoryView> Open(const std::string& name, std::size_t size);

    ~cSharedMemoryView();
    cSharedMemoryView(const cSharedMemoryView&) = delete;
    cSharedMemoryView& operator=(const cSharedMemoryView&) = delete;

    std::size_t size() const { return size_; }
    // Copies at most size() bytes of `bytes` to the start of the view; returns how many.
    std::size_t Write(std::string_view bytes);

private:
    cSharedMemoryView(void* address, std::size_t size) : address_(address), size_(size) {}

    void* address_;
    std::size_t size_;
};
