#pragma once
#include "core/protocol/WaitUi.h"

#include <QPointer>

#include <memory>

namespace orvex {

class CMainFrame;
class StatusProgress;

// What a reply wait shows in the GUI: a StatusProgress in pane 0 of the main window's status bar,
// the wait cursor, and a repaint between polls that takes no user input.
class GuiWaitUi : public WaitUi {
public:
    GuiWaitUi();
    ~GuiWaitUi() override;
    void setFrame(CMainFrame* frame);

    void beginProgress(const std::string& text, int maxWidth, int low, int high) override;
    void setProgress(int position) override;
    void endProgress() override;
    void setWaitCursor(bool on) override;
    void repaint() override;

private:
    QPointer<CMainFrame> m_frame;
    std::unique_ptr<StatusProgress> m_progress;
    bool m_cursor = false;
};

} // namespace orvex
