#pragma once
// The program's clocks: the millisecond clock, monotonic and wrapping at 2^32 like the
// processor clock the timing was made for, and the calendar time that stamps protocols.
// The run reads both through this interface, so that tests set the time instead of waiting
// for it.

#include <cstdint>

class cClock {
public:
    virtual ~cClock() = default;
    // Milliseconds since an arbitrary start.
    virtual std::uint32_t nowMs() = 0;
    // Calendar seconds since 1970-01-01 00:00 UTC; the system's time unless overridden.
    virtual std::int64_t calendarSeconds();
};

// The process's monotonic clock, counting from its first reading.
cClock& steadyClock();
