/*
 * Runs the converter's communication-settings dialog: two tabs choose COM1 or COM2, and a single
 * set of Ethernet and serial controls shows the chosen port of m_form, a working copy built from
 * the settings passed in. The constructor builds the widgets, fills them from the port in m_shown,
 * wires the signals and then applies the enable rules; filling before wiring keeps the first fill
 * from reaching any handler. Switching tabs stores the shown controls into their port and loads
 * the other, so each port keeps its typed text until OK. On OK the shown port is stored once more
 * and the whole form is checked; only a passing form becomes m_result, while a refusal keeps the
 * dialog open on the named port and field. updateWidgets is the one place that enables controls
 * and rewrites the texts that follow their values.
 */
#include "gui/commset/ChangeCommsetDlg.h"

#include "core/settings/SettingsKeys.h"
#include "core/util/Messages.h"
#include "core/util/StringTable.h"
#include "gui/widgets/ButtonSizes.h"
#include "gui/widgets/ColorStatic.h"
#include "gui/widgets/QtText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <initializer_list>

namespace orvex {

using namespace converter;

namespace {
// The dialog id gives both the dialog's object name and the "D<id>." prefix of every text key it
// reads.
constexpr int kDialogId = 153;
// Control ids serve as object names ("c<id>") and as text-key stems ("<id>" for a caption,
// "<id>.<entry>" for a list entry).
constexpr int kTabs = 1084, kProtocolList = 1062, kRtuRadio = 1138, kAsciiRadio = 1139, kMethodList = 1037,
              kFlowList = 1064, kHint = 1140, kSpeedList = 1063, kDataLengthList = 1065, kParityList = 1066,
              kStopBitList = 1067, kEndCodeList = 1069, kTimeoutUnit = 1095, kTimeoutRange = 1094,
              kLongTimeoutBox = 1093, kDelayLabel = 1074, kDelayRange = 1075;
namespace ctl = convertercontrol;

// For example, 1062 gives "c1062". showRefusal finds edit boxes by this same name from the control
// id of a check failure.
QString objectId(int id) {
    return QStringLiteral("c%1").arg(id);
}

// This is the tag of a control's own caption: the bare id, which text() looks up under the dialog
// prefix.
std::string idTag(int id) {
    return std::to_string(id);
}
// This is the tag of one list entry: id 1063 with entry 2 gives "1063.2". makeList and the two
// switching timeout labels read their texts this way.
std::string entryTag(int id, int entry) {
    return std::to_string(id) + "." + std::to_string(entry);
}

// A list shows a value only when it has that entry; otherwise nothing is selected and the value
// stays as it was until the operator picks one.
void showEntry(QComboBox* list, int entry) {
    // For example, entry 5 in a list of 3 items selects index -1, so the list shows blank and no
    // entry is chosen.
    list->setCurrentIndex(entry >= 0 && entry < list->count() ? entry : -1);
}
// When nothing is selected it returns `kept`, so a value the list could not show passes through
// storeControls unchanged: a stored parity of 5 in a 3-entry list stays 5.
int chosenEntry(const QComboBox* list, int kept) {
    return list->currentIndex() >= 0 ? list->currentIndex() : kept;
}

// A label that switches between texts keeps the room of the widest, so the dialog does not move.
void reserveWidth(QLabel* label, std::initializer_list<QString> texts) {
    // Each text is measured in the label's own font, and the largest advance becomes the minimum
    // width, so a narrower text set later does not shrink the label.
    int width = 0;
    for (const QString& t : texts)
        width = std::max(width, label->fontMetrics().horizontalAdvance(t));
    label->setMinimumWidth(width);
}

bool serviceFileExists() {
    std::error_code ec;
    // The error_code overload turns a missing or unreadable path into false instead of an
    // exception. The test runs once, from the constructor.
    return std::filesystem::is_regular_file(converterServiceFile(), ec);
}
} // namespace

// m_softCtrl is true only when the stored SoftCtrl value equals 1. m_serviceFile is fixed here and
// decides in buildUi whether the delay-loop row is shown.
ChangeCommsetDlg::ChangeCommsetDlg(const CommSettings& settings, const UnitRecord& unit, const Services& services,
                                   QWidget* parent)
    : CommsetDialog(parent), m_services(services), m_initial(settings), m_result(settings),
      m_form(converterFormFrom(settings)), m_version(converterVersion(unit)),
      m_softCtrl(keys::SoftCtrl.read(services.settings) == 1), m_serviceFile(serviceFileExists()) {
    // The object name is "D" followed by the dialog id, the same prefix the text keys use.
    setObjectName(QStringLiteral("D%1").arg(kDialogId));
    setWindowTitle(text("caption"));
    buildUi();
    // Filling comes before connectControls, so the list signals fired by the first fill reach no
    // handler. loadControls ends by applying the Modbus rule to the loaded port.
    loadControls();
    connectControls();
    // The enable rules run last, once the controls hold the first port's values.
    updateWidgets();
}

ChangeCommsetDlg::~ChangeCommsetDlg() = default;

// Every text of the dialog is the key "D<dialog id>.<tag>" in the shared string table, for example
// tag "caption" or "1062.0".
QString ChangeCommsetDlg::text(const std::string& tag) const {
    return uiText(m_services.texts, "D" + std::to_string(kDialogId) + "." + tag);
}

// The items are the texts "<id>.0" through "<id>.<entries-1>", so an item's index equals the
// stored entry number; showEntry and chosenEntry depend on that.
QComboBox* ChangeCommsetDlg::makeList(int id, int entries) {
    auto* list = new QComboBox(this);
    list->setObjectName(objectId(id));
    for (int i = 0; i < entries; ++i)
        list->addItem(text(entryTag(id, i)));
    return list;
}

// A label made here is named by its tag, not by a "c<id>" name.
QLabel* ChangeCommsetDlg::makeLabel(const std::string& tag, QWidget* parent) {
    auto* label = new QLabel(text(tag), parent);
    label->setObjectName(QString::fromStdString(tag));
    return label;
}

void ChangeCommsetDlg::buildUi() {
    // Every edit box except the delay-loop box is made by this helper and named after its control
    // id, so showRefusal can find it from a check failure.
    auto edit = [this](int id) {
        auto* e = new QLineEdit(this);
        e->setObjectName(objectId(id));
        // Room for six digits; the boxes take any text, the check judges it.
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
        return e;
    };
    // The named control becomes the label's buddy, so the label's mnemonic moves the focus to that
    // control.
    auto labelFor = [this](const std::string& tag, QWidget* buddy) {
        QLabel* l = makeLabel(tag, this);
        l->setBuddy(buddy);
        return l;
    };

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(objectId(kTabs));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    // The tab index is used directly as the port index by switchToPort and showRefusal, so the
    // tabs are added in port order.
    m_tabs->addTab(text(entryTag(kTabs, kCom1)));
    m_tabs->addTab(text(entryTag(kTabs, kCom2)));

    // Ethernet side: protocol, method, (flow control), and the server connection.
    m_protocol = makeList(kProtocolList, 2);
    m_rtu = new QRadioButton(text(idTag(kRtuRadio)), this);
    m_rtu->setObjectName(objectId(kRtuRadio));
    m_ascii = new QRadioButton(text(idTag(kAsciiRadio)), this);
    m_ascii->setObjectName(objectId(kAsciiRadio));
    // The group makes the RTU and ASCII radios exclusive: checking one unchecks the other.
    m_modbusMode = new QButtonGroup(this);
    m_modbusMode->addButton(m_rtu);
    m_modbusMode->addButton(m_ascii);
    m_method = makeList(kMethodList, kMethodEntries);
    m_flow = makeList(kFlowList, kFlowEntries);

    m_port = edit(ctl::ListenPort);
    m_hint = new ColorStatic(this);
    m_hint->setObjectName(objectId(kHint));
    // The Modbus hint is drawn in red.
    m_hint->setTextColor(QColor(255, 0, 0));
    m_idle = edit(ctl::IdleTime);
    m_endWait = edit(ctl::EndWait);

    auto* ethernet = new QGroupBox(text("group_ethernet"), this);
    ethernet->setObjectName(QStringLiteral("group_ethernet"));
    auto* ethernetGrid = new QGridLayout(ethernet);
    auto* modes = new QHBoxLayout;
    modes->addWidget(m_rtu);
    modes->addWidget(m_ascii);
    modes->addStretch(1);
    ethernetGrid->addWidget(labelFor("label_protocol", m_protocol), 0, 0);
    ethernetGrid->addWidget(m_protocol, 0, 1);
    // The radio row has no label and sits under the protocol list in column 1.
    ethernetGrid->addLayout(modes, 1, 1);
    ethernetGrid->addWidget(labelFor("label_method", m_method), 2, 0);
    ethernetGrid->addWidget(m_method, 2, 1);
    QLabel* flowLabel = labelFor("label_flow", m_flow);
    ethernetGrid->addWidget(flowLabel, 3, 0);
    ethernetGrid->addWidget(m_flow, 3, 1);
    // The converter's flow control is not the operator's choice: the list holds the value only.
    flowLabel->hide();
    m_flow->hide();

    auto* server = new QGroupBox(text("group_server"), ethernet);
    server->setObjectName(QStringLiteral("group_server"));
    auto* serverGrid = new QGridLayout(server);
    serverGrid->addWidget(labelFor("label_port", m_port), 0, 0);
    serverGrid->addWidget(m_port, 0, 1);
    // The port hint spans columns 2 and 3, and the Modbus hint gets a whole row of its own under
    // the port row.
    serverGrid->addWidget(makeLabel("hint_port", server), 0, 2, 1, 2);
    serverGrid->addWidget(m_hint, 1, 0, 1, 4);
    serverGrid->addWidget(labelFor("label_idle", m_idle), 2, 0);
    serverGrid->addWidget(m_idle, 2, 1);
    serverGrid->addWidget(makeLabel("unit_idle", server), 2, 2);
    serverGrid->addWidget(makeLabel("hint_idle", server), 2, 3);
    serverGrid->addWidget(makeLabel("note_idle", server), 3, 1, 1, 3);
    QLabel* endWaitLabel = labelFor("label_endwait", m_endWait);
    QLabel* endWaitUnit = makeLabel("unit_endwait", server);
    QLabel* endWaitRange = makeLabel("hint_endwait", server);
    serverGrid->addWidget(endWaitLabel, 4, 0);
    serverGrid->addWidget(m_endWait, 4, 1);
    serverGrid->addWidget(endWaitUnit, 4, 2);
    serverGrid->addWidget(endWaitRange, 4, 3);
    // Stretching the last column keeps the boxes and their short labels packed to the left.
    serverGrid->setColumnStretch(3, 1);
    // The no-terminator time is kept and written, not shown.
    for (QWidget* w : std::initializer_list<QWidget*>{endWaitLabel, m_endWait, endWaitUnit, endWaitRange})
        w->hide();
    // The server group spans both columns of the Ethernet grid, under the method row.
    ethernetGrid->addWidget(server, 4, 0, 1, 2);
    // The empty stretching row below keeps the filled rows at the top of the group.
    ethernetGrid->setRowStretch(5, 1);

    // Serial side.
    m_speed = makeList(kSpeedList, kSpeedEntries);
    m_dataLength = makeList(kDataLengthList, kDataLengthEntries);
    m_parity = makeList(kParityList, kParityEntries);
    m_stopBits = makeList(kStopBitList, kStopBitEntries);
    m_endCode = makeList(kEndCodeList, kEndCodeEntries);
    m_timeout = edit(ctl::Timeout);
    m_timeoutUnit = new QLabel(this);
    m_timeoutUnit->setObjectName(objectId(kTimeoutUnit));
    // Entry 0 is the normal timeout text and entry 1 the text used while the long-timeout box is
    // checked, as updateWidgets picks them.
    reserveWidth(m_timeoutUnit, {text(entryTag(kTimeoutUnit, 0)), text(entryTag(kTimeoutUnit, 1))});
    m_timeoutRange = new QLabel(this);
    m_timeoutRange->setObjectName(objectId(kTimeoutRange));
    reserveWidth(m_timeoutRange, {text(entryTag(kTimeoutRange, 0)), text(entryTag(kTimeoutRange, 1))});
    m_longTimeout = new QCheckBox(text(idTag(kLongTimeoutBox)), this);
    m_longTimeout->setObjectName(objectId(kLongTimeoutBox));

    auto* com = new QGroupBox(text("group_com"), this);
    com->setObjectName(QStringLiteral("group_com"));
    auto* comGrid = new QGridLayout(com);
    comGrid->addWidget(labelFor("label_speed", m_speed), 0, 0);
    comGrid->addWidget(m_speed, 0, 1, 1, 3);
    auto* format = new QGroupBox(text("group_format"), com);
    format->setObjectName(QStringLiteral("group_format"));
    auto* formatGrid = new QGridLayout(format);
    formatGrid->addWidget(labelFor("label_datalength", m_dataLength), 0, 0);
    formatGrid->addWidget(m_dataLength, 0, 1);
    formatGrid->addWidget(labelFor("label_parity", m_parity), 1, 0);
    formatGrid->addWidget(m_parity, 1, 1);
    formatGrid->addWidget(labelFor("label_stopbits", m_stopBits), 2, 0);
    formatGrid->addWidget(m_stopBits, 2, 1);
    formatGrid->setColumnStretch(1, 1);
    // The format group spans all four columns of the serial grid.
    comGrid->addWidget(format, 1, 0, 1, 4);
    comGrid->addWidget(labelFor("label_endcode", m_endCode), 2, 0);
    comGrid->addWidget(m_endCode, 2, 1, 1, 3);
    comGrid->addWidget(labelFor("label_timeout", m_timeout), 3, 0);
    comGrid->addWidget(m_timeout, 3, 1);
    comGrid->addWidget(m_timeoutUnit, 3, 2);
    comGrid->addWidget(m_timeoutRange, 3, 3);
    comGrid->addWidget(m_longTimeout, 4, 1, 1, 3);
    comGrid->setColumnStretch(3, 1);
    comGrid->setRowStretch(5, 1);

    // The page under the tabs holds the one set of controls of the port shown.
    auto* page = new QFrame(this);
    page->setObjectName(QStringLiteral("page"));
    page->setFrameShape(QFrame::StyledPanel);
    auto* pageLayout = new QHBoxLayout(page);
    // Equal stretch gives the Ethernet and serial groups the same share of the page width.
    pageLayout->addWidget(ethernet, 1);
    pageLayout->addWidget(com, 1);

    // The delay-loop count is one value for the unit, outside the ports.
    m_delayLoop = new QLineEdit(this);
    m_delayLoop->setObjectName(objectId(ctl::DelayLoop));
    m_delayLoop->setAlignment(Qt::AlignRight);
    // This box is built apart from the edit helper: it is right-aligned and sized for five zeros
    // plus the same 12-pixel margin.
    m_delayLoop->setFixedWidth(m_delayLoop->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    // labelFor names the label by its tag, so its object name is replaced here with the id form.
    m_delayLabel = labelFor(idTag(kDelayLabel), m_delayLoop);
    m_delayLabel->setObjectName(objectId(kDelayLabel));
    m_delayRange = makeLabel(idTag(kDelayRange), this);
    m_delayRange->setObjectName(objectId(kDelayRange));
    auto* delayRow = new QHBoxLayout;
    delayRow->addWidget(m_delayLabel);
    delayRow->addWidget(m_delayLoop);
    delayRow->addWidget(m_delayRange);
    delayRow->addStretch(1);
    // The delay-loop count is a service setting: shown only with the service file, written always.
    if (!m_serviceFile)
        for (QWidget* w : std::initializer_list<QWidget*>{m_delayLabel, m_delayLoop, m_delayRange})
            w->hide();

    auto* buttons = new QDialogButtonBox(this);
    // The OK and Cancel texts are dialog keys "1" and "2", and the buttons are named "c1" and
    // "c2".
    QPushButton* ok = buttons->addButton(text("1"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(objectId(1));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(text("2"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(objectId(2));
    matchButtonSizes({ok, cancel});
    // The accepted signal goes to the overridden accept, so OK always runs the check before the
    // dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &ChangeCommsetDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ChangeCommsetDlg::reject);

    // The tabs sit on the page they choose.
    auto* tabbed = new QVBoxLayout;
    // Zero spacing makes the tab bar sit directly on the page frame.
    tabbed->setSpacing(0);
    tabbed->addWidget(m_tabs);
    tabbed->addWidget(page);

    auto* outer = new QVBoxLayout(this);
    // With a fixed-size constraint the dialog takes its layout's size hint and cannot be resized.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    outer->addLayout(tabbed);
    outer->addLayout(delayRow);
    outer->addWidget(buttons);

    // The hint keeps its room while it is empty and hidden, so the page does not move.
    m_hint->setText(uiText(m_services.texts, convertermsg::ModbusHint));
    m_hint->setMinimumSize(m_hint->sizeHint());
    QSizePolicy keepRoom = m_hint->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    m_hint->setSizePolicy(keepRoom);
}

void ChangeCommsetDlg::connectControls() {
    // A tab change goes through switchToPort, which stores the shown port before loading the
    // other.
    connect(m_tabs, &QTabBar::currentChanged, this, &ChangeCommsetDlg::switchToPort);
    // The guard skips changes made by loadControls and the -1 index a blank list reports.
    connect(m_protocol, &QComboBox::currentIndexChanged, this, [this](int entry) {
        if (m_loading || entry < 0)
            return;
        // The choice belongs to the shown port at once.
        m_form.ports[static_cast<std::size_t>(m_shown)].protocol = entry;
        // The order matters: the new protocol is stored first, then the Modbus rule forces the
        // radio and end code, then the enable states are refreshed.
        applyProtocolRule();
        updateWidgets();
    });
    // Only the operator's choice of a radio forces the end code; loading a port sets the radio
    // of its flag and leaves the end code alone.
    connect(m_rtu, &QRadioButton::clicked, this, [this] { chooseModbusMode(false); });
    connect(m_ascii, &QRadioButton::clicked, this, [this] { chooseModbusMode(true); });
    // A change of end code only refreshes the widgets, because it moves the end-wait enable state.
    connect(m_endCode, &QComboBox::currentIndexChanged, this, &ChangeCommsetDlg::updateWidgets);
    // Toggling the long timeout switches the texts of the timeout unit and range labels.
    connect(m_longTimeout, &QCheckBox::toggled, this, &ChangeCommsetDlg::updateWidgets);
}

bool ChangeCommsetDlg::modbusChosen() const {
    // This reads the list rather than the form; applyProtocolRule relies on that right after
    // showEntry has filled the list.
    return m_protocol->currentIndex() == kProtocolModbus;
}

void ChangeCommsetDlg::updateWidgets() {
    const bool modbus = modbusChosen();
    // The unit's switches set its serial side while "SoftCtrl" is 1.
    for (QComboBox* list : {m_speed, m_dataLength, m_parity, m_stopBits})
        list->setEnabled(!m_softCtrl);
    // Units before version 1.3 speak plain TCP only.
    m_protocol->setEnabled(m_version >= kModbusVersion);
    m_rtu->setEnabled(modbus);
    m_ascii->setEnabled(modbus);
    // Under Modbus the framing decides the end code.
    m_endCode->setEnabled(!modbus);
    // End wait is enabled only when the end code is none.
    m_endWait->setEnabled(m_endCode->currentIndex() == kEndCodeNone);

    m_hint->setText(modbus ? uiText(m_services.texts, convertermsg::ModbusHint) : QString());
    // An empty hint would still paint its button-face band.
    m_hint->setVisible(modbus);
    // Entry 1 of each timeout label belongs to the long timeout, entry 0 to the normal one.
    const int unit = m_longTimeout->isChecked() ? 1 : 0;
    m_timeoutUnit->setText(text(entryTag(kTimeoutUnit, unit)));
    m_timeoutRange->setText(text(entryTag(kTimeoutRange, unit)));
}

void ChangeCommsetDlg::chooseModbusMode(bool ascii) {
    // The port keeps the operator's framing when the protocol goes to TCP and back.
    m_form.ports[static_cast<std::size_t>(m_shown)].modbusAscii = ascii;
    // ASCII forces the CR LF end code and RTU forces none.
    setEndCode(ascii ? kEndCodeCrLf : kEndCodeNone);
}

void ChangeCommsetDlg::setEndCode(int entry) {
    // currentIndexChanged fires only when the index actually changes, and that signal then runs
    // updateWidgets.
    m_endCode->setCurrentIndex(entry);
}

void ChangeCommsetDlg::applyProtocolRule() {
    // Under plain TCP nothing is forced, and the end code keeps the operator's choice.
    if (!modbusChosen())
        return;
    const bool ascii = m_form.ports[static_cast<std::size_t>(m_shown)].modbusAscii;
    (ascii ? m_ascii : m_rtu)->setChecked(true);
    setEndCode(ascii ? kEndCodeCrLf : kEndCodeNone);
}

void ChangeCommsetDlg::storeControls() {
    // This must run before m_shown changes, because it writes into the port currently shown.
    ConverterPortForm& port = m_form.ports[static_cast<std::size_t>(m_shown)];
    // Each list with no selection keeps the port's stored value.
    port.protocol = chosenEntry(m_protocol, port.protocol);
    // The ASCII flag follows the radio even while Modbus is not chosen.
    port.modbusAscii = m_ascii->isChecked();
    port.method = chosenEntry(m_method, port.method);
    port.flowControl = chosenEntry(m_flow, port.flowControl);
    port.speedEntry = chosenEntry(m_speed, port.speedEntry);
    port.dataLength = chosenEntry(m_dataLength, port.dataLength);
    port.parity = chosenEntry(m_parity, port.parity);
    port.stopBits = chosenEntry(m_stopBits, port.stopBits);
    port.endCode = chosenEntry(m_endCode, port.endCode);
    port.longTimeout = m_longTimeout->isChecked();
    // Edit boxes are stored as the text typed; checkConverterForm judges them only on OK.
    port.listenPort = m_port->text().toStdString();
    port.receiveTimeout = m_timeout->text().toStdString();
    port.idleTime = m_idle->text().toStdString();
    port.endWaitTime = m_endWait->text().toStdString();
    // The delay-loop count belongs to the whole unit and is stored whichever port is shown.
    m_form.delayLoopCount = m_delayLoop->text().toStdString();
}

void ChangeCommsetDlg::loadControls() {
    const ConverterPortForm& port = m_form.ports[static_cast<std::size_t>(m_shown)];
    // m_loading silences the protocol handler while showEntry fires currentIndexChanged.
    m_loading = true;
    showEntry(m_protocol, port.protocol);
    (port.modbusAscii ? m_ascii : m_rtu)->setChecked(true);
    showEntry(m_method, port.method);
    showEntry(m_flow, port.flowControl);
    showEntry(m_speed, port.speedEntry);
    showEntry(m_dataLength, port.dataLength);
    showEntry(m_parity, port.parity);
    showEntry(m_stopBits, port.stopBits);
    showEntry(m_endCode, port.endCode);
    m_longTimeout->setChecked(port.longTimeout);
    m_port->setText(toQString(port.listenPort));
    m_timeout->setText(toQString(port.receiveTimeout));
    m_idle->setText(toQString(port.idleTime));
    m_endWait->setText(toQString(port.endWaitTime));
    m_delayLoop->setText(toQString(m_form.delayLoopCount));
    // The flag is cleared before the rule runs. Under Modbus, applyProtocolRule then sets the
    // radio and the end code from the port's ASCII flag, replacing the end code just loaded.
    m_loading = false;
    applyProtocolRule();
}

void ChangeCommsetDlg::switchToPort(int port) {
    // A negative index means there is no tab, and the port already shown needs no store and
    // reload.
    if (port < 0 || port == m_shown)
        return;
    storeControls();
    m_shown = port;
    loadControls();
    // The enable states and texts then follow the newly loaded values.
    updateWidgets();
}

void ChangeCommsetDlg::showRefusal(const ConverterCheckFailure& refused) {
    // The message is shown first, then the dialog moves to the field.
    m_services.messages.show(settingsCheckMessage(m_services.texts, refused.failure));
    // Selecting the tab switches to the failing port through currentChanged, so the box found next
    // shows that port's value.
    if (refused.port)
        m_tabs->setCurrentIndex(*refused.port);
    // Only a visible edit box takes the focus. Hidden boxes, such as end wait or the delay-loop
    // box without the service file, leave the focus where it is, and a failure naming a list finds
    // no box.
    if (auto* box = findChild<QLineEdit*>(objectId(refused.failure.controlId)); box && !box->isHidden()) {
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    }
}

void ChangeCommsetDlg::accept() {
    // The shown port is stored first; without this its latest edits would miss the check.
    storeControls();
    if (const std::optional<ConverterCheckFailure> refused = checkConverterForm(m_form)) {
        // Returning without calling CommsetDialog::accept keeps the dialog open and m_result
        // unchanged.
        showRefusal(*refused);
        return;
    }
    // m_result is built by applyConverterForm from the checked form and the record the dialog
    // received; m_initial itself stays as given.
    m_result = applyConverterForm(m_form, m_initial);
    CommsetDialog::accept();
}

} // namespace orvex
