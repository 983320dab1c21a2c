#pragma once
// cSharedMemoryView: a mapped view of an existing POSIX shared-memory object, the section
// through which an outside program and this one exchange bytes. The object owns the mapping
// and unmaps it when it goes. cSharedMemorySection is the other side: the program that makes
// the section, hands its name on and reads it afterwards.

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

class cSharedMemorySection {
public:
    // Makes the new object `name` ("/" followed by a name) of `size` zero bytes, for this
    // user alone, and maps it. Null when an object of that name exists already or it cannot
    // be made or mapped.
    static std::unique_ptr<cSharedMemorySection> Create(const std::string& name, std::size_t size);

    // Unmaps the section and removes its name.
    ~cSharedMemorySection();
    cSharedMemorySection(const cSharedMemorySection&) = delete;
    cSharedMemorySection& operator=(const cSharedMemorySection&) = delete;

    // The bytes from the start up to the first zero byte (the whole section when it has none).
    std::string Text() const;

private:
    cSharedMemorySection(std::string name, const char* address, std::size_t size)
        : name_(std::move(name)), address_(address), size_(size) {}

    std::string name_;  // as the system knows it
    const char* address_;
    std::size_t size_;
};
