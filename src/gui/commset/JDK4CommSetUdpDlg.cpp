/*
 * Builds dialog 175's controls, shows the form derived from the incoming settings, and keeps the
 * iQSS rule applied whenever the mode list changes. buildUi creates the widgets through the form
 * kit and showForm loads a JDK4CommSetForm into them. form reads the controls back, and accept
 * checks that form before turning it into m_result with the unit's model code. m_settings stays
 * the record as given, so Cancel or a refused OK leaves settings() returning it unchanged.
 */
#include "gui/commset/JDK4CommSetUdpDlg.h"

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
constexpr int kDialogId = 175;
constexpr int kContentEntries = 8;

// Returns the box's text as typed, unchecked; checkJdk4Form judges it on OK.
std::string boxValue(const QLineEdit* box) {
    return box->text().toStdString();
}

} // namespace

JDK4CommSetUdpDlg::JDK4CommSetUdpDlg(const CommSettings& settings, const UnitRecord& unit, const Services& services,
                                     QWidget* parent)
    : CommsetDialog(parent), m_kit(*this, kDialogId, services), m_settings(settings), m_result(settings),
      m_modelCode(unit.modelCode) {
    setObjectName(QStringLiteral("D%1").arg(kDialogId));
    setWindowTitle(m_kit.text("caption"));
    buildUi();
    // The form is shown before the mode rule runs, so an iQSS record is forced to continuous
    // output and MC after loading rather than overwritten by it.
    showForm(jdk4Form(m_settings));
    applyModeRule();
    // Connected after the initial fill, so the index changes made by showForm and applyModeRule in
    // the constructor do not run these slots.
    connect(m_mode, &QComboBox::currentIndexChanged, this, &JDK4CommSetUdpDlg::applyModeRule);
    connect(m_protocol, &QComboBox::currentIndexChanged, this, &JDK4CommSetUdpDlg::showRegisterPrefix);
}

void JDK4CommSetUdpDlg::buildUi() {
    auto* top = new QVBoxLayout(this);
    // With a fixed size constraint the dialog takes its layout's size hint and cannot be resized.
    top->setSizeConstraint(QLayout::SetFixedSize);

    // Operation mode and command reception, side by side.
    auto* modeGroup = new QGroupBox(m_kit.text("group_opmode"), this);
    auto* modeLayout = new QVBoxLayout(modeGroup);
    m_mode = m_kit.list(jdk4ctl::ModeList, 2, modeGroup);
    modeLayout->addWidget(m_mode);
    modeLayout->addStretch(1);

    auto* commandGroup = new QGroupBox(m_kit.text("group_command"), this);
    auto* commandLayout = new QVBoxLayout(commandGroup);
    FormRows commandRows(new QGridLayout);
    m_command = m_kit.list(jdk4ctl::CommandList, 1, commandGroup);
    commandRows.add(m_kit.label("label_commmode", commandGroup), m_command);
    commandLayout->addLayout(commandRows.grid);
    auto* serverGroup = new QGroupBox(m_kit.text("group_udpserver"), commandGroup);
    FormRows serverRows(new QGridLayout(serverGroup));
    m_serverPort = m_kit.numberBox(jdk4ctl::ServerPort, 5, serverGroup);
    serverRows.add(m_kit.label(1130, serverGroup), m_serverPort, m_kit.label(1127, serverGroup));
    commandLayout->addWidget(serverGroup);

    auto* upper = new QHBoxLayout;
    upper->addWidget(modeGroup);
    // The command group takes the extra width beside the mode group.
    upper->addWidget(commandGroup, 1);
    top->addLayout(upper);

    // Measured-value output: the PLC's protocol and station beside the destination, then what is sent.
    auto* outputGroup = new QGroupBox(m_kit.text(1129), this);
    outputGroup->setObjectName(SettingsFormKit::controlName(1129));
    auto* outputLayout = new QVBoxLayout(outputGroup);

    FormRows plcRows(new QGridLayout);
    m_protocol = m_kit.list(jdk4ctl::ProtocolList, 2, outputGroup);
    plcRows.add(m_kit.label("label_outcommmode", outputGroup), m_protocol);
    m_station = m_kit.numberBox(jdk4ctl::Station, 5, outputGroup);
    plcRows.add(m_kit.label("label_station", outputGroup), m_station);
    m_timeout = m_kit.numberBox(jdk4ctl::ResponseTimeout, 5, outputGroup);
    plcRows.add(m_kit.label("label_timeout", outputGroup), m_timeout, m_kit.label("unit_timeout", outputGroup));
    // The stretch row below the last PLC row keeps those rows at the top when the client group is
    // taller.
    plcRows.grid->setRowStretch(plcRows.next, 1);

    auto* clientGroup = new QGroupBox(m_kit.text("group_udpclient"), outputGroup);
    FormRows clientRows(new QGridLayout(clientGroup));
    m_peerAddress = new Ipv4Edit(clientGroup);
    m_peerAddress->setObjectName(SettingsFormKit::controlName(jdk4ctl::PeerAddress));
    clientRows.add(m_kit.label("label_peerip", clientGroup), m_peerAddress);
    m_peerPort = m_kit.numberBox(jdk4ctl::PeerPort, 5, clientGroup);
    clientRows.add(m_kit.label("label_peerport", clientGroup), m_peerPort, m_kit.label(1137, clientGroup));
    m_localPort = m_kit.numberBox(jdk4ctl::LocalPort, 5, clientGroup);
    clientRows.add(m_kit.label("label_localport", clientGroup), m_localPort, m_kit.label(1126, clientGroup));

    auto* middle = new QHBoxLayout;
    middle->addLayout(plcRows.grid);
    middle->addWidget(clientGroup, 1);
    outputLayout->addLayout(middle);

    auto* sendGroup = new QGroupBox(m_kit.text("group_output"), outputGroup);
    FormRows sendRows(new QGridLayout(sendGroup));
    m_content = m_kit.list(jdk4ctl::Content, kContentEntries, sendGroup);
    sendRows.add(m_kit.label("label_content", sendGroup), SettingsFormKit::row({m_content}));

    m_single = m_kit.radio(jdk4ctl::Single, sendGroup);
    m_double = m_kit.radio(jdk4ctl::Double, sendGroup);
    auto* precision = new QButtonGroup(this);
    precision->addButton(m_single);
    precision->addButton(m_double);
    sendRows.add(m_kit.label("label_precision", sendGroup), SettingsFormKit::row({m_single, m_double}));

    m_registerPrefix = new QLabel(sendGroup);
    m_registerPrefix->setObjectName(SettingsFormKit::controlName(jdk4ctl::RegisterPrefix));
    // Wide enough for "DT", so that the box does not move when the prefix changes.
    m_registerPrefix->setMinimumWidth(m_registerPrefix->fontMetrics().horizontalAdvance(QStringLiteral("DT")) + 4);
    m_register = m_kit.numberBox(jdk4ctl::Register, 5, sendGroup);
    sendRows.add(m_kit.label("label_register", sendGroup), SettingsFormKit::row({m_registerPrefix, m_register}));

    m_interval = m_kit.numberBox(jdk4ctl::Interval, 5, sendGroup);
    sendRows.add(m_kit.label("label_interval", sendGroup), m_interval, m_kit.label("unit_interval", sendGroup));

    m_on = m_kit.radio(jdk4ctl::ContinuousOn, sendGroup);
    m_off = m_kit.radio(jdk4ctl::ContinuousOff, sendGroup);
    auto* continuous = new QButtonGroup(this);
    continuous->addButton(m_on);
    continuous->addButton(m_off);
    sendRows.add(m_kit.label("label_continuous", sendGroup), SettingsFormKit::row({m_on, m_off}));
    outputLayout->addWidget(sendGroup);

    top->addWidget(outputGroup);
    top->addWidget(m_kit.updateCancel());
}

void JDK4CommSetUdpDlg::showForm(const JDK4CommSetForm& f) {
    m_mode->setCurrentIndex(f.operatingMode);
    // The command reception is not part of the form, so it always starts at entry 0.
    m_command->setCurrentIndex(0);
    m_serverPort->setText(QString::fromStdString(f.serverPort));
    m_protocol->setCurrentIndex(f.protocolEntry);
    m_station->setText(QString::fromStdString(f.stationNumber));
    m_timeout->setText(QString::fromStdString(f.responseTimeout));
    m_peerAddress->setAddress(f.peerAddress);
    m_peerPort->setText(QString::fromStdString(f.peerPort));
    m_localPort->setText(QString::fromStdString(f.localPort));
    m_content->setCurrentIndex(f.outputContent);
    // With a precision outside 0 and 1, neither button is ticked at first, and form reads that
    // back as -1.
    m_single->setChecked(f.precision == 0);
    m_double->setChecked(f.precision == 1);
    m_register->setText(QString::fromStdString(f.outputRegister));
    m_interval->setText(QString::fromStdString(f.outputInterval));
    (f.continuousOutput ? m_on : m_off)->setChecked(true);
    // The prefix must be refreshed by hand here because the protocol signal is connected only
    // after showForm returns.
    showRegisterPrefix();
}

JDK4CommSetForm JDK4CommSetUdpDlg::form() const {
    JDK4CommSetForm f;
    f.operatingMode = m_mode->currentIndex();
    f.protocolEntry = m_protocol->currentIndex();
    f.outputContent = m_content->currentIndex();
    // Precision reads 0 for single, 1 for double, and -1 when neither is ticked.
    f.precision = m_single->isChecked() ? 0 : m_double->isChecked() ? 1 : -1;
    f.continuousOutput = m_on->isChecked();
    f.peerAddress = m_peerAddress->address();
    f.serverPort = boxValue(m_serverPort);
    f.stationNumber = boxValue(m_station);
    f.responseTimeout = boxValue(m_timeout);
    f.peerPort = boxValue(m_peerPort);
    f.localPort = boxValue(m_localPort);
    f.outputRegister = boxValue(m_register);
    f.outputInterval = boxValue(m_interval);
    return f;
}

// iQSS mode runs with continuous output on and the MC protocol.
void JDK4CommSetUdpDlg::applyModeRule() {
    // The explicit showRegisterPrefix call covers the constructor's run, before the protocol
    // signal is connected. Leaving iQSS restores nothing: continuous output and the protocol keep
    // the forced values until edited.
    if (m_mode->currentIndex() == kJdk4IqssMode) {
        m_on->setChecked(true);
        m_protocol->setCurrentIndex(kJdk4McEntry);
        showRegisterPrefix();
    }
    updateWidgets();
}

void JDK4CommSetUdpDlg::showRegisterPrefix() {
    const int entry = m_protocol->currentIndex();
    // The prefix text is keyed by the protocol entry; for example, entry 2 reads "1148.2", and an
    // empty list (index -1) shows no prefix.
    m_registerPrefix->setText(entry < 0 ? QString() : m_kit.text("1148." + std::to_string(entry)));
}

void JDK4CommSetUdpDlg::updateWidgets() {
    // In iQSS the forced settings are locked, including the Off button, so continuous output
    // cannot be switched off while that mode is selected.
    const bool standard = m_mode->currentIndex() != kJdk4IqssMode;
    m_command->setEnabled(standard);
    m_protocol->setEnabled(standard);
    m_serverPort->setEnabled(standard);
    m_off->setEnabled(standard);
}

void JDK4CommSetUdpDlg::accept() {
    const JDK4CommSetForm f = form();
    // A refusal leaves the dialog open and m_result as it was.
    if (const std::optional<SettingsCheckFailure> failure = checkJdk4Form(f)) {
        m_kit.refuse(*failure);
        return;
    }
    // jdk4Result builds the new record from the original settings, not from m_result.
    m_result = jdk4Result(m_settings, f, m_modelCode);
    QDialog::accept();
}

} // namespace orvex
