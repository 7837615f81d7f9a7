#include "gui/widgets/ColorStatic.h"

#include <QEvent>
#include <QPalette>

namespace orvex {

ColorStatic::ColorStatic(QWidget* parent) : QLabel(parent) {
    applyColors();
}

ColorStatic::ColorStatic(const QString& text, QWidget* parent) : QLabel(text, parent) {
    applyColors();
}

void ColorStatic::setTextColor(const QColor& color) {
    m_textColor = color;
    applyColors();
}

void ColorStatic::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // A new style or parent palette would otherwise bring back the default text colour.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyColors();
}

void ColorStatic::applyColors() {
    if (m_applying)
        return;
    m_applying = true;
    QPalette p = palette();
    const QColor face = p.color(QPalette::Active, QPalette::Button);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(g, QPalette::Window, face);
    // A disabled text keeps the style's greyed colour.
    p.setColor(QPalette::Active, QPalette::WindowText, m_textColor);
    p.setColor(QPalette::Inactive, QPalette::WindowText, m_textColor);
    setPalette(p);
    setAutoFillBackground(true);
    m_applying = false;
}

} // namespace orvex
