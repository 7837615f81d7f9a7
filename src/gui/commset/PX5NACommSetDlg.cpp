/*
 * Builds dialog 189, loads its two switches and port from px5nForm, and keeps the three
 * page-address boxes derived from the port text and the record's IP address. The access buttons
 * open whatever address a box holds, after an http check. The customer-web row is always built but
 * shown only for families whose entry sets customerWebPage. accept checks the form read back from
 * the controls and turns it into m_result, while m_settings is never changed.
 */
#include "gui/commset/PX5NACommSetDlg.h"

#include "core/commset/CommsetFamilies.h"
#include "core/units/UnitRecord.h"
#include "core/util/Messages.h"
#include "core/util/Platform.h"
#include "core/util/StringTable.h"
#include "gui/widgets/QtText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvex {

namespace {
constexpr int kDialogId = 189;
// Room for an address such as "http://255.255.255.255:65535/monitor/index.htm".
constexpr int kAddressChars = 46;

// An unknown model code, having no family, hides the customer-web row.
bool servesCustomerWeb(const UnitRecord& unit) {
    const CommsetFamily* family = commsetFamilyFor(unit.modelCode);
    return family && family->customerWebPage;
}
} // namespace

PX5NACommSetDlg::PX5NACommSetDlg(const CommSettings& settings, const UnitRecord& unit, const Services& services,
                                 QWidget* parent)
    : CommsetDialog(parent), m_kit(*this, kDialogId, services), m_services(services), m_settings(settings),
      m_result(settings), m_customerWeb(servesCustomerWeb(unit)) {
    setObjectName(QStringLiteral("D%1").arg(kDialogId));
    setWindowTitle(m_kit.text("caption"));
    buildUi();

    const PX5NACommSetForm f = px5nForm(m_settings);
    m_webServer->setChecked(f.webServer);
    m_systemWeb->setChecked(f.systemWeb);
    connect(m_port, &QLineEdit::textChanged, this, &PX5NACommSetDlg::onPortEdited);
    // Filling the port box is an edit of the port: it fills the page addresses.
    m_port->setText(QString::fromStdString(f.portText));
    // The explicit call covers an empty port text, for which setText on the still-empty box emits
    // no textChanged.
    onPortEdited();
    connect(m_webServer, &QCheckBox::clicked, this, &PX5NACommSetDlg::onWebServerClicked);
    for (const PageRow& row : m_pages)
        connect(row.access, &QPushButton::clicked, this, [this, &row] { openPage(row); });
    updateWidgets();
}

void PX5NACommSetDlg::buildUi() {
    auto* top = new QVBoxLayout(this);
    top->setSizeConstraint(QLayout::SetFixedSize);

    auto* serverGroup = new QGroupBox(m_kit.text("group_webserver"), this);
    auto* serverLayout = new QVBoxLayout(serverGroup);
    m_webServer = m_kit.checkBox(px5nctl::WebServer, serverGroup);
    serverLayout->addWidget(m_webServer);
    m_port = new QLineEdit(serverGroup);
    m_port->setObjectName(SettingsFormKit::controlName(px5nctl::Port));
    // The box limits the port to kPx5nPortChars characters, and its width fits six digits plus 12
    // pixels.
    m_port->setMaxLength(kPx5nPortChars);
    m_port->setFixedWidth(m_port->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    serverLayout->addLayout(SettingsFormKit::row({m_kit.label("label_port", serverGroup), m_port}));
    m_systemWeb = m_kit.checkBox(px5nctl::SystemWeb, serverGroup);
    serverLayout->addWidget(m_systemWeb);
    top->addWidget(serverGroup);

    auto* accessGroup = new QGroupBox(m_kit.text(px5nctl::AccessGroup), this);
    accessGroup->setObjectName(SettingsFormKit::controlName(px5nctl::AccessGroup));
    auto* grid = new QGridLayout(accessGroup);
    grid->addWidget(m_kit.label("label_access", accessGroup), 0, 0, 1, 3);
    struct RowIds {
        Px5nPage page;
        const char* labelTag; // a label without an id of its own, or nullptr
        int labelId;
        int addressId;
        int accessId;
    };
    // Rows in this order become m_pages[0] to m_pages[2], so the customer-web row is index 2,
    // which buildUi and updateWidgets address directly.
    const std::array<RowIds, 3> ids{{
        {Px5nPage::SystemWeb, "label_systemweb", 0, px5nctl::SystemWebAddress, px5nctl::SystemWebAccess},
        {Px5nPage::MonitorWeb, "label_monitorweb", 0, px5nctl::MonitorWebAddress, px5nctl::MonitorWebAccess},
        {Px5nPage::CustomerWeb, nullptr, px5nctl::CustomerWebLabel, px5nctl::CustomerWebAddress,
         px5nctl::CustomerWebAccess},
    }};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const RowIds& r = ids[i];
        PageRow& row = m_pages[i];
        row.page = r.page;
        // A null tag selects the numbered label id instead.
        row.label = r.labelTag ? m_kit.label(r.labelTag, accessGroup) : m_kit.label(r.labelId, accessGroup);
        row.address = new QLineEdit(accessGroup);
        row.address->setObjectName(SettingsFormKit::controlName(r.addressId));
        // Widens each address box to kAddressChars digit widths, so a full address stays readable.
        row.address->setMinimumWidth(row.address->fontMetrics().horizontalAdvance(QString(kAddressChars, u'0')));
        row.access = m_kit.button(r.accessId, accessGroup);
        const int line = static_cast<int>(i) + 1;
        grid->addWidget(row.label, line, 0);
        grid->addWidget(row.address, line, 1);
        grid->addWidget(row.access, line, 2);
    }
    // Only the third row hides; its widgets still exist and onPortEdited still fills them.
    for (QWidget* w : std::initializer_list<QWidget*>{m_pages[2].label, m_pages[2].address, m_pages[2].access})
        w->setVisible(m_customerWeb);
    top->addWidget(accessGroup);
    top->addWidget(m_kit.updateCancel());
}

void PX5NACommSetDlg::onPortEdited() {
    // px5nPort turns the text into a number, and all three addresses are rebuilt on each edit,
    // overwriting any text typed into them.
    const std::uint32_t port = px5nPort(m_port->text().toStdString());
    for (PageRow& row : m_pages)
        row.address->setText(toQString(px5nPageAddress(m_settings.ipAddress, port, row.page)));
}

void PX5NACommSetDlg::onWebServerClicked(bool ticked) {
    // Unticking the web server also unticks system web, while ticking it leaves system web as it
    // is.
    if (!ticked)
        m_systemWeb->setChecked(false);
    updateWidgets();
}

void PX5NACommSetDlg::openPage(const PageRow& row) {
    const std::string address = row.address->text().toStdString();
    // Addresses failing isWebPageAddress are refused with a warning and not opened.
    if (!isWebPageAddress(address)) {
        m_services.messages.show(Message{0, m_services.texts.text("D189.http_only"), MsgIcon::Warning, MsgButtons::Ok});
        return;
    }
    // Whether the browser opened is not reported.
    m_services.platform.shellOpen(address);
}

void PX5NACommSetDlg::updateWidgets() {
    m_systemWeb->setEnabled(m_webServer->isChecked());
    // The customer web's address is formed, not typed; its button still opens it.
    m_pages[2].address->setEnabled(false);
}

PX5NACommSetForm PX5NACommSetDlg::form() const {
    // Field order follows PX5NACommSetForm: web server, system web, then the port text.
    return {m_webServer->isChecked(), m_systemWeb->isChecked(), m_port->text().toStdString()};
}

void PX5NACommSetDlg::accept() {
    const PX5NACommSetForm f = form();
    if (const std::optional<SettingsCheckFailure> failure = checkPx5nForm(f)) {
        m_kit.refuse(*failure);
        return;
    }
    // m_result changes only here, after the check passes.
    m_result = px5nResult(m_settings, f);
    QDialog::accept();
}

} // namespace orvex
