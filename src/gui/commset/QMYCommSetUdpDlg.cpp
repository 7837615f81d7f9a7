/*
 * Runs the UDP settings form of dialog 160 on top of CassetteFormDialog, which takes form() and
 * modeFlags() from here. The constructor reads bits 0-1 of protocolFlags into m_unitMode, selects
 * that communication mode when the list has it, and selects the operation mode and send method
 * from bits 0 and 7 of connectionFlags. Every pick in the three lists re-runs updateWidgets, which
 * enables controls from the current selections and sets the destination-port range text. While
 * nothing is selected, commMode() falls back to m_unitMode, so form() and every modeFlags() moment
 * carry the unit's own mode.
 */
#include "gui/commset/QMYCommSetUdpDlg.h"

#include "gui/widgets/Ipv4Edit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvex {

namespace {
// Text ids for the destination-port range label: the first is shown in general-purpose mode, the
// second in computer-link mode.
constexpr int kRangeWithZero = 61272, kRange = 61273;
// Send-method index under which the destination address can be edited.
constexpr int kUnicast = 0;
} // namespace

// Masks two bits, so m_unitMode is 0 to 3; protocolFlags 0x83 gives 3.
QMYCommSetUdpDlg::QMYCommSetUdpDlg(const CommSettings& settings, const UnitRecord& unit, const Services& services,
                                   QWidget* parent)
    : CassetteFormDialog(160, true, settings, unit, services, parent), m_unitMode(settings.protocolFlags & 0x03) {
    buildUi();
    // Modes 2 and 3 have no entry: no selection.
    m_commMode->setCurrentIndex(m_unitMode <= commmode::GeneralPurpose ? m_unitMode : -1);
    // connectionFlags 0x81 selects entry 1 of the operation modes and entry 1 of the send methods.
    m_opMode->setCurrentIndex(settings.connectionFlags & 0x01);
    m_sendMethod->setCurrentIndex(settings.connectionFlags >> 7 & 1);
    updateWidgets();
}

void QMYCommSetUdpDlg::buildUi() {
    auto* protocolGroup = new QGroupBox(text("group_protocol"), this);
    protocolGroup->setObjectName(QStringLiteral("group_protocol"));
    (new QVBoxLayout(protocolGroup))->addWidget(makeProtocolList(protocolGroup));

    auto* modeGroup = new QGroupBox(text("group_mode"), this);
    modeGroup->setObjectName(QStringLiteral("group_mode"));
    m_opMode = makeList(udpform::OperationMode, 2, modeGroup);
    (new QVBoxLayout(modeGroup))->addWidget(m_opMode);

    auto* cassetteGroup = new QGroupBox(text("group_cassette"), this);
    cassetteGroup->setObjectName(QStringLiteral("group_cassette"));
    auto* cassetteGrid = new QGridLayout(cassetteGroup);
    m_commMode = makeList(udpform::CommMode, 2, cassetteGroup);
    cassetteGrid->addWidget(makeLabel("label_speed", cassetteGroup), 0, 0);
    cassetteGrid->addWidget(makeSpeedList(udpform::Speed, cassetteGroup), 0, 1);
    cassetteGrid->addWidget(makeLabel("label_commmode", cassetteGroup), 1, 0);
    cassetteGrid->addWidget(m_commMode, 1, 1);
    cassetteGrid->setColumnStretch(2, 1);

    auto* udpGroup = new QGroupBox(text("group_udp"), this);
    udpGroup->setObjectName(QStringLiteral("group_udp"));
    auto* udpGrid = new QGridLayout(udpGroup);
    m_sendMethod = makeList(udpform::SendMethod, 2, udpGroup);
    udpGrid->addWidget(makeLabel("label_sendmethod", udpGroup), 0, 0);
    udpGrid->addWidget(m_sendMethod, 0, 1);
    udpGrid->setColumnStretch(2, 1);

    // The idle-time boxes are left over from the TCP form: always disabled (updateWidgets), bound
    // to nothing.
    auto idleBox = [](int id, QWidget* parent) {
        auto* box = new QLineEdit(parent);
        box->setObjectName(QStringLiteral("c%1").arg(id));
        // Room for seven zeros plus 12 pixels, the same width SettingsFormKit::numberBox gives six
        // digits.
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
        return box;
    };

    m_server = new QGroupBox(text(std::to_string(udpform::ServerGroup)), this);
    m_server->setObjectName(QStringLiteral("c%1").arg(udpform::ServerGroup));
    auto* serverGrid = new QGridLayout(m_server);
    serverGrid->addWidget(makeLabel("1130", m_server), 0, 0);
    serverGrid->addWidget(makeNumberBox(udpform::ServerPort, m_server), 0, 1);
    serverGrid->addWidget(makeLabel("1127", m_server), 0, 3);
    serverGrid->addWidget(makeLabel("1131", m_server), 1, 0);
    serverGrid->addWidget(idleBox(udpform::IdleBox, m_server), 1, 1);
    serverGrid->addWidget(makeLabel("1134", m_server), 1, 2);
    serverGrid->addWidget(makeLabel("1133", m_server), 1, 3);
    serverGrid->addWidget(makeLabel("1132", m_server), 1, 4);
    serverGrid->setColumnStretch(5, 1);

    m_client = new QGroupBox(text(std::to_string(udpform::ClientGroup)), this);
    m_client->setObjectName(QStringLiteral("c%1").arg(udpform::ClientGroup));
    auto* clientGrid = new QGridLayout(m_client);
    m_peer = makeAddressBox(udpform::PeerAddress, m_client);
    clientGrid->addWidget(makeLabel("label_peerip", m_client), 0, 0);
    clientGrid->addWidget(m_peer, 0, 1, 1, 4, Qt::AlignLeft);
    clientGrid->addWidget(makeLabel("label_peerport", m_client), 1, 0);
    clientGrid->addWidget(makeNumberBox(udpform::PeerPort, m_client), 1, 1);
    // Kept so updateWidgets can swap its text between the two ranges.
    m_peerPortRange = makeLabel(std::to_string(udpform::PeerPortHint), m_client);
    clientGrid->addWidget(m_peerPortRange, 1, 3);
    clientGrid->addWidget(makeLabel("label_localport", m_client), 2, 0);
    clientGrid->addWidget(makeNumberBox(udpform::LocalPort, m_client), 2, 1);
    clientGrid->addWidget(makeLabel("hint_localport", m_client), 2, 3);
    // The second idle box sits where the TCP form has the client's idle time.
    auto* idleLabel = new QLabel(text("1131"), m_client);
    idleLabel->setObjectName(QStringLiteral("label_clientidle"));
    clientGrid->addWidget(idleLabel, 3, 0);
    clientGrid->addWidget(idleBox(udpform::RetryBox, m_client), 3, 1);
    clientGrid->addWidget(new QLabel(text("1134"), m_client), 3, 2);
    clientGrid->addWidget(new QLabel(text("1133"), m_client), 3, 3);
    clientGrid->addWidget(new QLabel(text("1132"), m_client), 3, 4);
    clientGrid->setColumnStretch(5, 1);

    // Row 1 of the server grid holds the idle label and row 1 of the client grid the
    // destination-port label; the wider one sets column 0 of both grids.
    const int labelWidth = std::max(serverGrid->itemAtPosition(1, 0)->widget()->sizeHint().width(),
                                    clientGrid->itemAtPosition(1, 0)->widget()->sizeHint().width());
    serverGrid->setColumnMinimumWidth(0, labelWidth);
    clientGrid->setColumnMinimumWidth(0, labelWidth);
    // The range label switches between two texts; keep room for the longer one.
    m_peerPortRange->setMinimumWidth(std::max(m_peerPortRange->fontMetrics().horizontalAdvance(text(kRangeWithZero)),
                                              m_peerPortRange->fontMetrics().horizontalAdvance(text(kRange))));

    auto* top = new QHBoxLayout;
    top->addWidget(protocolGroup);
    top->addWidget(modeGroup, 1);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addWidget(cassetteGroup);
    outer->addWidget(udpGroup);
    outer->addWidget(m_server);
    outer->addWidget(m_client);
    outer->addLayout(makeButtons());

    // Unlike the TCP form, a new communication mode does not refill the operation list: both
    // entries stay, and updateWidgets disables the list outside computer-link mode.
    for (QComboBox* list : {m_commMode, m_opMode, m_sendMethod})
        connect(list, &QComboBox::activated, this, &QMYCommSetUdpDlg::updateWidgets);
}

int QMYCommSetUdpDlg::commMode() const {
    const int index = m_commMode->currentIndex();
    // With no selection (modes 2 and 3) the unit's mode is returned, so it is stored unchanged
    // until the operator picks an entry.
    return index < 0 ? m_unitMode : index;
}

int QMYCommSetUdpDlg::operationMode() const {
    return std::max(m_opMode->currentIndex(), 0);
}

void QMYCommSetUdpDlg::updateWidgets() {
    const int mode = m_commMode->currentIndex(); // -1: a mode the list does not offer
    const bool link = mode == commmode::ComputerLink;
    const bool general = mode == commmode::GeneralPurpose;
    const bool client = operationMode() == 1;
    const bool unicast = m_sendMethod->currentIndex() == kUnicast;
    // With no selection neither branch runs and the label keeps the text it had, at first the one
    // it was created with.
    if (link)
        m_peerPortRange->setText(text(kRange));
    else if (general)
        m_peerPortRange->setText(text(kRangeWithZero));

    // General-purpose disables the whole server group; computer-link as server enables the server
    // port; computer-link as client enables the destination and source ports. With no selection
    // every mode-dependent control here is disabled, though the server group itself stays enabled.
    m_server->setEnabled(!general);
    findChild<QWidget*>(QStringLiteral("c%1").arg(udpform::ServerPort))->setEnabled(link && !client);
    m_opMode->setEnabled(link);
    m_sendMethod->setEnabled(link || general);
    const bool destination = general || (link && client);
    for (int id : {udpform::PeerPort, udpform::LocalPort})
        findChild<QWidget*>(QStringLiteral("c%1").arg(id))->setEnabled(destination);
    // The destination address also needs the send method at kUnicast; any other send method keeps
    // it disabled even where the ports are enabled.
    m_peer->setEnabled(destination && unicast);
    for (int id : {udpform::IdleBox, udpform::RetryBox})
        findChild<QWidget*>(QStringLiteral("c%1").arg(id))->setEnabled(false);
    // A group box disables what it holds: the client group stays enabled, because in
    // general-purpose mode its boxes are in use.
}

CassetteForm QMYCommSetUdpDlg::form() const {
    CassetteForm f;
    f.udp = true;
    f.commMode = commMode();
    f.operationMode = operationMode();
    f.peerAddress = m_peer->address();
    f.boxTexts = boxTexts();
    return f;
}

std::pair<int, int> QMYCommSetUdpDlg::modeFlags(Moment moment) const {
    switch (moment) {
    case Moment::Ok:
        // OK sets bit 7 of both values: mode 3 kept, client selected and send method 1 give {131,
        // 129}; no send-method selection counts as 0.
        return {128 + commMode(), operationMode() + 128 * std::max(m_sendMethod->currentIndex(), 0)};
    case Moment::Switch:
        // A switch leaves both bit 7s clear and drops the send method.
        return {commMode(), operationMode()};
    case Moment::Options:
        break;
    }
    // Options reaches here: bit 7 of the protocol value set, send method left out.
    return {128 + commMode(), operationMode()};
}

} // namespace orvex
