#pragma once
#include "core/protocol/WaitUi.h"

#include <cstdint>

namespace orvex {
class Clock;
}

namespace orvex::cli {

// The reply waits of one orvex-cli run: an overall deadline counted from the start of the run on
// the given clock (a flood of replies or junk must not keep a script waiting for ever), the
// notice of dropped over-long datagrams on standard error, and how the waits ended, so that a
// run whose wait broke off never exits 0.
class CliWaitUi : public WaitUi {
public:
    CliWaitUi(Clock& clock, std::uint32_t deadlineMs);

    bool stopRequested() override;
    void waitEnded(const WaitEnd& end) override;

    // A wait ended at the deadline.
    bool deadlineReached() const { return m_deadlineReached; }
    // A wait ended on a receive error (already reported by the link).
    bool receiveFailed() const { return m_receiveFailed; }
    bool brokeOff() const { return m_deadlineReached || m_receiveFailed; }

private:
    Clock& m_clock;
    std::uint32_t m_start;
    std::uint32_t m_deadlineMs;
    bool m_deadlineReached = false;
    bool m_receiveFailed = false;
};

} // namespace orvex::cli
