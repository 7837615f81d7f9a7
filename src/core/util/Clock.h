#pragma once
#include <cstdint>

namespace orvex {

// Millisecond tick count and pause. The reply waits take it by reference so that tests run them
// on a fake clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::uint32_t tickCount() = 0; // wraps like a 32-bit millisecond counter
    virtual void pause(int milliseconds) = 0;
};

} // namespace orvex
