#include "gui/app/GuiWaitUi.h"

#include "gui/widgets/QtText.h"

#include "gui/mainwnd/CMainFrame.h"
#include "gui/mainwnd/MessagePane.h"
#include "gui/mainwnd/StatusProgress.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>

namespace orvex {

namespace {
// The operator's input: keys, shortcuts, clicks, the wheel, touch and pen, context-menu requests.
bool isOperatorInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}
} // namespace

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

void GuiWaitUi::showWaitText(const std::string& text) {
    if (!m_frame || !m_frame->messagePane())
        return;
    m_frame->messagePane()->setText(toQString(text));
    m_waitTextShown = true;
}

void GuiWaitUi::setWaitCursor(bool on) {
    if (m_frame)
        m_frame->setWaiting(on);
    if (on == m_cursor || !QApplication::instance())
        return;
    if (on) {
        m_cursor = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QCoreApplication::instance()->installEventFilter(this);
        return;
    }
    // Input that the window system still holds from the wait arrives now and is dropped too;
    // then the window takes input again.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    m_cursor = false;
    QCoreApplication::instance()->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    if (m_waitTextShown && m_frame && m_frame->messagePane())
        m_frame->messagePane()->showIdle();
    m_waitTextShown = false;
}

void GuiWaitUi::waitEnded(const WaitEnd& end) {
    if (end.notice.empty() || !m_frame)
        return;
    if (MessagePane* pane = m_frame->messagePane())
        pane->setText(toQString(end.notice));
}

void GuiWaitUi::repaint() {
    // Paint and window-system events only: the operator's input waits in its queue (and is
    // dropped when the wait ends).
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool GuiWaitUi::eventFilter(QObject* watched, QEvent* event) {
    if (m_cursor && isOperatorInput(event->type())) {
        // Taken as handled, so that no shortcut and no widget acts on it.
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orvex
