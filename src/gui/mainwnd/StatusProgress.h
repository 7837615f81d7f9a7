#pragma once
#include <QPointer>
#include <QProgressBar>
#include <QString>

namespace orvex {

class CMainFrame;

// The progress indicator of one reply wait, in pane 0 of the main window's status bar.
// Destroying it removes the bar and shows the idle text again.
class StatusProgress {
public:
    explicit StatusProgress(CMainFrame* frame) : m_frame(frame) {}
    ~StatusProgress();
    StatusProgress(const StatusProgress&) = delete;
    StatusProgress& operator=(const StatusProgress&) = delete;

    // Shows the text in pane 0 and the bar after it. Fails when a bar already exists or the main
    // window has no status bar.
    bool create(const QString& text, int maxWidth);
    void setRange(int low, int high);
    void setPosition(int position);
    QProgressBar* bar() const { return m_bar; }

private:
    QPointer<CMainFrame> m_frame;
    QPointer<QProgressBar> m_bar;
};

} // namespace orvex
