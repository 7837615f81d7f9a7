#pragma once
#include "core/util/LocalDateTime.h"

#include <cstdint>

namespace orvex {

// The PC's clock: millisecond tick count and pause, and the local date and time. The reply waits
// and the timed settings frames take it by reference so that tests run them on a fake clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint32_t tickCount() = 0; // wraps like a 32-bit millisecond counter
    virtual void pause(int milliseconds) = 0;
    virtual LocalDateTime localTime() = 0; // now, in the PC's time zone
};

} // namespace orvex
