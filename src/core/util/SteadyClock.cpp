#include "core/util/SteadyClock.h"

#include <chrono>
#include <thread>

namespace orvex {

std::uint32_t SteadyClock::tickCount() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SteadyClock::pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace orvex
