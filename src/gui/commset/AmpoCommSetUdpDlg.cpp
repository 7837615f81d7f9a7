/*
 * Builds the communication settings dialog through SettingsFormKit, fills its controls from
 * ampoForm of the record, and reads them back with form(). On OK the values go through
 * checkAmpoForm: a refusal goes to the kit and leaves the dialog open, a pass stores ampoResult as
 * the result. m_result starts as a copy of the record, so a cancelled dialog hands back the record
 * unchanged. The demand group's controls are built but neither filled by showForm nor read by
 * form().
 */
#include "gui/commset/AmpoCommSetUdpDlg.h"

#include "gui/widgets/Ipv4Edit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvex {

namespace {
// Gives the dialog its object name ("D187") and is handed to the kit.
constexpr int kDialogId = 187;
constexpr int kDemandContentEntries = 6;
constexpr int kDemandCommModeEntries = 3;

// The text exactly as typed; whether it is a valid port is decided by checkAmpoForm on OK.
std::string boxValue(const QLineEdit* box) {
    return box->text().toStdString();
}
} // namespace

AmpoCommSetUdpDlg::AmpoCommSetUdpDlg(const CommSettings& settings, const UnitRecord& unit, const Services& services,
                                     QWidget* parent)
    : CommsetDialog(parent), m_kit(*this, kDialogId, services), m_settings(settings), m_result(settings),
      m_modelCode(unit.modelCode) {
    setObjectName(QStringLiteral("D%1").arg(kDialogId));
    setWindowTitle(m_kit.text("caption"));
    // buildUi must run first: showForm writes into the control pointers it sets, which are null
    // until then.
    buildUi();
    showForm(ampoForm(m_settings));
}

void AmpoCommSetUdpDlg::buildUi() {
    auto* top = new QVBoxLayout(this);
    // The dialog takes its layout's size and cannot be resized.
    top->setSizeConstraint(QLayout::SetFixedSize);

    // Left: how the meter talks and to whom. Right: the demand notification.
    auto* left = new QVBoxLayout;

    auto* protocolGroup = new QGroupBox(m_kit.text("group_protocol"), this);
    auto* protocolLayout = new QVBoxLayout(protocolGroup);
    m_protocol = m_kit.list(ampoctl::ProtocolList, 2, protocolGroup);
    protocolLayout->addWidget(m_protocol, 0, Qt::AlignLeft);
    auto* modeGroup = new QGroupBox(m_kit.text("group_mode"), this);
    auto* modeLayout = new QVBoxLayout(modeGroup);
    m_mode = m_kit.list(ampoctl::ModeList, 1, modeGroup);
    modeLayout->addWidget(m_mode, 0, Qt::AlignLeft);
    auto* choices = new QHBoxLayout;
    choices->addWidget(protocolGroup);
    choices->addWidget(modeGroup);
    choices->addStretch(1);
    left->addLayout(choices);

    FormRows modeRows(new QGridLayout);
    m_commMode = m_kit.list(ampoctl::CommModeList, 2, this);
    modeRows.add(m_kit.label("label_commmode", this), m_commMode);
    m_sendMethod = m_kit.list(ampoctl::SendMethodList, 2, this);
    modeRows.add(m_kit.label("label_sendmethod", this), m_sendMethod);
    left->addLayout(modeRows.grid);

    auto* serverGroup = new QGroupBox(m_kit.text(1128), this);
    // The group gets its object name from the same controlName scheme as the other controls.
    serverGroup->setObjectName(SettingsFormKit::controlName(1128));
    FormRows serverRows(new QGridLayout(serverGroup));
    m_serverPort = m_kit.numberBox(ampoctl::ServerPort, 5, serverGroup);
    serverRows.add(m_kit.label(1130, serverGroup), m_serverPort, m_kit.label(1127, serverGroup));
    // The idle time is the unit's own: shown, never edited here.
    QLineEdit* idle = m_kit.numberBox(ampoctl::IdleTime, 5, serverGroup);
    // showForm and form() never touch the idle box, so its text never enters the result.
    idle->setEnabled(false);
    QLabel* idleLabel = m_kit.label("label_idle", serverGroup);
    idleLabel->setEnabled(false);
    QLabel* idleUnit = m_kit.label("unit_idle", serverGroup);
    QLabel* idleHint = m_kit.label("hint_idle", serverGroup);
    idleUnit->setEnabled(false);
    idleHint->setEnabled(false);
    serverRows.add(idleLabel, SettingsFormKit::row({idle, idleUnit, idleHint}));
    QLabel* idleNote = m_kit.label("note_idle", serverGroup);
    idleNote->setEnabled(false);
    // The note takes its own row in the value column; next++ moves the row counter so later rows
    // go below it.
    serverRows.grid->addWidget(idleNote, serverRows.next++, 1);
    left->addWidget(serverGroup);

    FormRows peerRows(new QGridLayout);
    m_peerAddress = new Ipv4Edit(this);
    // Made outside the kit, so it is named by hand with the kit's controlName scheme like the
    // kit's controls.
    m_peerAddress->setObjectName(SettingsFormKit::controlName(ampoctl::PeerAddress));
    peerRows.add(m_kit.label("label_peerip", this), m_peerAddress);
    m_peerPort = m_kit.numberBox(ampoctl::PeerPort, 5, this);
    peerRows.add(m_kit.label("label_peerport", this), m_peerPort, m_kit.label(1137, this));
    m_localPort = m_kit.numberBox(ampoctl::LocalPort, 5, this);
    peerRows.add(m_kit.label("label_localport", this), m_localPort, m_kit.label(1126, this));
    left->addLayout(peerRows.grid);
    left->addStretch(1);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(buildDemandGroup(), 0, Qt::AlignTop);
    top->addLayout(columns);
    // Last row, under both columns.
    top->addWidget(m_kit.updateCancel());
}

// The simple demand notification: shown as the meter's dialog shows it; none of it is sent.
QWidget* AmpoCommSetUdpDlg::buildDemandGroup() {
    auto* group = new QGroupBox(m_kit.text(1129), this);
    group->setObjectName(SettingsFormKit::controlName(1129));
    FormRows rows(new QGridLayout(group));
    QRadioButton* on = m_kit.radio(ampoctl::DemandOn, group);
    QRadioButton* off = m_kit.radio(ampoctl::DemandOff, group);
    auto* onOff = new QButtonGroup(group);
    onOff->addButton(on);
    onOff->addButton(off);
    // On starts checked; nothing later sets either button from the record.
    on->setChecked(true);
    // The on/off pair spans both grid columns instead of going through add.
    rows.grid->addLayout(SettingsFormKit::row({on, off}), rows.next++, 0, 1, 2);

    QComboBox* content = m_kit.list(ampoctl::DemandContent, kDemandContentEntries, group);
    rows.add(m_kit.label("label_content", group), content);
    QComboBox* commMode = m_kit.list(ampoctl::DemandCommMode, kDemandCommModeEntries, group);
    rows.add(m_kit.label("label_outcommmode", group), commMode);
    rows.add(m_kit.label("label_register", group),
             SettingsFormKit::row({m_kit.label(ampoctl::DemandRegisterPrefix, group),
                                   m_kit.numberBox(ampoctl::DemandRegister, 5, group)}));
    rows.add(m_kit.label("label_station", group), m_kit.numberBox(ampoctl::DemandStation, 5, group));
    rows.add(m_kit.label("label_timeout", group), m_kit.numberBox(ampoctl::DemandTimeout, 5, group),
             m_kit.label("unit_timeout", group));
    return group;
}

void AmpoCommSetUdpDlg::showForm(const AmpoCommSetForm& f) {
    m_protocol->setCurrentIndex(f.protocolEntry);
    m_mode->setCurrentIndex(f.modeEntry);
    m_commMode->setCurrentIndex(f.commModeEntry);
    m_sendMethod->setCurrentIndex(f.sendMethodEntry);
    m_serverPort->setText(QString::fromStdString(f.serverPort));
    // Entries are set by index, so the form's entry numbers must follow the order of the lists'
    // items.
    m_peerAddress->setAddress(f.peerAddress);
    m_peerPort->setText(QString::fromStdString(f.peerPort));
    m_localPort->setText(QString::fromStdString(f.localPort));
}

AmpoCommSetForm AmpoCommSetUdpDlg::form() const {
    AmpoCommSetForm f;
    // A list with no current item reads as -1; checkAmpoForm judges it.
    f.protocolEntry = m_protocol->currentIndex();
    f.modeEntry = m_mode->currentIndex();
    f.commModeEntry = m_commMode->currentIndex();
    f.sendMethodEntry = m_sendMethod->currentIndex();
    f.peerAddress = m_peerAddress->address();
    f.serverPort = boxValue(m_serverPort);
    f.peerPort = boxValue(m_peerPort);
    f.localPort = boxValue(m_localPort);
    return f;
}

void AmpoCommSetUdpDlg::accept() {
    const AmpoCommSetForm f = form();
    if (const std::optional<SettingsCheckFailure> failure = checkAmpoForm(f)) {
        m_kit.refuse(*failure);
        return;
    }
    // Built from the record as it came in, not from m_result, and stored only after the check
    // passed.
    m_result = ampoResult(m_settings, f, m_modelCode);
    QDialog::accept();
}

} // namespace orvex
