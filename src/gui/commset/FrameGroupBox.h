#pragma once
#include <QGroupBox>

namespace orvex {

// A group box whose frame and title can be greyed while the controls inside keep their own
// enabled states. The settings dialogs grey a group's frame to say that the group as such does
// not apply (the client group of a UDP general-purpose connection) while some of its controls
// stay in use. Disabling the widget itself still disables everything inside, as usual.
class FrameGroupBox : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

    void setFrameEnabled(bool enabled);
    bool isFrameEnabled() const { return m_frameEnabled; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_frameEnabled = true;
};

} // namespace orvex
