/*
 * Builds and runs the PC-address dialog. The constructor fills the combo with the given addresses
 * and sets the radios from the stored choice, and the radios switch the combo on and off. OK
 * copies the controls into the stored values and accepts; Cancel rejects and leaves the values as
 * they came in, so values() then returns the starting choice.
 */
#include "gui/mainwnd/PcAddressDialog.h"

#include "core/util/StringTable.h"
#include "gui/widgets/ButtonSizes.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvex {

namespace {
// Looks the key up in the string table and converts the text from UTF-8.
QString tr165(const StringTable& texts, const char* key) {
    return QString::fromStdString(texts.text(key));
}
} // namespace

PcAddressDialog::PcAddressDialog(const OwnIpChoice& current, const std::vector<std::string>& addresses,
                                 const StringTable& texts, QWidget* parent)
    : QDialog(parent), m_values(current) {
    setWindowTitle(tr165(texts, "D165.caption"));

    auto* group = new QGroupBox(tr165(texts, "D165.group_computer"), this);
    m_noBind = new QRadioButton(tr165(texts, "D165.1113"), group);
    m_noBind->setObjectName(QStringLiteral("c1113"));
    m_bind = new QRadioButton(tr165(texts, "D165.1114"), group);
    m_bind->setObjectName(QStringLiteral("c1114"));
    m_addresses = new QComboBox(group);
    m_addresses->setObjectName(QStringLiteral("c1037"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_noBind);
    groupLayout->addWidget(m_bind);
    groupLayout->addWidget(m_addresses);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(tr165(texts, "D165.1"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("c1"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(tr165(texts, "D165.2"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("c2"));
    matchButtonSizes({ok, cancel});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);

    // The PC's own addresses in the order the system lists them, at most five.
    for (const std::string& e : addresses)
        m_addresses->addItem(QString::fromStdString(e));
    // initialPcAddressEntry chooses the entry to show from the stored position and the number of
    // addresses.
    m_addresses->setCurrentIndex(initialPcAddressEntry(m_values.current, static_cast<int>(addresses.size())));
    (m_values.bind ? m_bind : m_noBind)->setChecked(true);

    connect(m_noBind, &QRadioButton::toggled, this, &PcAddressDialog::updateWidgets);
    connect(m_bind, &QRadioButton::toggled, this, &PcAddressDialog::updateWidgets);
    connect(ok, &QPushButton::clicked, this, &PcAddressDialog::onOk);
    connect(cancel, &QPushButton::clicked, this, &PcAddressDialog::reject);
    // The radio was checked before the signals were connected, so no toggled call reached
    // updateWidgets; this call sets the combo's starting state.
    updateWidgets();
}

void PcAddressDialog::updateWidgets() {
    // The combo can be used only while radio 1114 is chosen.
    m_addresses->setEnabled(m_bind->isChecked());
}

void PcAddressDialog::onOk() {
    // One radio is always checked from the constructor on, so bind is set whenever 1113 is not
    // checked.
    m_values.bind = !m_noBind->isChecked();
    // With no address to choose, position 0 and an empty address are stored.
    m_values.current = std::max(0, m_addresses->currentIndex());
    // With an empty combo, currentIndex is -1, so position 0 and an empty address are kept, even
    // when bind is true.
    m_values.address = m_addresses->currentIndex() >= 0 ? m_addresses->currentText().toStdString() : std::string();
    accept();
}

} // namespace orvex
