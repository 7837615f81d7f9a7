/*
 * Holds what the cassette forms share: subclasses build their controls with the make helpers and
 * report their values through form() and modeFlags(). Each helper names its control "c<id>", which
 * boxTexts and showFailure use to find the control again. m_record collects the values at OK, at a
 * protocol switch and after the option dialog; settings() hands it back with the unit's model code
 * and dialogDone.
 */
#include "gui/commset/CassetteFormDialog.h"

#include "core/commset/CassetteOptions.h"
#include "core/util/Messages.h"
#include "core/util/StringTable.h"
#include "gui/commset/QMYCommOptionDLG.h"
#include "gui/widgets/ButtonSizes.h"
#include "gui/widgets/Ipv4Edit.h"
#include "gui/widgets/QtText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvex {

namespace {
// Both boxTexts and showFailure find controls by this name, so a control named otherwise is
// skipped by both.
QString objectId(int id) {
    return QStringLiteral("c%1").arg(id);
}

bool runModally(QDialog& dialog) {
    return dialog.exec() == QDialog::Accepted;
}

// Speed list entries: "9600 bps" is code 1, "115200 bps" code 0.
constexpr int kSpeed9600 = 0;
} // namespace

// m_speedCode starts as the record's code, so an untouched speed list keeps it: code 2 shows as
// 115200 bps yet stays 2.
CassetteFormDialog::CassetteFormDialog(int dialogId, bool udp, const CommSettings& settings, const UnitRecord& unit,
                                       const Services& services, QWidget* parent)
    : CommsetDialog(parent), m_dialogId(dialogId), m_udp(udp), m_record(settings), m_modelCode(unit.modelCode),
      m_speedCode(settings.baudCode), m_services(services), m_childRunner(runModally) {
    setObjectName(QStringLiteral("D%1").arg(dialogId));
    setWindowTitle(text("caption"));
}

QString CassetteFormDialog::text(const std::string& key) const {
    return uiText(m_services.texts, "D" + std::to_string(m_dialogId) + "." + key);
}

QString CassetteFormDialog::text(int number) const {
    return uiText(m_services.texts, number);
}

CommSettings CassetteFormDialog::settings() const {
    CommSettings r = m_record;
    r.modelCode = m_modelCode;
    r.dialogDone = m_switched ? 0 : 1;
    return r;
}

void CassetteFormDialog::setChildRunner(DialogHost::Runner runner) {
    // An empty runner brings back the modal default, so openOptions always has one to call.
    m_childRunner = runner ? std::move(runner) : DialogHost::Runner(runModally);
}

QComboBox* CassetteFormDialog::makeList(int id, int entries, QWidget* parent) const {
    auto* list = new QComboBox(parent);
    list->setObjectName(objectId(id));
    // Entry keys read "<id>.<i>", which text() turns into "D<dialog>.<id>.<i>": dialog 143, id 7
    // gives "D143.7.0" and "D143.7.1".
    const std::string prefix = std::to_string(id) + ".";
    for (int i = 0; i < entries; ++i)
        list->addItem(text(prefix + std::to_string(i)));
    return list;
}

QComboBox* CassetteFormDialog::makeProtocolList(QWidget* parent) {
    m_protocol = makeList(tcpform::Protocol, 2, parent);
    m_protocol->setCurrentIndex(m_udp ? 1 : 0);
    // activated fires only on the operator's choice, so protocolChosen setting the index back does
    // not call it again.
    connect(m_protocol, &QComboBox::activated, this, &CassetteFormDialog::protocolChosen);
    return m_protocol;
}

QComboBox* CassetteFormDialog::makeSpeedList(int id, QWidget* parent) {
    QComboBox* speed = makeList(id, 2, parent);
    // A code other than 1 shows as 115200 bps, but stays as read until the operator picks.
    speed->setCurrentIndex(m_record.baudCode == 1 ? kSpeed9600 : 1);
    // Entry 0 (9600 bps) stores code 1, entry 1 stores code 0.
    connect(speed, &QComboBox::activated, this, [this](int index) { m_speedCode = index == kSpeed9600 ? 1 : 0; });
    return speed;
}

QLineEdit* CassetteFormDialog::makeNumberBox(int id, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectId(id));
    box->setMaxLength(10);
    // Wide enough for seven digits plus 12 pixels; up to ten characters may still be typed.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    // The box starts with the record field named by that id's member pointer; an id the list lacks
    // leaves it empty.
    for (const CassetteNumberBox& b : cassetteNumberBoxes(m_udp))
        if (b.controlId == id)
            box->setText(QString::number(m_record.*b.field));
    return box;
}

Ipv4Edit* CassetteFormDialog::makeAddressBox(int id, QWidget* parent) {
    auto* box = new Ipv4Edit(parent);
    box->setObjectName(objectId(id));
    box->setAddress(m_record.peerAddress);
    return box;
}

QLabel* CassetteFormDialog::makeLabel(const std::string& key, QWidget* parent) const {
    auto* label = new QLabel(text(key), parent);
    // Labels with an id are found by it; the others by their key.
    const bool numeric = !key.empty() && key.find_first_not_of("0123456789") == std::string::npos;
    label->setObjectName(numeric ? QStringLiteral("c") + QString::fromStdString(key) : QString::fromStdString(key));
    return label;
}

QLayout* CassetteFormDialog::makeButtons() {
    m_optionButton = new QPushButton(text(std::to_string(tcpform::Options)), this);
    m_optionButton->setObjectName(objectId(tcpform::Options));
    // Enter anywhere in the form runs Update, also with the option button focused.
    m_optionButton->setAutoDefault(false);
    connect(m_optionButton, &QPushButton::clicked, this, &CassetteFormDialog::openOptions);
    auto* ok = new QPushButton(text("1"), this);
    ok->setObjectName(objectId(1));
    ok->setDefault(true);
    auto* cancel = new QPushButton(text("2"), this);
    cancel->setObjectName(objectId(2));
    connect(ok, &QPushButton::clicked, this, &CassetteFormDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &CassetteFormDialog::reject);
    matchButtonSizes({ok, cancel});
    auto* row = new QHBoxLayout;
    row->addWidget(m_optionButton);
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

std::vector<std::string> CassetteFormDialog::boxTexts() const {
    std::vector<std::string> texts;
    for (const CassetteNumberBox& b : cassetteNumberBoxes(m_udp)) {
        const auto* box = findChild<QLineEdit*>(objectId(b.controlId));
        // A missing box gives an empty text, so the list keeps the cassetteNumberBoxes order and
        // length.
        texts.push_back(box ? box->text().toStdString() : std::string());
    }
    return texts;
}

void CassetteFormDialog::showFailure(const SettingsCheckFailure& failure) {
    m_services.messages.show(settingsCheckMessage(m_services.texts, failure));
    if (auto* target = findChild<QWidget*>(objectId(failure.controlId))) {
        target->setFocus(Qt::OtherFocusReason);
        // Selecting the whole text lets the operator type over the refused value at once.
        if (auto* edit = qobject_cast<QLineEdit*>(target))
            edit->selectAll();
    }
}

void CassetteFormDialog::accept() {
    const CassetteForm values = form();
    if (std::optional<SettingsCheckFailure> failure = checkCassetteForm(values)) {
        showFailure(*failure);
        return;
    }
    // The check has made sure that every box fits its field.
    takeCassetteForm(values, m_record);
    // Flags and speed go in after the boxes, from the form's OK moment and the speed list's last
    // choice.
    std::tie(m_record.protocolFlags, m_record.connectionFlags) = modeFlags(Moment::Ok);
    m_record.baudCode = m_speedCode;
    QDialog::accept();
}

void CassetteFormDialog::protocolChosen(int index) {
    // Choosing the protocol already in use does nothing; entry 1 is UDP.
    if ((index == 1) == m_udp)
        return;
    // Taken into a copy, so a refused box leaves m_record as it was while the list goes back to
    // the current protocol.
    CommSettings taken = m_record;
    if (std::optional<SettingsCheckFailure> failure = takeCassetteForm(form(), taken)) {
        m_protocol->setCurrentIndex(m_udp ? 1 : 0);
        showFailure(*failure);
        return;
    }
    std::tie(taken.protocolFlags, taken.connectionFlags) = modeFlags(Moment::Switch);
    taken.baudCode = m_speedCode;
    m_record = taken;
    m_switched = true;
    // m_switched makes settings() report dialogDone 0 for this rejection.
    QDialog::reject();
}

void CassetteFormDialog::openOptions() {
    // The option dialog works on a copy with the Options-moment flags; a rejected option dialog
    // leaves m_record unchanged.
    CommSettings current = m_record;
    current.modelCode = m_modelCode; // the per-unit-number dialog's 'EE' rule reads it
    std::tie(current.protocolFlags, current.connectionFlags) = modeFlags(Moment::Options);
    QMYCommOptionDLG options(current, m_services, this);
    // The same runner is passed down, so dialogs the option dialog opens run the same way.
    options.setChildRunner(m_childRunner);
    if (m_childRunner(options))
        copyCassetteOptionFields(options.optionResult(), m_record);
}

} // namespace orvex
