// Dialog 187 (PX8N-NU) offscreen: opening on TCP and VORLINKS, the unbound demand-notification
// group, refusals on the named control, the round trip, cancel.
#include "gui/commset/AmpoCommSetUdpDlg.h"
#include "FakeServices.h"
#include "MeterDialogTestKit.h"
#include "gui/widgets/Ipv4Edit.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace orvex {
namespace {

using namespace metertest;

// The record the dialog opens on. Bit 7 of connectionFlags is expected to show as entry 1 of box
// 1037, and local port 0 as the text "0".
CommSettings ampoRecord() {
    CommSettings s;
    s.modelCode = 'U';
    s.protocolFlags = 0x81; // the unit reports Modbus TCP over UDP
    s.connectionFlags = 0x80;
    s.serverPort = 9094;
    s.serverIdleTime = 60;
    s.peerAddress = ip(192, 168, 1, 10);
    s.peerPort = 1025;
    s.localPort = 0;
    s.dialogDone = 1;
    return s;
}

class AmpoCommSetUdpDlgTest : public testing::Test {
protected:
    // Model code 'U' selects this dialog's unit. With the fake services, messages are collected in
    // fake.messages instead of being shown. The dialog is shown so that visibility and focus can
    // be checked.
    std::unique_ptr<AmpoCommSetUdpDlg> open(const CommSettings& s) {
        UnitRecord unit;
        unit.modelCode = 'U';
        auto dlg = std::make_unique<AmpoCommSetUdpDlg>(s, unit, fake.services);
        dlg->show();
        return dlg;
    }
    test::FakeServices fake;
};

TEST_F(AmpoCommSetUdpDlgTest, OpensOnTcpAndVorlinksWithTheRecordsPorts) {
    auto d = open(ampoRecord());
    const StringTable& t = fake.services.texts;
    EXPECT_EQ(d->windowTitle().toStdString(), t.text("D187.caption"));
    // The protocol box opens on entry 0 even though protocolFlags reads 0x81.
    EXPECT_EQ(control<QComboBox>(*d, 1101)->currentIndex(), 0);
    auto* commMode = control<QComboBox>(*d, 1097);
    EXPECT_EQ(commMode->currentIndex(), 0);
    EXPECT_EQ(commMode->itemText(0).toStdString(), t.text(12007));
    EXPECT_EQ(commMode->itemText(1).toStdString(), t.text(12008));
    EXPECT_EQ(control<QComboBox>(*d, 1098)->currentIndex(), 0);
    // Box 1098 holds a single entry, so the client record below (connectionFlags 0x01) matches
    // nothing and shows index -1.
    EXPECT_EQ(control<QComboBox>(*d, 1098)->count(), 1);
    EXPECT_EQ(control<QComboBox>(*d, 1037)->currentIndex(), 1); // bit 7: broadcast
    EXPECT_EQ(control<QLineEdit>(*d, 1107)->text(), QStringLiteral("9094"));
    EXPECT_EQ(control<Ipv4Edit>(*d, 1106)->address(), ip(192, 168, 1, 10));
    EXPECT_EQ(control<QLineEdit>(*d, 1105)->text(), QStringLiteral("1025"));
    EXPECT_EQ(control<QLineEdit>(*d, 1104)->text(), QStringLiteral("0"));
    // The idle time is not edited here.
    EXPECT_FALSE(control<QLineEdit>(*d, 1041)->isEnabled());
    // The demand notification: enabled, first entries, boxes bound to nothing.
    EXPECT_TRUE(control<QRadioButton>(*d, 1146)->isChecked());
    EXPECT_EQ(control<QComboBox>(*d, 1100)->count(), 6);
    EXPECT_EQ(control<QComboBox>(*d, 1100)->currentIndex(), 0);
    EXPECT_EQ(control<QComboBox>(*d, 1099)->count(), 3);
    EXPECT_EQ(control<QComboBox>(*d, 1099)->currentIndex(), 0);
    EXPECT_EQ(control<QLabel>(*d, 1148)->text(), QStringLiteral("DT"));
    for (int id : {1108, 1111, 1109})
        EXPECT_TRUE(control<QLineEdit>(*d, id)->text().isEmpty()) << id;

    CommSettings client = ampoRecord();
    client.connectionFlags = 0x01;
    auto c = open(client);
    // The same 0x01 clears bit 7, which moves box 1037 back to entry 0.
    EXPECT_EQ(control<QComboBox>(*c, 1098)->currentIndex(), -1); // no client entry
    EXPECT_EQ(control<QComboBox>(*c, 1037)->currentIndex(), 0);
}

TEST_F(AmpoCommSetUdpDlgTest, UpdateWritesTcpUnlessUdpIsPickedAgain) {
    // Opened on TCP and VORLINKS: the unit's UDP and Modbus are not written back; destination
    // 0.0.0.0 and listening port 80 pass.
    CommSettings read = ampoRecord();
    read.peerAddress = 0;
    read.serverPort = 80;
    auto d = open(read);
    // The demand notification's controls change nothing of the record.
    control<QRadioButton>(*d, 1147)->click();
    control<QComboBox>(*d, 1100)->setCurrentIndex(3);
    typeInto(control<QLineEdit>(*d, 1108), QStringLiteral("500"));
    typeInto(control<QLineEdit>(*d, 1111), QStringLiteral("abc"));
    pressUpdate(*d);
    ASSERT_EQ(d->result(), QDialog::Accepted);
    EXPECT_TRUE(fake.messages.shown.empty());
    CommSettings expected = read;
    // The protocol and connection flags were left as shown, so both are written as 0 instead of
    // the 0x81 and 0x80 that were read.
    expected.protocolFlags = 0;
    expected.connectionFlags = 0;
    EXPECT_EQ(d->settings(), expected);

    auto u = open(ampoRecord());
    control<QComboBox>(*u, 1101)->setCurrentIndex(1);
    control<QComboBox>(*u, 1097)->setCurrentIndex(1);
    control<Ipv4Edit>(*u, 1106)->setAddress(ip(10, 1, 2, 3));
    typeInto(control<QLineEdit>(*u, 1107), QStringLiteral("65535"));
    typeInto(control<QLineEdit>(*u, 1105), QStringLiteral("32767"));
    typeInto(control<QLineEdit>(*u, 1104), QStringLiteral("1025"));
    pressUpdate(*u);
    ASSERT_EQ(u->result(), QDialog::Accepted);
    expected = ampoRecord();
    // Picking entry 1 in boxes 1101 and 1097 writes 129 (0x81) again, while connectionFlags still
    // becomes 0.
    expected.protocolFlags = 129;
    expected.connectionFlags = 0;
    expected.peerAddress = ip(10, 1, 2, 3);
    expected.serverPort = 65535;
    expected.peerPort = 32767;
    expected.localPort = 1025;
    EXPECT_EQ(u->settings(), expected);
}

TEST_F(AmpoCommSetUdpDlgTest, RefusalsKeepTheDialogOpenOnTheNamedControl) {
    struct Case {
        int box;
        const char* text;
        int message;
    };
    // 70000 is above 65535 and "x" is not a number, and both give 61719. Peer port 1024 is refused
    // (1025 passes), local port 32768 is refused (32767 passes on the peer box), and local port
    // 9090 has its own message.
    const Case cases[] = {
        {1107, "70000", 61719}, {1105, "x", 61719},    {1105, "1024", 61274},
        {1104, "32768", 61215}, {1104, "9090", 61271},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        fake.messages.shown.clear();
        auto d = open(ampoRecord());
        auto* box = control<QLineEdit>(*d, c.box);
        typeInto(box, QString::fromLatin1(c.text));
        pressUpdate(*d);
        EXPECT_EQ(fake.messages.numbers(), std::vector<int>{c.message});
        EXPECT_NE(d->result(), QDialog::Accepted);
        EXPECT_TRUE(d->isVisible());
        // After a refusal, focus is placed on the control that was refused.
        EXPECT_EQ(d->focusWidget(), box);
    }
    fake.messages.shown.clear();
    auto d = open(ampoRecord());
    control<Ipv4Edit>(*d, 1106)->setAddress(ip(192, 168, 1, 255));
    pressUpdate(*d);
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{61220});
    // An address ending in 255 is refused, and focus goes to the address's first field.
    EXPECT_EQ(d->focusWidget(), control<Ipv4Edit>(*d, 1106)->field(0));
}

TEST_F(AmpoCommSetUdpDlgTest, CancelHandsBackTheRecordAsRead) {
    auto d = open(ampoRecord());
    control<QComboBox>(*d, 1101)->setCurrentIndex(1);
    typeInto(control<QLineEdit>(*d, 1107), QStringLiteral("1234"));
    pressCancel(*d);
    EXPECT_EQ(d->result(), QDialog::Rejected);
    // Cancel discards the edits: the record handed back equals the one that was read.
    EXPECT_EQ(d->settings(), ampoRecord());
}

} // namespace
} // namespace orvex
