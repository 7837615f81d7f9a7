#pragma once
#include <QColor>
#include <QLabel>

namespace orvex {

// A static text whose colour its owner chooses: black until set, drawn on the button-face colour.
class ColorStatic : public QLabel {
    Q_OBJECT
public:
    explicit ColorStatic(QWidget* parent = nullptr);
    ColorStatic(const QString& text, QWidget* parent = nullptr);

    void setTextColor(const QColor& color);
    QColor textColor() const { return m_textColor; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColors();

    QColor m_textColor{Qt::black};
    bool m_applying = false;
};

} // namespace orvex
