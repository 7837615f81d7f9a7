#pragma once
#include <QPointer>
#include <QProgressBar>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace orvex {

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

} // namespace orvex
