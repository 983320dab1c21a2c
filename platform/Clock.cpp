/*
 * Supplies the calendar time and one process-wide millisecond clock, created at the first call of
 * steadyClock.
 */
#include "platform/Clock.h"

#include <chrono>
#include <ctime>

std::int64_t cClock::calendarSeconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

namespace {

class SteadyClock : public cClock {
public:
    std::uint32_t nowMs() override {
        using namespace std::chrono;
        // The cast keeps the low 32 bits, so the count returns to 0 after about 49.7 days.
        return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now() - start_).count());
    }

private:
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace

cClock& steadyClock() {
    static SteadyClock clock;
    return clock;
}
