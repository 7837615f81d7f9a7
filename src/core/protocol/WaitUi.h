#pragma once
#include <string>

namespace orvex {

// What the reply wait shows while it runs: the status-bar progress indicator, the wait cursor,
// and a repaint between polls. The GUI implements it; the command line and tests may ignore it.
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
};

} // namespace orvex
