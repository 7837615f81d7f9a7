// Dialog 175 (JD-K4) offscreen: opening from a record, the iQSS mode rule, the register prefix,
// refusals that keep the dialog open on the named control, the round trip, cancel and close box.
#include "gui/commset/JDK4CommSetUdpDlg.h"
#include "FakeServices.h"
#include "MeterDialogTestKit.h"
#include "core/commset/CommSettingsFrames.h"
#include "core/commset/CommsetFamilies.h"
#include "gui/widgets/Ipv4Edit.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace orvex {
namespace {

using namespace metertest;

// Record for model 'T' with a distinct value in each field, so every control can be traced back to
// its source. protocolCode 0 selects index 1 of list 1099, while index 0 stands for code 2 (see
// the iQSS test). operatingMode 0 is standard mode, and continuousOutput 0 checks radio 1147.
CommSettings jdk4Record() {
    CommSettings s;
    s.modelCode = 'T';
    s.macAddress = {0x00, 0xC0, 0x8F, 0x01, 0x02, 0x03};
    s.ipAddress = ip(192, 168, 1, 40);
    s.protocolFlags = 0x12;
    s.connectionFlags = 0x34;
    s.serverPort = 5000;
    s.peerAddress = ip(192, 168, 1, 10);
    s.peerPort = 6000;
    s.localPort = 0;
    s.stationNumber = 3;
    s.responseTimeout = 700;
    s.outputInterval = 2000;
    s.outputRegister = 1234;
    s.outputContent = 4;
    s.protocolCode = 0; // VORLINKS
    s.precision = 1;
    s.continuousOutput = 0;
    s.operatingMode = 0;
    // No control shows this field, but the tests compare whole records, so it must survive the
    // dialog unchanged.
    s.spareLong = 0xBEEF;
    return s;
}

class JDK4CommSetUdpDlgTest : public testing::Test {
protected:
    // Shows the dialog so that the visibility, focus and enabled-state checks run on a live
    // window; the caller owns it.
    std::unique_ptr<JDK4CommSetUdpDlg> open(const CommSettings& s) {
        UnitRecord unit;
        unit.modelCode = 'T';
        auto dlg = std::make_unique<JDK4CommSetUdpDlg>(s, unit, fake.services);
        dlg->show();
        return dlg;
    }
    // Label 1148 shows the register prefix, which follows the protocol list: "DT" for index 1, "D"
    // for index 0, and empty when nothing is selected.
    QString prefix(const QDialog& d) { return control<QLabel>(d, 1148)->text(); }
    test::FakeServices fake;
};

TEST_F(JDK4CommSetUdpDlgTest, OpensWithTheRecordsValues) {
    auto d = open(jdk4Record());
    const StringTable& t = fake.services.texts;
    EXPECT_EQ(d->windowTitle().toStdString(), t.text("D175.caption"));
    // operatingMode 0 selects entry 0 of mode list 1101.
    EXPECT_EQ(control<QComboBox>(*d, 1101)->currentIndex(), 0);
    auto* command = control<QComboBox>(*d, 1097);
    EXPECT_EQ(command->count(), 1);
    EXPECT_EQ(command->currentText().toStdString(), t.text(12006));
    EXPECT_EQ(control<QLineEdit>(*d, 1107)->text(), QStringLiteral("5000"));
    EXPECT_EQ(control<QComboBox>(*d, 1099)->currentIndex(), 1); // VORLINKS
    EXPECT_EQ(prefix(*d), QStringLiteral("DT"));
    EXPECT_EQ(control<QLineEdit>(*d, 1152)->text(), QStringLiteral("3"));
    EXPECT_EQ(control<QLineEdit>(*d, 1109)->text(), QStringLiteral("700"));
    EXPECT_EQ(control<Ipv4Edit>(*d, 1106)->address(), ip(192, 168, 1, 10));
    EXPECT_EQ(control<QLineEdit>(*d, 1105)->text(), QStringLiteral("6000"));
    EXPECT_EQ(control<QLineEdit>(*d, 1104)->text(), QStringLiteral("0"));
    auto* content = control<QComboBox>(*d, 1100);
    EXPECT_EQ(content->count(), 8);
    // outputContent 4 maps straight to index 4 of the eight entries.
    EXPECT_EQ(content->currentIndex(), 4);
    EXPECT_EQ(content->itemText(7).toStdString(), t.text("D175.1100.7"));
    // precision 1 checks 1150; clicking 1149 yields precision 0 (see the update test).
    EXPECT_FALSE(control<QRadioButton>(*d, 1149)->isChecked());
    EXPECT_TRUE(control<QRadioButton>(*d, 1150)->isChecked());
    EXPECT_EQ(control<QLineEdit>(*d, 1151)->text(), QStringLiteral("1234"));
    EXPECT_EQ(control<QLineEdit>(*d, 1110)->text(), QStringLiteral("2000"));
    // continuousOutput 0 checks 1147; radio 1146 stands for 1.
    EXPECT_FALSE(control<QRadioButton>(*d, 1146)->isChecked());
    EXPECT_TRUE(control<QRadioButton>(*d, 1147)->isChecked());
    // Standard mode: everything usable.
    for (int id : {1097, 1099, 1107, 1147})
        EXPECT_TRUE(control<QWidget>(*d, id)->isEnabled()) << id;
}

TEST_F(JDK4CommSetUdpDlgTest, IqssModeForcesContinuousOutputAndTheMcProtocol) {
    CommSettings s = jdk4Record();
    s.operatingMode = 1; // iQSS, though the unit reported VORLINKS and "off"
    auto d = open(s);
    auto* protocol = control<QComboBox>(*d, 1099);
    // iQSS forces index 0 (code 2) even though the record holds code 0, which would show as index
    // 1.
    EXPECT_EQ(protocol->currentIndex(), 0);
    EXPECT_EQ(prefix(*d), QStringLiteral("D"));
    EXPECT_TRUE(control<QRadioButton>(*d, 1146)->isChecked());
    // These four controls are locked in iQSS mode; the rest below stay editable.
    for (int id : {1097, 1099, 1107, 1147})
        EXPECT_FALSE(control<QWidget>(*d, id)->isEnabled()) << id;
    for (int id : {1101, 1146, 1152, 1109, 1106, 1105, 1104, 1100, 1149, 1150, 1151, 1110})
        EXPECT_TRUE(control<QWidget>(*d, id)->isEnabled()) << id;

    // Standard mode unlocks and keeps the values; VORLINKS and "off" chosen there are undone by
    // going back to iQSS.
    auto* mode = control<QComboBox>(*d, 1101);
    mode->setCurrentIndex(0);
    for (int id : {1097, 1099, 1107, 1147})
        EXPECT_TRUE(control<QWidget>(*d, id)->isEnabled()) << id;
    // In standard mode, choose VORLINKS (prefix DT) and then "off" (radio 1147), so the switch
    // back can be seen undoing both.
    protocol->setCurrentIndex(1);
    EXPECT_EQ(prefix(*d), QStringLiteral("DT"));
    control<QRadioButton>(*d, 1147)->click();
    mode->setCurrentIndex(1);
    EXPECT_EQ(protocol->currentIndex(), 0);
    EXPECT_EQ(prefix(*d), QStringLiteral("D"));
    EXPECT_TRUE(control<QRadioButton>(*d, 1146)->isChecked());

    pressUpdate(*d);
    ASSERT_EQ(d->result(), QDialog::Accepted);
    const CommSettings r = d->settings();
    EXPECT_EQ(r.operatingMode, 1);
    // Index 0 of list 1099 is written back as protocol code 2.
    EXPECT_EQ(r.protocolCode, 2);
    EXPECT_EQ(r.continuousOutput, 1);
    // The frame carries them: tail bytes 18 (continuous output) and 20 (protocol) after the
    // identity part (o = 11 + N + M), the seven timed bytes and the channel block.
    const std::vector<std::uint8_t> frame = buildDisplacementFrame(r, fake.clock.local, 0, false);
    // Offset of the tail. If nameLength and accessLength were both 4, this would be 11 + 4 + 4 +
    // 38 = 57, and the frame would be 97 bytes long.
    const std::size_t tail = 11 + r.nameLength + static_cast<std::size_t>(r.accessLength) + 38;
    // The tail is exactly 40 bytes.
    ASSERT_EQ(frame.size(), tail + 40);
    EXPECT_EQ(frame[tail + 18], 1);
    EXPECT_EQ(frame[tail + 20], 2);
}

TEST_F(JDK4CommSetUdpDlgTest, RefusalsKeepTheDialogOpenOnTheNamedControl) {
    struct Case {
        int box;
        const char* text;
        int message;
    };
    // Each case gives a box, the text typed into it and the single message number expected.
    // Register 9001 is refused while 9000 passes in the update test, and both the non-numeric
    // timeout and the empty interval end in 61719.
    const Case cases[] = {
        {1107, "45237", 61285}, {1104, "5000", 61290}, {1152, "0", 61286},
        {1151, "9001", 61289},  {1109, "abc", 61719},  {1110, "", 61719},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // Cleared so that each case checks only its own message.
        fake.messages.shown.clear();
        auto d = open(jdk4Record());
        auto* box = control<QLineEdit>(*d, c.box);
        typeInto(box, QString::fromLatin1(c.text));
        pressUpdate(*d);
        EXPECT_EQ(fake.messages.numbers(), std::vector<int>{c.message});
        EXPECT_TRUE(d->isVisible());
        EXPECT_NE(d->result(), QDialog::Accepted);
        EXPECT_EQ(d->focusWidget(), box);
        // The refused text is left in the box rather than reset to the record's value.
        EXPECT_EQ(box->text(), QString::fromLatin1(c.text)); // the operator's input stays
        // A refused update writes nothing back; settings still equal the record as read.
        EXPECT_EQ(d->settings(), jdk4Record());
    }
    // The destination address: the box's first field takes the focus.
    fake.messages.shown.clear();
    auto d = open(jdk4Record());
    // An address ending in 255 is refused with message 61220.
    control<Ipv4Edit>(*d, 1106)->setAddress(ip(192, 168, 1, 255));
    pressUpdate(*d);
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{61220});
    // The focus goes to the Ipv4Edit's first field, not to the composite widget.
    EXPECT_EQ(d->focusWidget(), control<Ipv4Edit>(*d, 1106)->field(0));
}

TEST_F(JDK4CommSetUdpDlgTest, UpdateHandsBackTheEditedRecord) {
    const CommSettings read = jdk4Record();
    auto d = open(read);
    // Index 0 is stored as protocol code 2 and turns the prefix into "D".
    control<QComboBox>(*d, 1099)->setCurrentIndex(0);
    typeInto(control<QLineEdit>(*d, 1107), QStringLiteral("1024"));
    typeInto(control<QLineEdit>(*d, 1152), QStringLiteral("99"));
    typeInto(control<QLineEdit>(*d, 1109), QStringLiteral("10000"));
    control<Ipv4Edit>(*d, 1106)->setAddress(ip(10, 0, 0, 2));
    typeInto(control<QLineEdit>(*d, 1105), QStringLiteral("502"));
    typeInto(control<QLineEdit>(*d, 1104), QStringLiteral("65534"));
    control<QComboBox>(*d, 1100)->setCurrentIndex(7);
    control<QRadioButton>(*d, 1149)->click();
    typeInto(control<QLineEdit>(*d, 1151), QStringLiteral("9000"));
    typeInto(control<QLineEdit>(*d, 1110), QStringLiteral("15000"));
    control<QRadioButton>(*d, 1146)->click();
    pressUpdate(*d);
    ASSERT_EQ(d->result(), QDialog::Accepted);
    EXPECT_TRUE(fake.messages.shown.empty());

    CommSettings expected = read;
    // These two flag values are set on every accepted update, even an unchanged one (see the next
    // test).
    expected.protocolFlags = 0x84;
    expected.connectionFlags = 0;
    expected.protocolCode = 2;
    expected.serverPort = 1024;
    expected.stationNumber = 99;
    expected.responseTimeout = 10000;
    expected.peerAddress = ip(10, 0, 0, 2);
    expected.peerPort = 502;
    expected.localPort = 65534;
    expected.outputContent = 7;
    // Radio 1149 gives precision 0, and radio 1146 below gives continuousOutput 1.
    expected.precision = 0;
    expected.outputRegister = 9000;
    expected.outputInterval = 15000;
    expected.continuousOutput = 1;
    EXPECT_EQ(d->settings(), expected);
}

TEST_F(JDK4CommSetUdpDlgTest, UnchangedUpdateWritesOnlyTheFixedModeBytes) {
    CommSettings read = jdk4Record();
    // No entry of list 1099 matches code 7, so the list shows index -1 and the prefix stays empty.
    // An unchanged update leaves the code as it was.
    read.protocolCode = 7; // no entry of list 1099: shown as none, kept
    auto d = open(read);
    EXPECT_EQ(control<QComboBox>(*d, 1099)->currentIndex(), -1);
    EXPECT_TRUE(prefix(*d).isEmpty());
    pressUpdate(*d);
    ASSERT_EQ(d->result(), QDialog::Accepted);
    CommSettings expected = read;
    expected.protocolFlags = 0x84;
    expected.connectionFlags = 0;
    EXPECT_EQ(d->settings(), expected);
}

TEST_F(JDK4CommSetUdpDlgTest, CancelAndCloseBoxHandBackTheRecordAsRead) {
    // Run once through the Cancel button and once through the window's close box.
    for (bool closeBox : {false, true}) {
        auto d = open(jdk4Record());
        // An edit that both paths must discard.
        typeInto(control<QLineEdit>(*d, 1107), QStringLiteral("6000"));
        if (closeBox)
            d->close();
        else
            pressCancel(*d);
        EXPECT_EQ(d->result(), QDialog::Rejected);
        // Both paths hand back the record as read, without the typed 6000.
        EXPECT_EQ(d->settings(), jdk4Record());
    }
    // Neither path showed a message, so the edit was not checked.
    EXPECT_TRUE(fake.messages.shown.empty());
}

} // namespace
} // namespace orvex
