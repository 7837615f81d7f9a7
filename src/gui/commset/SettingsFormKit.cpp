/*
 * Builds the controls of settings dialogs for one dialog id: id-made controls get the object name
 * c<id>, and every caption comes from the text table under the key D<dialogId>.<tag>. Those names
 * are how refuse() finds the control a failed check points at. FormRows places label and field
 * rows in a two-column grid whose second column takes the spare width.
 */
#include "gui/commset/SettingsFormKit.h"

#include "core/util/Messages.h"
#include "core/util/StringTable.h"
#include "gui/widgets/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <string>

namespace orvex {

SettingsFormKit::SettingsFormKit(QDialog& dialog, int dialogId, const Services& services)
    : m_dialog(dialog), m_dialogId(dialogId), m_services(services) {}

QString SettingsFormKit::controlName(int id) {
    return QStringLiteral("c%1").arg(id);
}

QString SettingsFormKit::text(std::string_view tag) const {
    // Dialog 143 with tag label_speed looks up D143.label_speed; text(1135) looks up D143.1135.
    return uiText(m_services.texts, "D" + std::to_string(m_dialogId) + "." + std::string(tag));
}

QString SettingsFormKit::text(int controlId) const {
    return text(std::to_string(controlId));
}

QLabel* SettingsFormKit::label(std::string_view tag, QWidget* parent) const {
    auto* l = new QLabel(text(tag), parent);
    // Tag-made labels are named by the tag itself rather than c<id>, so refuse() cannot reach them
    // through a control id.
    l->setObjectName(toQString(tag));
    return l;
}

QLabel* SettingsFormKit::label(int id, QWidget* parent) const {
    auto* l = new QLabel(text(id), parent);
    l->setObjectName(controlName(id));
    return l;
}

QRadioButton* SettingsFormKit::radio(int id, QWidget* parent) const {
    auto* button = new QRadioButton(text(id), parent);
    button->setObjectName(controlName(id));
    return button;
}

QCheckBox* SettingsFormKit::checkBox(int id, QWidget* parent) const {
    auto* box = new QCheckBox(text(id), parent);
    box->setObjectName(controlName(id));
    return box;
}

QPushButton* SettingsFormKit::button(int id, QWidget* parent) const {
    auto* button = new QPushButton(text(id), parent);
    button->setObjectName(controlName(id));
    // Without auto-default a focused button does not take Enter away from the OK button that
    // updateCancel makes default.
    button->setAutoDefault(false);
    return button;
}

QHBoxLayout* SettingsFormKit::row(std::initializer_list<QWidget*> widgets) {
    auto* layout = new QHBoxLayout;
    for (QWidget* w : widgets)
        layout->addWidget(w);
    // The trailing stretch keeps the widgets packed at the left.
    layout->addStretch(1);
    return layout;
}

QLineEdit* SettingsFormKit::numberBox(int id, int digits, QWidget* parent) const {
    auto* box = new QLineEdit(parent);
    box->setObjectName(controlName(id));
    const QFontMetrics metrics = box->fontMetrics();
    // Measures digits + 1 zeros and adds 12 pixels: digits 5 measures six zeros.
    box->setFixedWidth(metrics.horizontalAdvance(QString(digits + 1, u'0')) + 12);
    return box;
}

QComboBox* SettingsFormKit::list(int id, int entries, QWidget* parent) const {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(controlName(id));
    for (int i = 0; i < entries; ++i)
        combo->addItem(text(std::to_string(id) + "." + std::to_string(i)));
    return combo;
}

QDialogButtonBox* SettingsFormKit::updateCancel() const {
    auto* buttons = new QDialogButtonBox(&m_dialog);
    // OK and Cancel use control ids 1 and 2 for both their text and their object name.
    QPushButton* ok = buttons->addButton(text(1), QDialogButtonBox::AcceptRole);
    ok->setObjectName(controlName(1));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(text(2), QDialogButtonBox::RejectRole);
    cancel->setObjectName(controlName(2));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &m_dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &m_dialog, &QDialog::reject);
    return buttons;
}

void SettingsFormKit::refuse(const SettingsCheckFailure& failure) const {
    m_services.messages.show(settingsCheckMessage(m_services.texts, failure));
    // The message is shown first; a control id with no matching child ends there without moving
    // focus.
    QWidget* control = m_dialog.findChild<QWidget*>(controlName(failure.controlId));
    if (!control)
        return;
    control->setFocus(Qt::OtherFocusReason);
    // A refused text box gets its whole contents selected, so typing replaces the value.
    if (auto* box = qobject_cast<QLineEdit*>(control))
        box->selectAll();
}

FormRows::FormRows(QGridLayout* g) : grid(g) {
    // Column 1 takes all spare width, so labels in column 0 keep their own size.
    grid->setColumnStretch(1, 1);
}

void FormRows::add(QWidget* label, QWidget* field, QWidget* note) {
    // A null note gives a row holding the field alone.
    add(label, note ? SettingsFormKit::row({field, note}) : SettingsFormKit::row({field}));
}

void FormRows::add(QWidget* label, QLayout* fields) {
    grid->addWidget(label, next, 0);
    grid->addLayout(fields, next, 1);
    // next counts the rows added, so each add goes one row lower.
    ++next;
}

} // namespace orvex
