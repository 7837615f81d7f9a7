#pragma once
#include "core/util/Clock.h"

namespace orvex {

// The system's monotonic clock; pause sleeps the calling thread.
class SteadyClock : public Clock {
public:
    std::uint32_t tickCount() override;
    void pause(int milliseconds) override;
    LocalDateTime localTime() override; // the system clock in the local time zone (localtime_r)
};

} // namespace orvex
