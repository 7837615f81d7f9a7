/*
 * Runs the TCP settings form of dialog 143 on top of CassetteFormDialog, which takes form() and
 * modeFlags() from here and supplies the shared protocol list, speed list, number and address
 * boxes and buttons. The constructor builds the widgets, selects the communication mode from bit 0
 * of protocolFlags, fills the operation-mode list to match, then selects bit 0 of connectionFlags
 * if that entry exists. Picking a communication mode refills the operation-mode list before
 * re-enabling widgets; picking an operation mode only re-enables. Bit 7 of connectionFlags is read
 * once and written back unchanged by modeFlags.
 */
#include "gui/commset/QMYCommSetDlg.h"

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
// Text ids of the server and client entries of the operation-mode list.
constexpr int kServerText = 12002, kClientText = 12003;
}

// Shifts before masking: connectionFlags 0x81 gives m_keptBit7 1, and its bit 0 asks for the
// client entry.
QMYCommSetDlg::QMYCommSetDlg(const CommSettings& settings, const UnitRecord& unit, const Services& services,
                             QWidget* parent)
    : CassetteFormDialog(143, false, settings, unit, services, parent), m_keptBit7(settings.connectionFlags >> 7 & 1) {
    buildUi();
    // Must come before fillOperationModes, which reads commMode() to decide whether the client
    // entry is offered.
    m_commMode->setCurrentIndex(settings.protocolFlags & 0x01);
    // The list is still empty here, so the remembered selection reads as 0; the flag's own entry
    // is chosen just below.
    fillOperationModes();
    // Where only the server is on offer it stays selected.
    if ((settings.connectionFlags & 0x01) < m_opMode->count())
        m_opMode->setCurrentIndex(settings.connectionFlags & 0x01);
    updateWidgets();
}

void QMYCommSetDlg::buildUi() {
    auto* protocolGroup = new QGroupBox(text("group_protocol"), this);
    protocolGroup->setObjectName(QStringLiteral("group_protocol"));
    (new QVBoxLayout(protocolGroup))->addWidget(makeProtocolList(protocolGroup));

    auto* modeGroup = new QGroupBox(text("group_mode"), this);
    modeGroup->setObjectName(QStringLiteral("group_mode"));
    m_opMode = new QComboBox(modeGroup);
    m_opMode->setObjectName(QStringLiteral("c%1").arg(tcpform::OperationMode));
    m_opMode->setMinimumContentsLength(12);
    (new QVBoxLayout(modeGroup))->addWidget(m_opMode);

    auto* cassetteGroup = new QGroupBox(text("group_cassette"), this);
    cassetteGroup->setObjectName(QStringLiteral("group_cassette"));
    auto* cassetteGrid = new QGridLayout(cassetteGroup);
    m_commMode = makeList(tcpform::CommMode, 2, cassetteGroup);
    cassetteGrid->addWidget(makeLabel("label_speed", cassetteGroup), 0, 0);
    cassetteGrid->addWidget(makeSpeedList(tcpform::Speed, cassetteGroup), 0, 1);
    cassetteGrid->addWidget(makeLabel("label_commmode", cassetteGroup), 1, 0);
    cassetteGrid->addWidget(m_commMode, 1, 1);
    cassetteGrid->setColumnStretch(2, 1);

    // One row per number box: label, box, unit, range, note.
    auto addRow = [this](QGridLayout* grid, int row, const char* tag, QWidget* field, bool seconds) {
        QWidget* parent = grid->parentWidget();
        grid->addWidget(makeLabel(std::string("label_") + tag, parent), row, 0);
        grid->addWidget(field, row, 1);
        // Only the seconds rows get a unit label in column 2 and a note in column 4; every row
        // gets its hint label in column 3, so port rows leave column 2 empty.
        if (seconds)
            grid->addWidget(makeLabel(std::string("unit_") + tag, parent), row, 2);
        grid->addWidget(makeLabel(std::string("hint_") + tag, parent), row, 3);
        const std::string note = std::string("note_") + tag;
        if (seconds)
            grid->addWidget(makeLabel(note, parent), row, 4);
    };

    m_server = new QGroupBox(text("group_server"), this);
    m_server->setObjectName(QStringLiteral("group_server"));
    auto* serverGrid = new QGridLayout(m_server);
    addRow(serverGrid, 0, "serverport", makeNumberBox(tcpform::ServerPort, m_server), false);
    addRow(serverGrid, 1, "serveridle", makeNumberBox(tcpform::ServerIdle, m_server), true);
    serverGrid->setColumnStretch(5, 1);

    m_client = new QGroupBox(text("group_client"), this);
    m_client->setObjectName(QStringLiteral("group_client"));
    auto* clientGrid = new QGridLayout(m_client);
    m_peer = makeAddressBox(tcpform::PeerAddress, m_client);
    clientGrid->addWidget(makeLabel("label_peerip", m_client), 0, 0);
    clientGrid->addWidget(m_peer, 0, 1, 1, 4, Qt::AlignLeft);
    addRow(clientGrid, 1, "peerport", makeNumberBox(tcpform::PeerPort, m_client), false);
    addRow(clientGrid, 2, "localport", makeNumberBox(tcpform::LocalPort, m_client), false);
    addRow(clientGrid, 3, "clientidle", makeNumberBox(tcpform::ClientIdle, m_client), true);
    addRow(clientGrid, 4, "retry", makeNumberBox(tcpform::Retry, m_client), true);
    clientGrid->setColumnStretch(5, 1);

    // The server and client grids share their first column's width so the boxes line up.
    const int labelWidth = std::max(serverGrid->itemAtPosition(1, 0)->widget()->sizeHint().width(),
                                    clientGrid->itemAtPosition(3, 0)->widget()->sizeHint().width());
    // Row 1 of the server grid and row 3 of the client grid hold the idle-time labels; only those
    // two labels' size hints are compared.
    serverGrid->setColumnMinimumWidth(0, labelWidth);
    clientGrid->setColumnMinimumWidth(0, labelWidth);

    auto* top = new QHBoxLayout;
    top->addWidget(protocolGroup);
    top->addWidget(modeGroup, 1);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addWidget(cassetteGroup);
    outer->addWidget(m_server);
    outer->addWidget(m_client);
    outer->addLayout(makeButtons());

    // The refill has to run first, because it can drop the client entry and updateWidgets enables
    // the server or client group from the resulting selection.
    connect(m_commMode, &QComboBox::activated, this, [this] {
        fillOperationModes();
        updateWidgets();
    });
    connect(m_opMode, &QComboBox::activated, this, &QMYCommSetDlg::updateWidgets);
}

int QMYCommSetDlg::commMode() const {
    // No selection (index -1) counts as mode 0.
    return std::max(m_commMode->currentIndex(), 0);
}

int QMYCommSetDlg::operationMode() const {
    return std::max(m_opMode->currentIndex(), 0);
}

void QMYCommSetDlg::fillOperationModes() {
    const int current = operationMode();
    // Extended-format units are offered the client entry in any communication mode;
    // first-generation units only in general-purpose mode.
    const bool both = record().extendedFormat != 0 || commMode() == commmode::GeneralPurpose;
    m_opMode->clear();
    m_opMode->addItem(text(kServerText));
    if (both)
        m_opMode->addItem(text(kClientText));
    // current was read before clear() reset the list: with both entries a client choice survives a
    // mode change, otherwise the server entry is forced.
    m_opMode->setCurrentIndex(both ? current : 0);
}

void QMYCommSetDlg::updateWidgets() {
    const bool server = operationMode() == 0;
    m_server->setEnabled(server);
    m_client->setEnabled(!server);
    // First-generation cassettes know TCP only and hold no option settings.
    const bool extended = record().extendedFormat != 0;
    protocolList()->setEnabled(extended);
    optionButton()->setEnabled(extended);
}

CassetteForm QMYCommSetDlg::form() const {
    CassetteForm f;
    f.udp = false;
    f.commMode = commMode();
    f.operationMode = operationMode();
    f.peerAddress = m_peer->address();
    f.boxTexts = boxTexts();
    return f;
}

std::pair<int, int> QMYCommSetDlg::modeFlags(Moment moment) const {
    // Options leaves bit 7 out, the other moments put it back: m_keptBit7 1 with the client
    // selected gives 129, or 1 for Options.
    const int connection = moment == Moment::Options ? operationMode() : m_keptBit7 * 128 + operationMode();
    // Only Moment::Switch sets bit 7 of the protocol value: communication mode 1 gives 129 there
    // and 1 otherwise.
    const int protocol = moment == Moment::Switch ? 128 + commMode() : commMode();
    return {protocol, connection};
}

} // namespace orvex
