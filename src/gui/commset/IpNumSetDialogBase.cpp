/*
 * Lays out the shared address dialog: a label naming unit row + 1, the address box, the 'EE' box,
 * and OK and Cancel below, with subclasses appending rows through addRow. accept runs the virtual
 * check and shows any failure through showFailure. Only on success does it call the virtual store
 * on the dialog's own options copy before closing.
 */
#include "gui/commset/IpNumSetDialogBase.h"

#include "core/commset/UnitNumbers.h"
#include "core/util/Messages.h"
#include "core/util/StringTable.h"
#include "gui/widgets/ButtonSizes.h"
#include "gui/widgets/Ipv4Edit.h"
#include "gui/widgets/QtText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvex {

namespace {
// Object names "c<id>" let showFailure find the control a failure names by its id; for example, id
// 1 gives "c1", the OK button.
QString objectId(int id) {
    return QStringLiteral("c%1").arg(id);
}
} // namespace

IpNumSetDialogBase::IpNumSetDialogBase(int dialogId, const CommSettings& options, int row, const Services& services,
                                       QWidget* parent)
    : QDialog(parent), m_dialogId(dialogId), m_options(options), m_row(row), m_services(services) {
    setObjectName(QStringLiteral("D%1").arg(dialogId));
    setWindowTitle(text("caption"));

    // The label is formatted with the 1-based unit number, so row 0 shows 1.
    auto* label = new QLabel(
        toQString(formatText(services.texts.text(unitnumber::LabelText), {static_cast<std::int64_t>(row) + 1})), this);
    label->setObjectName(objectId(unitnumber::Label));
    m_address = new Ipv4Edit(this);
    m_address->setObjectName(objectId(unitnumber::Address));
    if (row >= 0 && static_cast<std::size_t>(row) < m_options.unitAddress.size())
        m_address->setAddress(m_options.unitAddress[static_cast<std::size_t>(row)]);
    auto* eeLabel = new QLabel(text(std::to_string(unitnumber::EeLabel)), this);
    eeLabel->setObjectName(objectId(unitnumber::EeLabel));
    m_ee = new QCheckBox(text(std::to_string(unitnumber::EeBox)), this);
    m_ee->setObjectName(objectId(unitnumber::EeBox));

    m_grid = new QGridLayout;
    m_grid->addWidget(label, 0, 0);
    m_grid->addWidget(m_address, 0, 1, Qt::AlignLeft);
    m_grid->addWidget(eeLabel, 1, 0);
    m_grid->addWidget(m_ee, 1, 1);
    m_grid->setColumnStretch(3, 1);

    auto* ok = new QPushButton(text("1"), this);
    ok->setObjectName(objectId(1));
    ok->setDefault(true);
    auto* cancel = new QPushButton(text("2"), this);
    cancel->setObjectName(objectId(2));
    connect(ok, &QPushButton::clicked, this, &IpNumSetDialogBase::accept);
    connect(cancel, &QPushButton::clicked, this, &IpNumSetDialogBase::reject);
    matchButtonSizes({ok, cancel});
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(m_grid);
    outer->addLayout(buttons);
    // Starts selectable, so the box shows the stored bit until a subclass narrows it.
    setEeSelectable(true);
}

QString IpNumSetDialogBase::text(const std::string& key) const {
    // Keys are prefixed with the dialog id; for example, dialog 166 and key "caption" read
    // "D166.caption".
    return uiText(m_services.texts, "D" + std::to_string(m_dialogId) + "." + key);
}

void IpNumSetDialogBase::setEeSelectable(bool selectable) {
    m_eeSelectable = selectable;
    // An unselectable box is also unticked, so store later clears bit n of unitEeBits.
    m_ee->setChecked(selectable && unitBit(m_options.unitEeBits, static_cast<std::size_t>(m_row)));
    updateWidgets();
}

void IpNumSetDialogBase::updateWidgets() {
    m_ee->setEnabled(m_eeSelectable);
}

void IpNumSetDialogBase::addRow(QWidget* label, QWidget* field, QWidget* hint) {
    // rowCount gives the first free row, so each call appends below the address and 'EE' rows, at
    // rows 2, 3 and so on.
    const int r = m_grid->rowCount();
    m_grid->addWidget(label, r, 0);
    m_grid->addWidget(field, r, 1, Qt::AlignLeft);
    if (hint)
        m_grid->addWidget(hint, r, 2);
}

void IpNumSetDialogBase::showFailure(const SettingsCheckFailure& failure) {
    m_services.messages.show(settingsCheckMessage(m_services.texts, failure));
    // If no child has the failure's object name, only the message shows.
    if (auto* target = findChild<QWidget*>(objectId(failure.controlId))) {
        target->setFocus(Qt::OtherFocusReason);
        // Selecting a line edit's text lets the operator retype the refused value at once.
        if (auto* edit = qobject_cast<QLineEdit*>(target))
            edit->selectAll();
    }
}

std::uint32_t IpNumSetDialogBase::address() const {
    return m_address->address();
}

bool IpNumSetDialogBase::useEe() const {
    return m_ee->isChecked();
}

std::optional<SettingsCheckFailure> IpNumSetDialogBase::check() const {
    return checkUnitNumberAddress(address());
}

void IpNumSetDialogBase::store(CommSettings& options) const {
    const auto n = static_cast<std::size_t>(m_row);
    // The address is written only for a row inside unitAddress, while the 'EE' bit is set through
    // setUnitBit regardless.
    if (n < options.unitAddress.size())
        options.unitAddress[n] = address();
    setUnitBit(options.unitEeBits, n, useEe());
}

void IpNumSetDialogBase::accept() {
    // A refused check leaves the dialog open and m_options untouched.
    if (std::optional<SettingsCheckFailure> failure = check()) {
        showFailure(*failure);
        return;
    }
    store(m_options);
    QDialog::accept();
}

} // namespace orvex
