/*
 * Builds the directed-search dialog with off and on radio buttons, an address box enabled only
 * when on is selected, and OK and Cancel buttons. It starts from a copy of the given values and
 * changes that copy only in onOk.
 */
#include "gui/mainwnd/DirectedSearchDialog.h"

#include "core/util/StringTable.h"
#include "gui/widgets/ButtonSizes.h"
#include "gui/widgets/Ipv4Edit.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvex {

namespace {
// Looks up dialog texts by their string key.
QString tr169(const StringTable& texts, const char* key) {
    return QString::fromStdString(texts.text(key));
}
} // namespace

DirectedSearchDialog::DirectedSearchDialog(const DirectedSearch& current, const StringTable& texts, QWidget* parent)
    : QDialog(parent), m_values(current) {
    setWindowTitle(tr169(texts, "D169.caption"));

    m_off = new QRadioButton(tr169(texts, "D169.1142"), this);
    m_off->setObjectName(QStringLiteral("c1142"));
    m_on = new QRadioButton(tr169(texts, "D169.1143"), this);
    m_on->setObjectName(QStringLiteral("c1143"));
    auto* label = new QLabel(tr169(texts, "D169.label_address"), this);
    m_address = new Ipv4Edit(this);
    m_address->setObjectName(QStringLiteral("c1141"));
    label->setBuddy(m_address);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(tr169(texts, "D169.1"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("c1"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(tr169(texts, "D169.2"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("c2"));
    matchButtonSizes({ok, cancel});

    auto* addressRow = new QHBoxLayout;
    addressRow->addWidget(label);
    addressRow->addWidget(m_address);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_off);
    layout->addWidget(m_on);
    layout->addLayout(addressRow);
    layout->addWidget(buttons);

    // The stored default -1 shows as 255.255.255.255.
    m_address->setAddress(m_values.address);
    (m_values.use ? m_on : m_off)->setChecked(true);

    connect(m_off, &QRadioButton::toggled, this, &DirectedSearchDialog::updateWidgets);
    // Either toggle calls updateWidgets, which only reads m_on, so running it twice per switch
    // does no harm.
    connect(m_on, &QRadioButton::toggled, this, &DirectedSearchDialog::updateWidgets);
    connect(ok, &QPushButton::clicked, this, &DirectedSearchDialog::onOk);
    connect(cancel, &QPushButton::clicked, this, &DirectedSearchDialog::reject);
    updateWidgets();
}

void DirectedSearchDialog::updateWidgets() {
    m_address->setEnabled(m_on->isChecked());
}

void DirectedSearchDialog::onOk() {
    // The address is read even in off mode, so the value typed in is kept.
    m_values.address = m_address->address();
    m_values.use = !m_off->isChecked();
    accept();
}

} // namespace orvex
