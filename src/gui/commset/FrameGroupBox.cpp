/*
 * Greys only the painted frame and title when the frame is off, while the widget and its children
 * stay enabled.
 */
#include "gui/commset/FrameGroupBox.h"

#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace orvex {

void FrameGroupBox::setFrameEnabled(bool enabled) {
    // Skips the repaint when the state is unchanged.
    if (m_frameEnabled == enabled)
        return;
    m_frameEnabled = enabled;
    update();
}

void FrameGroupBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    if (!m_frameEnabled) {
        option.state &= ~QStyle::State_Enabled;
        option.palette.setCurrentColorGroup(QPalette::Disabled);
    }
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

} // namespace orvex
