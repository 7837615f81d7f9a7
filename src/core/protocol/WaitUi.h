#pragma once
#include <string>

namespace orvex {

// How one reply wait ended, beyond its reply state.
struct WaitEnd {
    bool receiveError = false; // a receive error (reported by the link) ended it
    bool stopped = false;      // stopRequested() ended it
    int droppedOverlong = 0;   // datagrams longer than the receive buffer, dropped during the wait
    std::string notice;        // the text that reports the dropped datagrams; empty when none were
};

// What the reply wait shows while it runs: the status-bar progress indicator, the wait cursor,
// and a repaint between polls; and, once it is over, how it ended. The GUI implements it; the
// command line prints the notice and keeps the ending for its exit code; tests record it.
class WaitUi {
public:
    virtual ~WaitUi() = default;
    virtual void beginProgress(const std::string& /*text*/, int /*maxWidth*/, int /*low*/, int /*high*/) {}
    virtual void setProgress(int /*position*/) {}
    virtual void endProgress() {}
    virtual void setWaitCursor(bool /*on*/) {}
    // What a single-reply wait waits for (it has no progress indicator), shown until the wait
    // cursor goes.
    virtual void showWaitText(const std::string& /*text*/) {}
    // Called between polls: paint what changed, without taking user input.
    virtual void repaint() {}
    // Asked before every receive: true ends the wait at once (the command line's overall
    // deadline). A single-reply wait then ends as timed out; a collecting wait keeps what it took.
    virtual bool stopRequested() { return false; }
    // Called once after every wait, after its outcome message and the progress indicator are gone.
    virtual void waitEnded(const WaitEnd& /*end*/) {}
};

} // namespace orvex
