#pragma once
#include "core/protocol/WaitUi.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace orvex {

class CMainFrame;
class StatusProgress;

// What a reply wait shows in the GUI: a StatusProgress in pane 0 of the main window's status bar
// (or, for a single-reply wait, the text of what it waits for), the wait cursor, and a repaint
// between polls that takes no user input. Keys and clicks made while the wait cursor shows are
// dropped, so that nothing the operator typed during the wait runs after it.
class GuiWaitUi : public QObject, public WaitUi {
    Q_OBJECT
public:
    GuiWaitUi();
    ~GuiWaitUi() override;
    void setFrame(CMainFrame* frame);

    void beginProgress(const std::string& text, int maxWidth, int low, int high) override;
    void setProgress(int position) override;
    void endProgress() override;
    void setWaitCursor(bool on) override;
    void showWaitText(const std::string& text) override;
    void repaint() override;
    // Shows the notice of dropped datagrams in the status bar's message pane (until the next prompt).
    void waitEnded(const WaitEnd& end) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<CMainFrame> m_frame;
    std::unique_ptr<StatusProgress> m_progress;
    bool m_cursor = false;
    bool m_waitTextShown = false;
};

} // namespace orvex
