/*
 * Shared helpers for the settings dialogs: naming controls "c<id>", reading texts under a
 * "D<dialog>." prefix, sizing number boxes, laying out label, box and hint rows, focusing a
 * refused control and running sub-dialogs modally. focusControl searches by the names made here,
 * so a control must be named through controlName for a refusal to reach it.
 */
#include "gui/commset/DialogParts.h"

#include "core/util/Messages.h"
#include "core/util/StringTable.h"
#include "gui/widgets/QtText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace orvex {

QString controlName(int id) {
    return QStringLiteral("c%1").arg(id);
}

// For example, key "1130" in a dialog-180 texts object reads "D180.1130".
QString DialogTexts::operator()(const std::string& key) const {
    return uiText(m_texts, m_prefix + key);
}

QLabel* dialogLabel(const DialogTexts& texts, int id, QWidget* parent) {
    auto* label = new QLabel(texts(id), parent);
    label->setObjectName(controlName(id));
    return label;
}

QLabel* dialogLabel(const DialogTexts& texts, const char* tag, QWidget* parent) {
    auto* label = new QLabel(texts(tag), parent);
    // A tag label is named by the tag itself, without the "c" of id names.
    label->setObjectName(QString::fromLatin1(tag));
    return label;
}

QLineEdit* numberBox(int id, int digits, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(controlName(id));
    // Room for the digits and the frame; the box does not grow with the dialog.
    QStyleOptionFrame option;
    option.initFrom(box);
    // The width measured is one digit more than asked: for digits 5 it measures "000000", and the
    // style then adds the frame and margins.
    const QSize text(box->fontMetrics().horizontalAdvance(QString(digits + 1, u'0')), box->fontMetrics().height());
    box->setFixedWidth(box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, box).width());
    return box;
}

void addBoxRow(QGridLayout* grid, int row, QLabel* label, QWidget* box, std::initializer_list<QLabel*> hints) {
    // The box becomes the label's buddy, so the label's mnemonic focuses it.
    label->setBuddy(box);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1, Qt::AlignLeft);
    auto* after = new QHBoxLayout;
    for (QLabel* hint : hints)
        after->addWidget(hint);
    after->addStretch(1);
    // All hints share column 2 in one row layout, and a trailing stretch keeps them to the left.
    grid->addLayout(after, row, 2);
}

void focusControl(QWidget& dialog, int id) {
    QWidget* control = dialog.findChild<QWidget*>(controlName(id));
    // When the dialog has no control of that id, the message alone was shown and the focus stays
    // put.
    if (!control)
        return;
    control->setFocus(Qt::OtherFocusReason);
    // Only edit boxes get their text selected.
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->selectAll();
}

void showRefusal(QWidget& dialog, Messages& messages, const StringTable& texts, const SettingsCheckFailure& failure) {
    messages.show(settingsCheckMessage(texts, failure));
    focusControl(dialog, failure.controlId);
}

bool runModally(QDialog& dialog) {
    // The close box and Escape give Rejected, so only an accepted dialog returns true.
    return dialog.exec() == QDialog::Accepted;
}

} // namespace orvex
