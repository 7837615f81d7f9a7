#pragma once
#include "core/util/Messages.h"

#include <QPointer>
#include <QWidget>

namespace orvex {

// Operator messages as modal message boxes with the caption "Orvex": the icon of the message and
// an OK button, or Yes/No/Cancel (Yes the default, Escape cancels) with the button texts of the
// active language.
class QtMessages : public Messages {
public:
    explicit QtMessages(const StringTable& texts) : m_texts(texts) {}
    void setParent(QWidget* parent) { m_parent = parent; }
    MsgAnswer show(const Message& message) override;

private:
    const StringTable& m_texts;
    QPointer<QWidget> m_parent;
};

} // namespace orvex
