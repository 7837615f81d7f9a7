/*
 * Shows an operator message as a modal QMessageBox captioned "Orvex" over the widget given to
 * setParent. show maps the message's icon to Qt's, keeps dotted address patterns from breaking
 * across lines, and adds either a single OK button or Yes and No, plus Cancel for YesNoCancel,
 * each labelled from the string table. It then runs the box modally and turns the clicked button
 * back into a MsgAnswer.
 */
#include "gui/app/QtMessages.h"

#include "gui/widgets/QtText.h"

#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace orvex {

namespace {
// Warning, and any value the switch does not list, falls through to the QMessageBox::Warning after
// it.
QMessageBox::Icon iconOf(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Stop:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Warning:
        break;
    }
    return QMessageBox::Warning;
}
// Address patterns ("*.*.*.255", "192.168.1.5") are not broken across lines when the box wraps
// its text: a word joiner on either side of every dot in them.
QString keepAddressesWhole(QString text) {
    // Four runs of digits or asterisks joined by three dots: "*.*.*.255" matches, "1.2.3" does
    // not.
    static const QRegularExpression address(QStringLiteral("[0-9*]+(?:\\.[0-9*]+){3}"));
    static const QString joinedDot = QStringLiteral("\u2060.\u2060");
    qsizetype at = 0;
    for (QRegularExpressionMatch m = address.match(text, at); m.hasMatch(); m = address.match(text, at)) {
        QString whole = m.captured();
        whole.replace(QLatin1Char('.'), joinedDot);
        text.replace(m.capturedStart(), m.capturedLength(), whole);
        at = m.capturedStart() + whole.size();
    }
    return text;
}
} // namespace

MsgAnswer QtMessages::show(const Message& message) {
    QMessageBox box(iconOf(message.icon), QStringLiteral("Orvex"), keepAddressesWhole(toQString(message.text)),
                    QMessageBox::NoButton, m_parent);
    // An OK-only box answers Ok however it was closed.
    if (message.buttons == MsgButtons::Ok) {
        box.addButton(QMessageBox::Ok)->setText(uiText(m_texts, "MB.ok"));
        box.exec();
        return MsgAnswer::Ok;
    }
    QPushButton* yes = box.addButton(QMessageBox::Yes);
    QPushButton* no = box.addButton(QMessageBox::No);
    yes->setText(uiText(m_texts, "MB.yes"));
    no->setText(uiText(m_texts, "MB.no"));
    box.setDefaultButton(yes);
    if (message.buttons == MsgButtons::YesNoCancel) {
        QPushButton* cancel = box.addButton(QMessageBox::Cancel);
        cancel->setText(uiText(m_texts, "MB.cancel"));
        box.setEscapeButton(cancel);
    } else {
        box.setEscapeButton(no); // Esc and the close box answer No
    }
    box.exec();
    // With Yes/No, Esc clicks the No escape button, so only a YesNoCancel box reaches Cancel
    // below.
    if (box.clickedButton() == yes)
        return MsgAnswer::Yes;
    if (box.clickedButton() == no)
        return MsgAnswer::No;
    return MsgAnswer::Cancel;
}

} // namespace orvex
