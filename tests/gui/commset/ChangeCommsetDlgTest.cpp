// Dialog 153 (signal converter), offscreen: values in and out, the tabs, the Modbus, end-code and
// time-out rules, the locks by version and "SoftCtrl", the delay-loop box, the refusals, and the
// dialog run by command 32795.
#include "gui/commset/ChangeCommsetDlg.h"
#include "EnvGuard.h"
#include "FakeServices.h"
#include "TempDir.h"
#include "core/commset/CommsetCommand.h"
#include "core/commset/CommsetFamilies.h"
#include "core/commset/SettingsUnitSide.h"
#include "core/settings/SettingsKeys.h"
#include "gui/commset/CommsetDialogTable.h"
#include "gui/commset/QtCommsetDialogs.h"
#include "gui/widgets/ColorStatic.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

namespace orvex {
namespace {

using namespace converter;

// Finds the child named "c<id>". A missing control is recorded as a non-fatal failure and null
// comes back, so later steps in the same test still run.
template <typename T> T* control(QWidget& dlg, int id) {
    T* w = dlg.findChild<T*>(QStringLiteral("c%1").arg(id));
    EXPECT_NE(w, nullptr) << "control " << id;
    return w;
}
QLineEdit* box(QWidget& dlg, int id) {
    return control<QLineEdit>(dlg, id);
}
QComboBox* list(QWidget& dlg, int id) {
    return control<QComboBox>(dlg, id);
}
QString labelText(QWidget& dlg, int id) {
    return control<QLabel>(dlg, id)->text();
}

// A converter as read: both ports with values of their own.
CommSettings readRecord() {
    // Both ports hold different values, so a field read from or written to the wrong port shows up
    // when whole records are compared.
    CommSettings s;
    s.modelCode = '@';
    s.firmwareVersion = {1, 3};
    s.serverPort = 9094;
    s.serverPort2 = 9095;
    s.receiveTimeout = 1000;
    s.receiveTimeout2 = 2000;
    s.baudCode = 1;  // 9600 bps
    s.baudCode2 = 4; // 19200 bps
    // Shows as odd parity, 2 stop bits and 8 bit; the opening test checks exactly these three
    // lists.
    s.serialFormat = 11;
    s.serialFormat2 = 8;
    s.serverIdleTime = 60;
    s.serverIdleTime2 = 120;
    s.endCode = 0;
    s.endCode2 = 1;
    s.delayLoopCount = 12;
    s.peerAddress2 = 0x0A000002; // never shown, handed back
    return s;
}

// Version 1.3 is the default because the protocol list is enabled from 1.3 on; the command test
// passes 1.2 to lock it.
UnitRecord converterUnit(std::array<std::uint8_t, 2> version = {1, 3}) {
    UnitRecord u;
    u.modelCode = '@';
    u.firmwareVersion = version;
    u.macAddress = {0x00, 0xC0, 0x8F, 0x01, 0x02, 0x03};
    return u;
}

// Each test gets a fresh handoff folder, a guarded ORVEX_HANDOFF_DIR and fake services, so no
// settings, messages or service file carry over between tests.
class ChangeCommsetDlgTest : public ::testing::Test {
protected:
    std::unique_ptr<ChangeCommsetDlg> open(const CommSettings& s = readRecord(),
                                           const UnitRecord& unit = converterUnit()) {
        // The dialog is built but not shown; tests that check focus or hidden state call show()
        // themselves.
        auto dlg = std::make_unique<ChangeCommsetDlg>(s, unit, fake.services, nullptr);
        // A result of -1 is neither Accepted nor Rejected, so accepted() is true only once OK has
        // actually accepted. A Cancel or close is then seen as a change to Rejected.
        dlg->setResult(-1);
        return dlg;
    }
    // OK as the operator presses it.
    static void pressOk(ChangeCommsetDlg& dlg) { control<QPushButton>(dlg, 1)->click(); }
    static bool accepted(ChangeCommsetDlg& dlg) { return dlg.result() == QDialog::Accepted; }
    // The port number is used directly as the tab index, so kCom1 and kCom2 must stay equal to the
    // tab order.
    static void showTab(ChangeCommsetDlg& dlg, int port) { control<QTabBar>(dlg, 1084)->setCurrentIndex(port); }

    // Members are built in declaration order, so the folder exists before the guard points
    // ORVEX_HANDOFF_DIR at it.
    test::TempDir handoff; // no service file unless a test writes one
    test::EnvGuard handoffDir{"ORVEX_HANDOFF_DIR", handoff.path().string()};
    test::FakeServices fake;
};

TEST_F(ChangeCommsetDlgTest, OpensWithComOneAndHandsTheRecordBack) {
    auto dlg = open();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("通信設定"));
    auto* tabs = control<QTabBar>(*dlg, 1084);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("COM1(RS232C)"));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(box(*dlg, 1071)->text(), QStringLiteral("9094"));
    EXPECT_EQ(box(*dlg, 1070)->text(), QStringLiteral("1000"));
    EXPECT_EQ(box(*dlg, 1072)->text(), QStringLiteral("60"));
    EXPECT_EQ(list(*dlg, 1063)->currentText(), QStringLiteral("9600 bps"));
    EXPECT_EQ(list(*dlg, 1066)->currentIndex(), 1); // odd parity
    EXPECT_EQ(list(*dlg, 1067)->currentIndex(), 1); // 2 stop bits
    EXPECT_EQ(list(*dlg, 1065)->currentText(), QStringLiteral("8bit"));
    EXPECT_EQ(list(*dlg, 1037)->currentIndex(), 0);
    EXPECT_TRUE(list(*dlg, 1064)->isHidden());
    EXPECT_TRUE(box(*dlg, 1076)->isHidden());
    auto* hint = control<ColorStatic>(*dlg, 1140);
    // The Modbus hint is red even while its text is empty on a TCP port.
    EXPECT_EQ(hint->textColor(), QColor(255, 0, 0));

    // OK with nothing edited must hand back exactly the record it got, fields never shown
    // included, and show no message.
    pressOk(*dlg);
    ASSERT_TRUE(accepted(*dlg));
    EXPECT_EQ(dlg->settings(), readRecord());
    EXPECT_TRUE(fake.messages.shown.empty());
}

// Timeouts above 60000 carry seconds: 60100 appears as 160 s with the seconds box ticked. The
// stored value is 60000 plus the seconds over 60, so 160 gives 60100.
TEST_F(ChangeCommsetDlgTest, SixtyOneHundredRoundTrip) {
    CommSettings s = readRecord();
    s.receiveTimeout = 60100;
    auto dlg = open(s);
    EXPECT_EQ(box(*dlg, 1070)->text(), QStringLiteral("160"));
    EXPECT_TRUE(control<QCheckBox>(*dlg, 1093)->isChecked());
    EXPECT_EQ(labelText(*dlg, 1094), QStringLiteral("(61-300sec)"));
    EXPECT_EQ(labelText(*dlg, 1095), QStringLiteral("s"));
    pressOk(*dlg);
    ASSERT_TRUE(accepted(*dlg));
    EXPECT_EQ(dlg->settings().receiveTimeout, 60100);
}

// Ticking the box switches both the range label and the unit label. Here 300 s is stored as 60000
// + (300 - 60) = 60240.
TEST_F(ChangeCommsetDlgTest, TimeoutLabelsFollowTheBox) {
    auto dlg = open();
    auto* seconds = control<QCheckBox>(*dlg, 1093);
    EXPECT_EQ(labelText(*dlg, 1094), QStringLiteral("(10-60000ms)"));
    EXPECT_EQ(labelText(*dlg, 1095), QStringLiteral("ms"));
    seconds->click();
    EXPECT_EQ(labelText(*dlg, 1094), QStringLiteral("(61-300sec)"));
    EXPECT_EQ(labelText(*dlg, 1095), QStringLiteral("s"));
    box(*dlg, 1070)->setText(QStringLiteral("300"));
    pressOk(*dlg);
    ASSERT_TRUE(accepted(*dlg));
    EXPECT_EQ(dlg->settings().receiveTimeout, 60240);
}

// setCurrentIndex alone triggers the rules here, unlike the cassette lists, which need activated
// emitted.
TEST_F(ChangeCommsetDlgTest, ModbusAsciiForcesCrLfAndTcpFreesTheEndCode) {
    auto dlg = open();
    auto* protocol = list(*dlg, 1062);
    auto* endCode = list(*dlg, 1069);
    auto* rtu = control<QRadioButton>(*dlg, 1138);
    auto* ascii = control<QRadioButton>(*dlg, 1139);
    EXPECT_FALSE(rtu->isEnabled());
    EXPECT_TRUE(endCode->isEnabled());
    EXPECT_TRUE(labelText(*dlg, 1140).isEmpty());

    // On Modbus the RTU/ASCII choice decides the end code and locks it: RTU gives none, ASCII
    // gives CR+LF. The port-502 hint appears as well.
    protocol->setCurrentIndex(kProtocolModbus);
    EXPECT_TRUE(rtu->isChecked()); // the port's flag: RTU
    EXPECT_EQ(endCode->currentIndex(), kEndCodeNone);
    EXPECT_FALSE(endCode->isEnabled());
    EXPECT_EQ(labelText(*dlg, 1140), QStringLiteral("※　Modbus/TCP推奨ポート：502"));
    ascii->click();
    EXPECT_EQ(endCode->currentIndex(), kEndCodeCrLf);
    EXPECT_FALSE(endCode->isEnabled());
    rtu->click();
    EXPECT_EQ(endCode->currentIndex(), kEndCodeNone);
    ascii->click();

    // Back on TCP the end code is free again and the radio buttons are disabled, but the ASCII
    // choice and the forced CR+LF stay as they were.
    protocol->setCurrentIndex(kProtocolTcp);
    EXPECT_TRUE(endCode->isEnabled());
    EXPECT_FALSE(ascii->isEnabled());
    EXPECT_TRUE(ascii->isChecked()); // the flag stays chosen
    EXPECT_TRUE(labelText(*dlg, 1140).isEmpty());
    EXPECT_EQ(endCode->currentIndex(), kEndCodeCrLf);

    // Modbus with ASCII chosen writes flags 0x81, with the end code still CR+LF.
    protocol->setCurrentIndex(kProtocolModbus);
    pressOk(*dlg);
    ASSERT_TRUE(accepted(*dlg));
    EXPECT_EQ(dlg->settings().protocolFlags, 0x81);
    EXPECT_EQ(dlg->settings().endCode, kEndCodeCrLf);
}

// The rule is applied to each port's record when the dialog opens, not only on a later change. So
// COM2's stored CR is replaced by CR+LF in what OK hands back, while COM1's TCP end code is kept.
TEST_F(ChangeCommsetDlgTest, ProtocolRuleAtOpeningAndOnEachTab) {
    CommSettings s = readRecord();
    s.protocolFlags = 0x80; // TCP with the ASCII flag: the end code is the operator's
    s.endCode = kEndCodeCr;
    s.protocolFlags2 = 0x81; // Modbus ASCII: CR+LF, whatever the record says
    s.endCode2 = kEndCodeCr;
    auto dlg = open(s);
    EXPECT_EQ(list(*dlg, 1069)->currentIndex(), kEndCodeCr);
    EXPECT_TRUE(list(*dlg, 1069)->isEnabled());
    EXPECT_TRUE(control<QRadioButton>(*dlg, 1139)->isChecked());
    showTab(*dlg, kCom2);
    EXPECT_EQ(list(*dlg, 1062)->currentIndex(), kProtocolModbus);
    EXPECT_EQ(list(*dlg, 1069)->currentIndex(), kEndCodeCrLf);
    EXPECT_FALSE(list(*dlg, 1069)->isEnabled());
    EXPECT_FALSE(labelText(*dlg, 1140).isEmpty());
    showTab(*dlg, kCom1);
    EXPECT_TRUE(labelText(*dlg, 1140).isEmpty());
    pressOk(*dlg);
    ASSERT_TRUE(accepted(*dlg));
    EXPECT_EQ(dlg->settings().protocolFlags, 0x80);
    EXPECT_EQ(dlg->settings().endCode, kEndCodeCr);
    EXPECT_EQ(dlg->settings().protocolFlags2, 0x81);
    EXPECT_EQ(dlg->settings().endCode2, kEndCodeCrLf);
}

// The wait box is enabled only while the end code is none.
TEST_F(ChangeCommsetDlgTest, NoTerminatorTimeOnlyWithoutEndCode) {
    auto dlg = open();
    auto* endWait = box(*dlg, 1076);
    EXPECT_FALSE(endWait->isEnabled());
    list(*dlg, 1069)->setCurrentIndex(kEndCodeNone);
    EXPECT_TRUE(endWait->isEnabled());
    list(*dlg, 1069)->setCurrentIndex(kEndCodeCrLf);
    EXPECT_FALSE(endWait->isEnabled());
}

// The version is compared major first: 0.15 stays locked despite its high minor, 2.0 is unlocked.
// The lock applies on both tabs.
TEST_F(ChangeCommsetDlgTest, ProtocolNeedsVersionOnePointThree) {
    const struct {
        std::array<std::uint8_t, 2> version;
        bool enabled;
    } cases[] = {{{1, 2}, false}, {{1, 3}, true}, {{0, 15}, false}, {{2, 0}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.version[0]) << "." << int(c.version[1]));
        auto dlg = open(readRecord(), converterUnit(c.version));
        EXPECT_EQ(list(*dlg, 1062)->isEnabled(), c.enabled);
        showTab(*dlg, kCom2);
        EXPECT_EQ(list(*dlg, 1062)->isEnabled(), c.enabled);
    }
}

// SoftCtrl is read from settings when the dialog is built, so it is written before open(). A value
// of 1 locks only the baud and framing lists; the end code and timeout stay editable.
TEST_F(ChangeCommsetDlgTest, SoftCtrlLocksTheSerialLists) {
    for (int soft : {0, 1}) {
        SCOPED_TRACE(soft);
        keys::SoftCtrl.write(fake.settings, soft);
        auto dlg = open();
        for (int id : {1063, 1065, 1066, 1067})
            EXPECT_EQ(list(*dlg, id)->isEnabled(), soft == 0) << id;
        EXPECT_TRUE(list(*dlg, 1069)->isEnabled());
        EXPECT_TRUE(box(*dlg, 1070)->isEnabled());
    }
}

// Switching tabs stores the shown port's fields as typed, even text that is not a number, and
// reloads the other port. Validation happens only on OK, over both ports.
TEST_F(ChangeCommsetDlgTest, ComTwoEditsSurviveTabSwitches) {
    auto dlg = open();
    showTab(*dlg, kCom2);
    EXPECT_EQ(dlg->shownPort(), kCom2);
    EXPECT_EQ(box(*dlg, 1071)->text(), QStringLiteral("9095"));
    EXPECT_EQ(box(*dlg, 1070)->text(), QStringLiteral("2000"));
    EXPECT_EQ(list(*dlg, 1063)->currentText(), QStringLiteral("19200 bps"));
    box(*dlg, 1071)->setText(QStringLiteral("9100"));
    control<QCheckBox>(*dlg, 1093)->click();
    box(*dlg, 1070)->setText(QStringLiteral("200"));
    box(*dlg, 1072)->setText(QStringLiteral("15 x")); // kept as typed until OK
    list(*dlg, 1066)->setCurrentIndex(2);
    list(*dlg, 1067)->setCurrentIndex(1);
    // List index 6 stores baud code 0, so list positions and baud codes are not the same numbers.
    list(*dlg, 1063)->setCurrentIndex(6);
    list(*dlg, 1062)->setCurrentIndex(kProtocolModbus);
    control<QRadioButton>(*dlg, 1139)->click();

    showTab(*dlg, kCom1);
    EXPECT_EQ(box(*dlg, 1071)->text(), QStringLiteral("9094"));
    EXPECT_FALSE(control<QCheckBox>(*dlg, 1093)->isChecked());
    EXPECT_EQ(list(*dlg, 1062)->currentIndex(), kProtocolTcp);
    box(*dlg, 1071)->setText(QStringLiteral("9200"));

    showTab(*dlg, kCom2);
    EXPECT_EQ(box(*dlg, 1071)->text(), QStringLiteral("9100"));
    EXPECT_EQ(box(*dlg, 1072)->text(), QStringLiteral("15 x"));
    EXPECT_TRUE(control<QCheckBox>(*dlg, 1093)->isChecked());
    EXPECT_TRUE(control<QRadioButton>(*dlg, 1139)->isChecked());
    box(*dlg, 1072)->setText(QStringLiteral("15"));
    showTab(*dlg, kCom1);

    // OK pressed with COM1 shown still collects the COM2 edits stored at the last tab switch.
    pressOk(*dlg);
    ASSERT_TRUE(accepted(*dlg));
    CommSettings expected = readRecord();
    expected.serverPort = 9200;
    expected.serverPort2 = 9100;
    // 200 s gives 60000 + 140.
    expected.receiveTimeout2 = 60140;
    expected.serverIdleTime2 = 15;
    expected.serialFormat2 = 8 + 4 + 1;
    expected.baudCode2 = 0;
    expected.protocolFlags2 = 0x81;
    expected.endCode2 = kEndCodeCrLf;
    EXPECT_EQ(dlg->settings(), expected);
}

// A refusal keeps the dialog open with the input as typed, shows the port it names and focuses
// the field.
TEST_F(ChangeCommsetDlgTest, RefusalsInOrder) {
    // Each case names the expected message number, the tab and box shown afterwards, and the text
    // left in that box.
    struct Case {
        const char* name;
        std::function<void(ChangeCommsetDlg&)> edit;
        int message;
        int port; // tab shown after the refusal
        int focus;
        const char* shown; // the focused box's text, as typed
    };
    // The last cases fix the check order: COM1's fields are checked before COM2's, and a COM2
    // refusal switches the tab even when OK was pressed on COM1. Two ports on 502 are refused on
    // COM2.
    const Case cases[] = {
        {"COM1 5 ms", [](ChangeCommsetDlg& d) { box(d, 1070)->setText(QStringLiteral("5")); }, 61224, kCom1, 1070, "5"},
        {"COM1 5 s",
         [](ChangeCommsetDlg& d) {
             control<QCheckBox>(d, 1093)->click();
             box(d, 1070)->setText(QStringLiteral("5"));
         },
         61235, kCom1, 1070, "5"},
        {"port not a number", [](ChangeCommsetDlg& d) { box(d, 1071)->setText(QStringLiteral("80a")); }, 61719, kCom1,
         1071, "80a"},
        {"both ports 502",
         [](ChangeCommsetDlg& d) {
             box(d, 1071)->setText(QStringLiteral("502"));
             showTab(d, kCom2);
             box(d, 1071)->setText(QStringLiteral("502"));
         },
         61229, kCom2, 1071, "502"},
        {"COM2 idle time shown from COM1",
         [](ChangeCommsetDlg& d) {
             showTab(d, kCom2);
             box(d, 1072)->setText(QStringLiteral("1801"));
             showTab(d, kCom1);
         },
         61228, kCom2, 1072, "1801"},
        {"COM1 port before COM2's",
         [](ChangeCommsetDlg& d) {
             showTab(d, kCom2);
             box(d, 1071)->setText(QStringLiteral("0"));
             showTab(d, kCom1);
             box(d, 1071)->setText(QStringLiteral("40000"));
             showTab(d, kCom2);
         },
         61223, kCom1, 1071, "40000"},
    };
    // Each case gets a fresh dialog and a cleared message list, so exactly one warning is expected
    // per case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.messages.shown.clear();
        auto dlg = open();
        // Shown before editing, so the focus the refusal moves can be compared with focusWidget().
        dlg->show();
        c.edit(*dlg);
        pressOk(*dlg);
        EXPECT_FALSE(accepted(*dlg));
        EXPECT_EQ(fake.messages.numbers(), std::vector<int>{c.message});
        EXPECT_EQ(fake.messages.shown.at(0).icon, MsgIcon::Warning);
        EXPECT_EQ(dlg->shownPort(), c.port);
        EXPECT_EQ(control<QTabBar>(*dlg, 1084)->currentIndex(), c.port);
        EXPECT_EQ(dlg->focusWidget(), box(*dlg, c.focus));
        EXPECT_EQ(box(*dlg, c.focus)->text(), QString::fromUtf8(c.shown));
        // A refusal leaves the handed-back record untouched.
        EXPECT_EQ(dlg->settings(), readRecord());
    }
}

// The store value 7 differs from the record's 12 to prove the dialog takes the record's count, not
// the store's. Without the service file the box and its labels stay hidden, yet the count is still
// handed back.
TEST_F(ChangeCommsetDlgTest, DelayLoopBoxIsAServiceSettingButAlwaysWritten) {
    // Another converter answered the read last: the store holds its count, the record this unit's.
    keys::DireyCnt.write(fake.settings, 7);
    {
        auto dlg = open();
        for (int id : {1073, 1074, 1075})
            EXPECT_TRUE(dlg->findChild<QWidget*>(QStringLiteral("c%1").arg(id))->isHidden()) << id;
        pressOk(*dlg);
        ASSERT_TRUE(accepted(*dlg));
        EXPECT_EQ(dlg->settings().delayLoopCount, 12);
    }

    // Creating the service file, with any contents, is what makes the delay-loop box appear.
    const std::filesystem::path file = converterServiceFile();
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "";
    auto dlg = open();
    dlg->show();
    auto* delay = box(*dlg, 1073);
    EXPECT_FALSE(delay->isHidden());
    EXPECT_EQ(delay->text(), QStringLiteral("12"));
    EXPECT_EQ(labelText(*dlg, 1074), QStringLiteral("ﾃﾞｨﾚｲﾙｰﾌﾟ回数:"));
    // A non-number is refused with 61712 and a number outside 0 to 255 with 61714. Both keep focus
    // in the box.
    delay->setText(QStringLiteral("x"));
    pressOk(*dlg);
    EXPECT_FALSE(accepted(*dlg));
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{61712});
    EXPECT_EQ(dlg->focusWidget(), delay);
    // One byte in the frame: a count it cannot carry is refused with the bounds.
    fake.messages.shown.clear();
    delay->setText(QStringLiteral("256"));
    pressOk(*dlg);
    EXPECT_FALSE(accepted(*dlg));
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{61714});
    EXPECT_EQ(fake.messages.shown.at(0).text, "0 から 255 までの整数を入力してください。");
    EXPECT_EQ(dlg->focusWidget(), delay);
    delay->setText(QStringLiteral("34"));
    pressOk(*dlg);
    ASSERT_TRUE(accepted(*dlg));
    EXPECT_EQ(dlg->settings().delayLoopCount, 34);
}

// Cancel and the close box must both reject, discard the edits on both tabs and show no message.
TEST_F(ChangeCommsetDlgTest, CancelAndCloseBoxHandBackTheRecordAsRead) {
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        auto dlg = open();
        dlg->show();
        box(*dlg, 1071)->setText(QStringLiteral("9300"));
        showTab(*dlg, kCom2);
        box(*dlg, 1071)->setText(QStringLiteral("9400"));
        if (closeBox)
            dlg->close();
        else
            control<QPushButton>(*dlg, 2)->click();
        EXPECT_EQ(dlg->result(), QDialog::Rejected);
        EXPECT_EQ(dlg->settings(), readRecord());
        EXPECT_TRUE(fake.messages.shown.empty());
    }
}

// Protocol flags of 1 select Modbus, so the hint label has text to compare. The refusal text is
// prefixed with the port it concerns.
TEST_F(ChangeCommsetDlgTest, EnglishTexts) {
    StringTable english;
    ASSERT_TRUE(english.loadFile(std::string(ORVEX_LANG_DIR) + "/orvexlangen.lng"));
    const Services services = fake.withTexts(english);
    CommSettings s = readRecord();
    s.protocolFlags = 1;
    ChangeCommsetDlg dlg(s, converterUnit(), services, nullptr);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Communication Settings"));
    EXPECT_EQ(labelText(dlg, 1140), QStringLiteral("* Recommended Modbus/TCP port: 502"));
    EXPECT_EQ(list(dlg, 1066)->itemText(0), QStringLiteral("None"));
    box(dlg, 1070)->setText(QStringLiteral("5"));
    control<QPushButton>(dlg, 1)->click();
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].text, "[COM1] COM receive timeout: enter an integer from 10 to 60000.");
}

// Command 32795 on a converter with the real dialog: the read, the operator's edits, the write.
TEST_F(ChangeCommsetDlgTest, CommandWritesWhatTheDialogConfirmed) {
    // The unit is version 1.2 and SoftCtrl is 1, so both locks are active. COM2's timeout of 60100
    // checks that a seconds value survives the read, the dialog and the write.
    ASSERT_TRUE(commsetDialogsExist(kCommsetConverter));
    const UnitRecord unit = converterUnit({1, 2});
    CommSettings holds = readRecord();
    holds.macAddress = unit.macAddress;
    holds.receiveTimeout2 = 60100;
    keys::SoftCtrl.write(fake.settings, 1);
    RunState state;
    state.currentDestination = 0x7F000007;
    // The first scripted reply answers the read with the record encoded for this unit. The later
    // one answers the write, which lets the command report message 10124.
    fake.links.script({{0, encodeSettingsReply(kCommsetConverter, holds, 0xD0)}});
    fake.links.scriptLater({{0, {0x88, 0xD1, 0x00}}});

    QtCommsetDialogs dialogs(fake.services, nullptr);
    int runs = 0;
    // The runner takes the place of running the dialog modally and returns whether it was
    // accepted, so the command goes on to write only after OK.
    dialogs.setRunner([&](QDialog& d) {
        ++runs;
        auto& dlg = dynamic_cast<ChangeCommsetDlg&>(d);
        // Reset to -1 for the same reason as in open().
        dlg.setResult(-1);
        EXPECT_FALSE(list(dlg, 1062)->isEnabled()); // version 1.2
        EXPECT_FALSE(list(dlg, 1063)->isEnabled()); // "SoftCtrl" 1
        showTab(dlg, kCom2);
        EXPECT_EQ(box(dlg, 1070)->text(), QStringLiteral("160"));
        box(dlg, 1071)->setText(QStringLiteral("9101"));
        pressOk(dlg);
        return accepted(dlg);
    });
    EXPECT_TRUE(runCommSettings(fake.services, state, &unit, dialogs).succeeded());
    EXPECT_EQ(runs, 1);
    // Exactly two frames go out: the 'P' read, then the 'Q' write.
    ASSERT_EQ(fake.links.log.sent.size(), 2u);
    EXPECT_EQ(fake.links.log.sent[0].bytes, (test::Bytes{0x88, 'P', 0x00}));
    const auto parsed = parseSettingsFrame(kCommsetConverter, fake.links.log.sent[1].bytes, CommSettings{});
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->letter, 'Q');
    EXPECT_EQ(parsed->settings.serverPort2, 9101);
    EXPECT_EQ(parsed->settings.receiveTimeout2, 60100);
    EXPECT_EQ(parsed->settings.serverPort, 9094);
    // The delay-loop count from the read is written back even though the box was hidden.
    EXPECT_EQ(parsed->settings.delayLoopCount, 12);
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{10124});
}

} // namespace
} // namespace orvex
