#pragma once
// The program's millisecond clock: monotonic, wrapping at 2^32 like the processor clock the
// timing was made for. The run reads it through this interface, so that tests set the time
// instead of waiting for it.

#include <cstdint>

class cClock {
public:
    virtual ~cClock() = default;
    // Milliseconds since an arbitrary start.
    virtual std::uint32_t nowMs() = 0;
};

// The process's monotonic clock, counting from its first reading.
cClock& steadyClock();
