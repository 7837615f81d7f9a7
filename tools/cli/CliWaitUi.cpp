/*
 * Ends reply waits at a deadline counted from construction and keeps flags for a deadline stop or
 * a receive error.
 */
#include "CliWaitUi.h"

#include "core/util/Clock.h"

#include <cstdio>

namespace orvex::cli {

CliWaitUi::CliWaitUi(Clock& clock, std::uint32_t deadlineMs)
    : m_clock(clock), m_start(clock.tickCount()), m_deadlineMs(deadlineMs) {}

bool CliWaitUi::stopRequested() {
    return m_clock.tickCount() - m_start >= m_deadlineMs; // unsigned: survives the tick wrap
}

void CliWaitUi::waitEnded(const WaitEnd& end) {
    if (!end.notice.empty()) {
        std::fprintf(stderr, "%s\n", end.notice.c_str());
        std::fflush(stderr);
    }
    // Once set, either flag stays set for the rest of the run.
    m_deadlineReached = m_deadlineReached || end.stopped;
    m_receiveFailed = m_receiveFailed || end.receiveError;
}

} // namespace orvex::cli
