#pragma once
// cInstanceLock: an exclusive lock that only one process of the user can hold at a time, an
// flock on a lock file. The system drops it when the holder ends in any way, so a crashed
// copy never blocks the next start.

#include <memory>
#include <string>

class cInstanceLock {
public:
    // Takes the lock on the file `name` in `folder` (Windows-1251), making the file when it
    // is missing. Null when another holder has it (`reason` empty), or when the file cannot
    // be made, opened or locked: `reason` then says why (a missing folder, an empty folder
    // name, no access).
    static std::unique_ptr<cInstanceLock> Acquire(const std::string& folder, const std::string& name,
                                                  std::string& reason);

    // Releases the lock.
    ~cInstanceLock();
    cInstanceLock(const cInstanceLock&) = delete;
    cInstanceLock& operator=(const cInstanceLock&) = delete;

private:
    explicit cInstanceLock(int fd) : fd_(fd) {}
    int fd_;
};
