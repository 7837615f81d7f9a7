/*
 * Edits the QM9 user connection in dialog 180: four two-entry lists (protocol, operation mode,
 * communication mode, send method), five number boxes for ports and idle times, and a destination
 * address edit. The constructor shows the record's values through qm9CommFormOf. After that, every
 * list change runs runRule, which takes the boxes and then enables only the controls that
 * qm9CommEnables allows for the current choices. The option button hands the working copy,
 * carrying the lists' flags, to dialog 182 and keeps what that dialog confirms. OK runs every
 * check and only on success builds m_result with qm9CommResult.
 */
#include "gui/commset/QM9CNX2CommSetDlg.h"

#include "core/commset/NumberBox.h"
#include "core/util/Messages.h"
#include "core/util/StringTable.h"
#include "gui/commset/FrameGroupBox.h"
#include "gui/commset/QM9CNX2CommOptionDlg.h"
#include "gui/widgets/ButtonSizes.h"
#include "gui/widgets/Ipv4Edit.h"
#include "gui/widgets/QtText.h"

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
// Used for the object name "D180" and as the text table section that every DialogTexts lookup in
// this file reads from.
constexpr int kDialogId = 180;
// Every box gets five digits, including the two idle times, which are not ports.
constexpr int kPortDigits = 5;
// Indices into m_boxes and m_taken. showValues, form and updateWidgets all assume this order.
constexpr std::size_t kListen = 0, kServerIdle = 1, kPeerPort = 2, kLocalPort = 3, kClientIdle = 4;

// Builds a list named after its control id, with entries read from the texts "<id>.0" up to
// "<id>.<entries-1>". An entry's position is the value the form uses: with two entries, index 1 is
// the text "<id>.1".
QComboBox* list(const DialogTexts& text, int id, int entries, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(controlName(id));
    for (int i = 0; i < entries; ++i)
        combo->addItem(text(std::to_string(id) + "." + std::to_string(i)));
    return combo;
}

} // namespace

// The working copy and the result both start as the record passed in. m_result changes only on a
// successful OK.
QM9CNX2CommSetDlg::QM9CNX2CommSetDlg(const CommSettings& settings, const UnitRecord& unit, const Services& services,
                                     QWidget* parent)
    : CommsetDialog(parent), m_settings(settings), m_result(settings), m_modelCode(unit.modelCode),
      m_services(services) {
    // Only the working copy is marked, so a cancelled dialog still reports dialogDone 1 through
    // settings().
    m_settings.dialogDone = 1;
    setObjectName(QStringLiteral("D%1").arg(kDialogId));
    setWindowTitle(DialogTexts(services.texts, kDialogId)("caption"));
    buildUi();
    // The values are shown before the lists are connected, so loading them does not run the rule
    // once per list; the single call below runs it on the complete form.
    showValues();
    for (QComboBox* combo : {m_protocol, m_operationMode, m_commMode, m_sendMethod})
        connect(combo, &QComboBox::currentIndexChanged, this, &QM9CNX2CommSetDlg::runRule);
    runRule();
}

CommSettings QM9CNX2CommSetDlg::settings() const {
    // A rejected or never-run dialog returns the working copy, which holds whatever dialog 182
    // confirmed.
    return result() == QDialog::Accepted ? m_result : m_settings;
}

void QM9CNX2CommSetDlg::setDialogRunner(SubDialogRunner runner) {
    // An empty runner falls back to runModally, so m_runner can always be called.
    m_runner = runner ? std::move(runner) : SubDialogRunner(runModally);
}

void QM9CNX2CommSetDlg::buildUi() {
    const DialogTexts text(m_services.texts, kDialogId);
    auto* user = new QGroupBox(text("group_user"), this);
    user->setObjectName(QStringLiteral("group_user"));
    auto* userBox = new QVBoxLayout(user);

    auto* protocolGroup = new QGroupBox(text("group_protocol"), user);
    protocolGroup->setObjectName(QStringLiteral("group_protocol"));
    m_protocol = list(text, qm9ctl::Protocol, 2, protocolGroup);
    (new QHBoxLayout(protocolGroup))->addWidget(m_protocol);
    auto* modeGroup = new QGroupBox(text("group_mode"), user);
    modeGroup->setObjectName(QStringLiteral("group_mode"));
    m_operationMode = list(text, qm9ctl::OperationMode, 2, modeGroup);
    (new QHBoxLayout(modeGroup))->addWidget(m_operationMode);
    auto* choices = new QHBoxLayout;
    choices->addWidget(protocolGroup);
    choices->addWidget(modeGroup);
    userBox->addLayout(choices);

    auto* modes = new QGridLayout;
    m_commMode = list(text, qm9ctl::CommMode, 2, user);
    m_sendMethod = list(text, qm9ctl::SendMethod, 2, user);
    QLabel* commModeLabel = dialogLabel(text, "label_commmode", user);
    commModeLabel->setBuddy(m_commMode);
    QLabel* sendLabel = dialogLabel(text, "label_sendmethod", user);
    sendLabel->setBuddy(m_sendMethod);
    modes->addWidget(commModeLabel, 0, 0);
    modes->addWidget(m_commMode, 0, 1, Qt::AlignLeft);
    modes->addWidget(sendLabel, 1, 0);
    modes->addWidget(m_sendMethod, 1, 1, Qt::AlignLeft);
    modes->setColumnStretch(1, 1);
    userBox->addLayout(modes);
    userBox->addWidget(buildServerGroup());
    userBox->addWidget(buildClientGroup());

    // Options and Cancel do not take over the default role when they have focus, so Enter keeps
    // pressing OK.
    auto* options = new QPushButton(text(qm9ctl::Options), this);
    options->setObjectName(controlName(qm9ctl::Options));
    options->setAutoDefault(false);
    auto* ok = new QPushButton(text(1), this);
    ok->setObjectName(controlName(1));
    ok->setDefault(true);
    auto* cancel = new QPushButton(text(2), this);
    cancel->setObjectName(controlName(2));
    cancel->setAutoDefault(false);
    // Only OK and Cancel are given matching sizes; the option button keeps its own width.
    matchButtonSizes({ok, cancel});
    connect(options, &QPushButton::clicked, this, &QM9CNX2CommSetDlg::openOptions);
    connect(ok, &QPushButton::clicked, this, &QM9CNX2CommSetDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &QM9CNX2CommSetDlg::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(options);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* top = new QVBoxLayout(this);
    top->addWidget(user);
    top->addLayout(buttons);
    // The dialog takes its layout's size hint and cannot be resized.
    top->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* QM9CNX2CommSetDlg::buildServerGroup() {
    const DialogTexts text(m_services.texts, kDialogId);
    m_serverGroup = new FrameGroupBox(text(qm9ctl::ServerGroup), this);
    m_serverGroup->setObjectName(controlName(qm9ctl::ServerGroup));
    auto* grid = new QGridLayout(m_serverGroup);
    // The server labels are collected so that updateWidgets can enable or disable them along with
    // the server frame. The client group's labels are not tracked this way.
    auto label = [&](int id) {
        QLabel* l = dialogLabel(text, id, m_serverGroup);
        m_serverLabels.push_back(l);
        return l;
    };
    m_boxes[kListen] = numberBox(qm9ctl::ListenPort, kPortDigits, m_serverGroup);
    m_boxes[kServerIdle] = numberBox(qm9ctl::ServerIdle, kPortDigits, m_serverGroup);
    addBoxRow(grid, 0, label(1130), m_boxes[kListen], {label(1127)});
    QLabel* idle = label(1131);
    QLabel* seconds = label(1134);
    QLabel* range = label(1133);
    addBoxRow(grid, 1, idle, m_boxes[kServerIdle], {seconds, range, label(1132)});
    grid->setColumnStretch(2, 1);
    return m_serverGroup;
}

QWidget* QM9CNX2CommSetDlg::buildClientGroup() {
    const DialogTexts text(m_services.texts, kDialogId);
    m_clientGroup = new FrameGroupBox(text(qm9ctl::ClientGroup), this);
    m_clientGroup->setObjectName(controlName(qm9ctl::ClientGroup));
    auto* grid = new QGridLayout(m_clientGroup);
    auto label = [&](const char* tag) { return dialogLabel(text, tag, m_clientGroup); };

    m_peerAddress = new Ipv4Edit(m_clientGroup);
    m_peerAddress->setObjectName(controlName(qm9ctl::PeerAddress));
    // It spans the hint column so that the port boxes keep theirs.
    QLabel* addressLabel = label("label_peerip");
    addressLabel->setBuddy(m_peerAddress);
    grid->addWidget(addressLabel, 0, 0);
    // The address spans columns 1 and 2, so the port boxes in column 1 keep their own width.
    grid->addWidget(m_peerAddress, 0, 1, 1, 2, Qt::AlignLeft);
    m_boxes[kPeerPort] = numberBox(qm9ctl::PeerPort, kPortDigits, m_clientGroup);
    addBoxRow(grid, 1, label("label_peerport"), m_boxes[kPeerPort], {label("hint_peerport")});
    m_boxes[kLocalPort] = numberBox(qm9ctl::LocalPort, kPortDigits, m_clientGroup);
    addBoxRow(grid, 2, label("label_localport"), m_boxes[kLocalPort], {label("hint_localport")});
    m_boxes[kClientIdle] = numberBox(qm9ctl::ClientIdle, kPortDigits, m_clientGroup);
    QLabel* idle = label("label_clientidle");
    QLabel* seconds = label("unit_clientidle");
    QLabel* range = label("hint_clientidle");
    addBoxRow(grid, 3, idle, m_boxes[kClientIdle], {seconds, range, label("note_clientidle")});
    grid->setColumnStretch(2, 1);
    return m_clientGroup;
}

void QM9CNX2CommSetDlg::showValues() {
    const Qm9CommForm f = qm9CommFormOf(m_settings);
    m_protocol->setCurrentIndex(f.protocol);
    m_commMode->setCurrentIndex(f.commMode);
    m_operationMode->setCurrentIndex(f.operationMode);
    m_sendMethod->setCurrentIndex(f.sendMethod);
    m_peerAddress->setAddress(f.peerAddress);
    // The pointer order must match kListen to kClientIdle, because each text goes into the box
    // with the same index.
    const std::array<const std::string*, 5> texts = {&f.listenPort, &f.serverIdle, &f.peerPort, &f.localPort,
                                                     &f.clientIdle};
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setText(toQString(*texts[i]));
}

// Reads every control, disabled ones included.
Qm9CommForm QM9CNX2CommSetDlg::form() const {
    Qm9CommForm f;
    f.protocol = m_protocol->currentIndex();
    f.commMode = m_commMode->currentIndex();
    f.operationMode = m_operationMode->currentIndex();
    f.sendMethod = m_sendMethod->currentIndex();
    f.listenPort = m_boxes[kListen]->text().toStdString();
    f.serverIdle = m_boxes[kServerIdle]->text().toStdString();
    f.peerPort = m_boxes[kPeerPort]->text().toStdString();
    f.localPort = m_boxes[kLocalPort]->text().toStdString();
    f.clientIdle = m_boxes[kClientIdle]->text().toStdString();
    f.peerAddress = m_peerAddress->address();
    return f;
}

// First remembers the text of each box that numberBoxValue accepts, so runRule can restore it
// later. Then takeQm9CommBoxes judges the whole form. A refusal is shown to the user and makes the
// method return false.
bool QM9CNX2CommSetDlg::takeBoxes() {
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        if (numberBoxValue(m_boxes[i]->text().toStdString()))
            m_taken[i] = m_boxes[i]->text();
    if (const auto refused = takeQm9CommBoxes(form())) {
        showRefusal(*this, m_services.messages, m_services.texts, *refused);
        return false;
    }
    return true;
}

void QM9CNX2CommSetDlg::runRule() {
    // The result is ignored here: after a refusal the enables still follow the new list choice,
    // and the restore loop below then puts back the last numeric text in any box that was just
    // disabled.
    takeBoxes();
    updateWidgets();
    // A box the rule has just disabled could not be corrected any more: it shows its last number.
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        if (!m_boxes[i]->isEnabled() && !numberBoxValue(m_boxes[i]->text().toStdString()))
            m_boxes[i]->setText(m_taken[i]);
}

void QM9CNX2CommSetDlg::updateWidgets() {
    // The enables are worked out from the controls' current state, not from the record, so a list
    // change takes effect before anything is stored.
    const Qm9CommEnables e = qm9CommEnables(form());
    m_operationMode->setEnabled(e.operationMode);
    m_serverGroup->setFrameEnabled(e.serverGroup);
    for (QLabel* label : m_serverLabels)
        label->setEnabled(e.serverGroup);
    m_clientGroup->setFrameEnabled(e.clientGroup);
    m_sendMethod->setEnabled(e.sendMethod);
    m_boxes[kListen]->setEnabled(e.listenPort);
    m_boxes[kServerIdle]->setEnabled(e.serverIdle);
    m_peerAddress->setEnabled(e.peerAddress);
    m_boxes[kPeerPort]->setEnabled(e.peerPort);
    m_boxes[kLocalPort]->setEnabled(e.localPort);
    m_boxes[kClientIdle]->setEnabled(e.clientIdle);
}

void QM9CNX2CommSetDlg::openOptions() {
    // A refused box keeps dialog 182 closed, and the working copy stays untouched.
    if (!takeBoxes())
        return;
    updateWidgets();
    const Qm9CommForm f = form();
    // The flags come from the current lists, so dialog 182 sees the modes the user has just chosen
    // rather than the ones the record arrived with.
    m_settings.protocolFlags = qm9ProtocolFlags(f);
    m_settings.connectionFlags = qm9ConnectionFlags(f);
    QM9CNX2CommOptionDlg dialog(m_settings, m_services.texts, m_services.messages, this);
    // The same runner is passed on, so dialog 188, opened from dialog 182, is run the same way.
    dialog.setDialogRunner(m_runner);
    // Only a confirmed dialog 182 replaces the working copy; a cancelled one leaves it as it was.
    if (m_runner(dialog))
        m_settings = dialog.settings();
}

void QM9CNX2CommSetDlg::accept() {
    // The enables are refreshed first, so the checks and the result see the same enabled state the
    // user sees.
    updateWidgets();
    const Qm9CommForm f = form();
    // The second server port comes from the working copy, which may have been set by dialog 182.
    const std::vector<SettingsCheckFailure> failures = qm9CommFailures(f, m_settings.serverPort2);
    if (!failures.empty()) {
        for (const SettingsCheckFailure& failure : failures)
            m_services.messages.show(settingsCheckMessage(m_services.texts, failure));
        // Every failure has already been shown; focus goes to the control of the first one, and
        // the dialog stays open.
        focusControl(*this, failures.front().controlId);
        return;
    }
    // The result is built from the working copy, so the changes confirmed in dialog 182 are kept
    // alongside the form's values.
    m_result = qm9CommResult(m_settings, f, m_modelCode);
    QDialog::accept();
}

} // namespace orvex
