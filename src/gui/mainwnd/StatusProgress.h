#pragma once
#include <QPointer>
#include <QProgressBar>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace orvex {

class CMainFrame;

// Pane 0 of the status bar: the prompts, the idle text and, during a reply wait, a progress bar
// placed after the text.
class MessagePane : public QWidget {
    Q_OBJECT
public:
    MessagePane(const QString& idleText, QWidget* parent);

    void setText(const QString& text);
    QString text() const;
    void showIdle();

    QProgressBar* progressBar() const { return m_progress; }
    // Adds the bar after the text, at most maxWidth pixels wide (0: the rest of the pane).
    QProgressBar* addProgressBar(int maxWidth);
    void removeProgressBar();

private:
    QString m_idle;
    QLabel* m_label;
    QHBoxLayout* m_layout;
    QPointer<QProgressBar> m_progress;
};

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
