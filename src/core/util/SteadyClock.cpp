/*
 * Reads the time for the Clock interface from the standard library. tickCount gives a monotonic
 * millisecond count, pause blocks the calling thread, and localTime breaks the wall-clock time
 * into local calendar fields.
 */
#include "core/util/SteadyClock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace orvex {

std::uint32_t SteadyClock::tickCount() {
    using namespace std::chrono;
    // Only the low 32 bits of the millisecond count are kept, so the value wraps to 0 about every
    // 49.7 days (2^32 ms). Differences between two readings stay correct across one wrap when
    // taken in unsigned arithmetic.
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SteadyClock::pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

LocalDateTime SteadyClock::localTime() {
    // localtime_s and localtime_r fill the same struct but take their arguments in opposite order.
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    // std::tm counts years from 1900 and months from 0, so both are shifted to calendar numbers.
    // For example, tm_year 124 and tm_mon 0 become 2024 and 1. tm_wday passes through unchanged,
    // with 0 meaning Sunday.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
            local.tm_min,         local.tm_sec,     local.tm_wday};
}

} // namespace orvex
