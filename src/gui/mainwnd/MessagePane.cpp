/*
 * Manages the message pane of the status bar: a label that repaints at once on each text change,
 * and an optional progress bar inserted between the label and a trailing stretch.
 */
#include "gui/mainwnd/MessagePane.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace orvex {

MessagePane::MessagePane(const QString& idleText, QWidget* parent)
    : QWidget(parent), m_idle(idleText), m_label(new QLabel(idleText, this)), m_layout(new QHBoxLayout(this)) {
    setObjectName(QStringLiteral("pane0"));
    m_label->setObjectName(QStringLiteral("pane0Text"));
    m_layout->setContentsMargins(2, 0, 2, 0);
    // The bar starts one blank's width after the text.
    m_layout->setSpacing(fontMetrics().horizontalAdvance(u' '));
    m_layout->addWidget(m_label);
    // The rest of the pane: it gives way to the bar up to the bar's largest width.
    m_layout->addStretch(0);
}

void MessagePane::setText(const QString& text) {
    m_label->setText(text);
    // The repaint is immediate, so the new text shows even while the event loop is busy.
    m_label->repaint();
}

QString MessagePane::text() const {
    return m_label->text();
}

void MessagePane::showIdle() {
    setText(m_idle);
}

QProgressBar* MessagePane::addProgressBar(int maxWidth) {
    // Only one bar at a time; a second call returns null and leaves the existing bar in place.
    if (m_progress)
        return nullptr;
    auto* bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("statusProgress"));
    bar->setTextVisible(false);
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The height stays at least 8 pixels, and 2 pixels smaller than the label otherwise.
    bar->setMaximumHeight(qMax(8, m_label->sizeHint().height() - 2));
    if (maxWidth > 0)
        bar->setMaximumWidth(maxWidth);
    // Inserted at index 1 between the label and the stretch; its stretch factor 1 against the
    // stretch's 0 lets it take the free space up to its maximum width.
    m_layout->insertWidget(1, bar, 1);
    m_progress = bar;
    bar->show();
    return bar;
}

void MessagePane::removeProgressBar() {
    // The QPointer is null if the bar was already deleted, so this delete does nothing in that
    // case.
    delete m_progress.data();
    m_progress = nullptr;
}

} // namespace orvex
