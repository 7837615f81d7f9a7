/*
 * Shows one progress bar in the status pane, forwards range and position to it, and removes it on
 * destruction. Both pointers are guarded, so each call checks for a frame or bar that has already
 * been deleted.
 */
#include "gui/mainwnd/StatusProgress.h"

#include "gui/mainwnd/CMainFrame.h"
#include "gui/mainwnd/MessagePane.h"

#include <QProgressBar>
#include <QStatusBar>

namespace orvex {

StatusProgress::~StatusProgress() {
    if (!m_bar)
        return;
    // The bar is removed only if the frame and its pane still exist.
    if (MessagePane* pane = m_frame ? m_frame->messagePane() : nullptr) {
        pane->removeProgressBar();
        pane->showIdle();
    }
}

bool StatusProgress::create(const QString& text, int maxWidth) {
    MessagePane* pane = m_frame ? m_frame->messagePane() : nullptr;
    // Refuses a second bar, whether this object or another one put the first bar there.
    if (m_bar || !pane || pane->progressBar())
        return false;
    // A prompt shown over the pane would hide the bar.
    m_frame->statusBar()->clearMessage();
    pane->setText(text);
    m_bar = pane->addProgressBar(maxWidth);
    return m_bar != nullptr;
}

void StatusProgress::setRange(int low, int high) {
    if (m_bar)
        m_bar->setRange(low, high);
}

void StatusProgress::setPosition(int position) {
    if (m_bar)
        m_bar->setValue(position);
}

} // namespace orvex
