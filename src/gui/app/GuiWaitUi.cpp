#include "gui/app/GuiWaitUi.h"

#include "gui/widgets/QtText.h"

#include "gui/mainwnd/CMainFrame.h"
#include "gui/mainwnd/StatusProgress.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>

namespace orvex {

GuiWaitUi::GuiWaitUi() = default;

GuiWaitUi::~GuiWaitUi() {
    m_progress.reset();
    setWaitCursor(false);
}

void GuiWaitUi::setFrame(CMainFrame* frame) {
    m_frame = frame;
}

void GuiWaitUi::beginProgress(const std::string& text, int maxWidth, int low, int high) {
    m_progress.reset(); // one wait at a time: a bar left over from the last one goes
    auto progress = std::make_unique<StatusProgress>(m_frame.data());
    if (!progress->create(toQString(text), maxWidth))
        return; // no status bar: the wait runs without a bar
    progress->setRange(low, high);
    m_progress = std::move(progress);
}

void GuiWaitUi::setProgress(int position) {
    if (m_progress)
        m_progress->setPosition(position);
}

void GuiWaitUi::endProgress() {
    m_progress.reset();
}

void GuiWaitUi::setWaitCursor(bool on) {
    if (m_frame)
        m_frame->setWaiting(on);
    if (on == m_cursor || !QApplication::instance())
        return;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    m_cursor = on;
}

void GuiWaitUi::repaint() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace orvex
