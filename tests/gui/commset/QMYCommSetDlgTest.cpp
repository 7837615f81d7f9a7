// The cassettes' TCP form (143) and UDP form (160) offscreen: opening from a record, the enable
// rules, OK refused and accepted, the switch between the forms keeping the edits, Cancel and the
// close box, the option button, first-generation cassettes and units in communication mode 2 or 3.
#include "gui/commset/QMYCommSetDlg.h"
#include "CassetteDialogFixture.h"
#include "gui/commset/CommsetDialogTable.h"
#include "gui/commset/QMYCommOptionDLG.h"
#include "gui/commset/QMYCommSetUdpDlg.h"
#include "gui/widgets/Ipv4Edit.h"

#include <QApplication>
#include <QPushButton>

namespace orvex {
namespace {

using namespace cassette_test;

// Fixture building the TCP form or the UDP form from a record and unitOf(s), and showing it before
// the test reads any state.
class CassetteForms : public ::testing::Test {
protected:
    std::unique_ptr<QMYCommSetDlg> tcp(const CommSettings& s) {
        auto d = std::make_unique<QMYCommSetDlg>(s, unitOf(s), fake.services);
        d->show();
        return d;
    }
    std::unique_ptr<QMYCommSetUdpDlg> udp(const CommSettings& s) {
        auto d = std::make_unique<QMYCommSetUdpDlg>(s, unitOf(s), fake.services);
        d->show();
        return d;
    }
    test::FakeServices fake;
};

TEST_F(CassetteForms, TheDialogTableHasBothForms) {
    const CommSettings s = cassetteRecord();
    for (int id : {143, 160}) {
        // Both form ids are looked up in the dialog table and created through the row's factory.
        // Each must produce the expected class with the same title.
        const CommsetDialogRow* row = commsetDialogRow(id);
        ASSERT_NE(row, nullptr) << id;
        std::unique_ptr<CommsetDialog> d = row->create(s, unitOf(s), fake.services, nullptr);
        EXPECT_STREQ(d->metaObject()->className(), id == 143 ? "orvex::QMYCommSetDlg" : "orvex::QMYCommSetUdpDlg");
        EXPECT_EQ(d->windowTitle(), q("通信設定"));
    }
}

TEST_F(CassetteForms, TcpFormOpensWithTheRecordAndHandsItBackOnOk) {
    // The record's baudCode of 4 is shown as "115200 bps".
    CommSettings s = cassetteRecord('%', 0x00, 0x80); // bit 7: a UDP send method kept by the TCP form
    s.baudCode = 4;                                   // shown as 115200 bps, kept until picked
    auto d = tcp(s);
    EXPECT_EQ(textOf(*d, 1101), q("TCP"));
    EXPECT_EQ(textOf(*d, 1027), q("コンピュータリンク"));
    EXPECT_EQ(textOf(*d, 1029), q("サーバ接続"));
    EXPECT_EQ(textOf(*d, 1037), q("115200 bps"));
    // This record offers two operation modes, while the first-generation record further on offers
    // one.
    EXPECT_EQ(control<QComboBox>(*d, 1029)->count(), 2);
    // These are the box texts the record starts with, read as control id and text pairs.
    const std::pair<int, const char*> boxes[] = {{1028, "9094"}, {1030, "60"}, {1032, "9095"},
                                                 {1041, "0"},    {1033, "30"}, {1042, "5"}};
    for (const auto& [id, text] : boxes)
        EXPECT_EQ(textOf(*d, id), q(text)) << id;
    EXPECT_EQ(control<Ipv4Edit>(*d, 1034)->address(), ip(192, 168, 1, 20));
    EXPECT_EQ(control<QPushButton>(*d, 1)->text(), q("更新"));

    // Untouched, OK hands the record back as it came.
    click(*d, 1);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // Untouched, OK changes only dialogDone, which it sets to 1.
    CommSettings expected = s;
    expected.dialogDone = 1;
    EXPECT_EQ(d->settings(), expected);

    // Every control edited (a disabled box takes no typing: the server's first).
    auto e = tcp(s);
    // The server boxes are typed before the client mode is chosen, because choosing it disables
    // them.
    typeInto(*e, 1028, QStringLiteral("9300"));
    typeInto(*e, 1030, QStringLiteral("1800"));
    choose(*e, 1027, 1);
    choose(*e, 1029, 1);
    // Index 0 of the speed list is stored as baudCode 1.
    choose(*e, 1037, 0);
    typeInto(*e, 1032, QStringLiteral("32767"));
    typeInto(*e, 1041, QStringLiteral("1025"));
    typeInto(*e, 1033, QStringLiteral("0"));
    typeInto(*e, 1042, QStringLiteral("7"));
    control<Ipv4Edit>(*e, 1034)->setAddress(ip(10, 1, 2, 3));
    click(*e, 1);
    // On failure, the count of messages shown is printed.
    ASSERT_EQ(e->result(), QDialog::Accepted) << fake.messages.numbers().size();
    const CommSettings r = e->settings();
    // Choosing general-purpose communication gives protocol flags 0x01. The client choice sets bit
    // 0 of the connection flags while the kept bit 7 stays, giving 0x81.
    EXPECT_EQ(r.protocolFlags, 0x01);
    EXPECT_EQ(r.connectionFlags, 0x81);
    EXPECT_EQ(r.baudCode, 1);
    EXPECT_EQ(r.serverPort, 9300);
    EXPECT_EQ(r.serverIdleTime, 1800);
    // Box 1032 maps to peerPort, 1041 to localPort, 1033 to clientIdleTime and 1042 to
    // retryInterval.
    EXPECT_EQ(r.peerPort, 32767);
    EXPECT_EQ(r.localPort, 1025);
    EXPECT_EQ(r.clientIdleTime, 0);
    EXPECT_EQ(r.retryInterval, 7);
    EXPECT_EQ(r.peerAddress, ip(10, 1, 2, 3));
    EXPECT_EQ(r.dialogDone, 1);
    EXPECT_EQ(r.modelCode, '%');
}

TEST_F(CassetteForms, TcpFormEnablesServerOrClientFieldsByOperationMode) {
    auto d = tcp(cassetteRecord('-', 0x00, 0x00));
    const int serverIds[] = {1028, 1030};
    const int clientIds[] = {1034, 1032, 1033, 1041, 1042};
    // The mode is switched to client and back to server, so the enable state is shown to follow
    // each change in both directions.
    for (bool client : {false, true, false}) {
        SCOPED_TRACE(client);
        choose(*d, 1029, client ? 1 : 0);
        for (int id : serverIds)
            EXPECT_EQ(enabled(*d, id), !client) << id;
        for (int id : clientIds)
            EXPECT_EQ(enabled(*d, id), client) << id;
    }
    // The TCP/UDP switch 1101 and the option button 1025 stay enabled for model '-'.
    EXPECT_TRUE(enabled(*d, 1101));
    EXPECT_TRUE(enabled(*d, 1025));
}

TEST_F(CassetteForms, FirstGenerationCassetteOffersOnlyTheServerInComputerLink) {
    // Firmware {0x01, 0x00} with extendedFormat 0 makes a first-generation cassette.
    CommSettings s = cassetteRecord('%', 0x00, 0x01); // the unit reports client mode
    s.firmwareVersion = {0x01, 0x00};
    s.extendedFormat = 0;
    auto d = tcp(s);
    auto* modes = control<QComboBox>(*d, 1029);
    // The client mode from the record is not offered: the list holds only the server, and it is
    // selected.
    ASSERT_EQ(modes->count(), 1);
    EXPECT_EQ(modes->itemText(0), q("サーバ接続"));
    EXPECT_EQ(modes->currentIndex(), 0);
    // For this cassette both the TCP/UDP switch and the option button are disabled.
    EXPECT_FALSE(enabled(*d, 1101));
    EXPECT_FALSE(enabled(*d, 1025));
    EXPECT_TRUE(enabled(*d, 1028));
    EXPECT_FALSE(enabled(*d, 1032));

    // General-purpose mode offers both; back in computer link only the server again.
    choose(*d, 1027, 1);
    ASSERT_EQ(modes->count(), 2);
    EXPECT_EQ(modes->itemText(1), q("クライアント接続"));
    choose(*d, 1029, 1);
    EXPECT_TRUE(enabled(*d, 1032));
    // Back in computer link, the list drops to the server alone and the server boxes are enabled
    // again.
    choose(*d, 1027, 0);
    EXPECT_EQ(modes->count(), 1);
    EXPECT_TRUE(enabled(*d, 1028));
    EXPECT_FALSE(enabled(*d, 1032));
    click(*d, 1);
    ASSERT_EQ(d->result(), QDialog::Accepted);
    // OK writes server mode, 0x00, in place of the client mode the unit reported.
    EXPECT_EQ(d->settings().protocolFlags, 0x00);
    EXPECT_EQ(d->settings().connectionFlags, 0x00);
}

TEST_F(CassetteForms, OkRefusalShowsTheMessageKeepsTheDialogAndFocusesTheControl) {
    struct Case {
        const char* name;
        int box;          // a box to type into, 0 for the address
        const char* text; // its text
        int message;
        int focus;
        bool focusable; // a disabled control cannot take the focus
    } cases[] = {
        {"server port 9090", 1028, "9090", 61270, 1028, true},
        {"server port 80", 1028, "80", 61212, 1028, true},
        {"no number", 1030, "12a", 61719, 1030, true},
        // Server mode: the client fields are disabled, their address is checked all the same.
        {"disabled client address", 0, "0.0.0.0", 61220, 1034, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.messages.shown.clear();
        // Each case gets a fresh dialog and an empty message record.
        auto d = tcp(cassetteRecord());
        QApplication::setActiveWindow(d.get());
        if (c.box)
            typeInto(*d, c.box, QString::fromUtf8(c.text));
        else
            control<Ipv4Edit>(*d, 1034)->setText(QString::fromUtf8(c.text));
        click(*d, 1);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->result(), 0);
        EXPECT_EQ(fake.messages.numbers(), std::vector<int>{c.message});
        ASSERT_FALSE(fake.messages.shown.empty());
        // The message carries a warning icon.
        EXPECT_EQ(fake.messages.shown[0].icon, MsgIcon::Warning);
        QWidget* target = control(*d, c.focus);
        QWidget* focus = d->focusWidget();
        // The target may be made of sub-controls, so the focus also counts when it is on one of
        // its children.
        const bool focused = focus && (focus == target || target->isAncestorOf(focus));
        // A disabled address cannot take the focus, but its refusal is still reported.
        EXPECT_EQ(focused, c.focusable);
        EXPECT_EQ(target->isEnabled(), c.focusable);
        if (c.box) {
            // The refused text is left selected in its box.
            EXPECT_EQ(control<QLineEdit>(*d, c.box)->selectedText(), QString::fromUtf8(c.text));
        }
    }
}

TEST_F(CassetteForms, EnterInAnyControlRunsUpdate) {
    // The ids cover edit boxes, combo boxes, the address editor and the option button. Return in
    // any of them accepts the form.
    for (int id : {1028, 1042, 1027, 1029, 1034, 1025}) {
        SCOPED_TRACE(id);
        auto d = tcp(cassetteRecord('%', 0x00, 0x01));
        QApplication::setActiveWindow(d.get());
        control(*d, id)->setFocus();
        ASSERT_NE(d->focusWidget(), nullptr);
        QTest::keyClick(d->focusWidget(), Qt::Key_Return);
        EXPECT_EQ(d->result(), QDialog::Accepted);
    }
}

TEST_F(CassetteForms, SwitchingTcpUdpAndBackKeepsTheEdits) {
    CommSettings s = cassetteRecord('%', 0x00, 0x00);
    auto t = tcp(s);
    typeInto(*t, 1028, QStringLiteral("9300"));
    choose(*t, 1029, 1);
    typeInto(*t, 1032, QStringLiteral("9400"));
    control<Ipv4Edit>(*t, 1034)->setAddress(ip(10, 0, 0, 9));
    // The general-purpose choice made before the switch shows up as 0x81 in the record handed on.
    choose(*t, 1027, 1);
    // Choosing UDP hides the TCP form and rejects it with dialogDone 0. The edits are carried over
    // in the record it hands on.
    choose(*t, 1101, 1);
    EXPECT_FALSE(t->isVisible());
    EXPECT_EQ(t->result(), QDialog::Rejected);
    const CommSettings toUdp = t->settings();
    EXPECT_EQ(toUdp.dialogDone, 0);
    EXPECT_EQ(toUdp.protocolFlags, 0x81);
    EXPECT_EQ(toUdp.connectionFlags, 0x01);
    EXPECT_EQ(toUdp.serverPort, 9300);
    EXPECT_EQ(toUdp.peerPort, 9400);
    EXPECT_EQ(toUdp.peerAddress, ip(10, 0, 0, 9));
    // Server idle time was not edited and keeps the record's 60.
    EXPECT_EQ(toUdp.serverIdleTime, 60);

    // The command gives the record to the UDP form (as a fresh dialog, "closed for good" to start).
    CommSettings next = toUdp;
    // Set to 1 here, as for a freshly opened dialog.
    next.dialogDone = 1;
    auto u = udp(next);
    EXPECT_EQ(textOf(*u, 1101), q("UDP"));
    EXPECT_EQ(textOf(*u, 1097), q("汎用通信"));
    // The UDP form shows serverPort in 1107, peerPort in 1105 and the address in 1106.
    EXPECT_EQ(textOf(*u, 1107), q("9300"));
    EXPECT_EQ(textOf(*u, 1105), q("9400"));
    EXPECT_EQ(control<Ipv4Edit>(*u, 1106)->address(), ip(10, 0, 0, 9));
    typeInto(*u, 1105, QStringLiteral("0"));
    // UDP box 1104 maps to localPort.
    typeInto(*u, 1104, QStringLiteral("2000"));
    choose(*u, 1101, 0);
    const CommSettings toTcp = u->settings();
    EXPECT_EQ(toTcp.dialogDone, 0);
    // Switching back to TCP clears bit 7 of the protocol flags, giving 0x01.
    EXPECT_EQ(toTcp.protocolFlags, 0x01);
    EXPECT_EQ(toTcp.connectionFlags, 0x01);
    EXPECT_EQ(toTcp.peerPort, 0);
    EXPECT_EQ(toTcp.localPort, 2000);
    EXPECT_EQ(toTcp.serverPort, 9300);

    next = toTcp;
    next.dialogDone = 1;
    auto back = tcp(next);
    EXPECT_EQ(textOf(*back, 1101), q("TCP"));
    EXPECT_EQ(textOf(*back, 1027), q("汎用通信"));
    EXPECT_EQ(textOf(*back, 1029), q("クライアント接続"));
    // The TCP form shows the UDP edits: peerPort in 1032 and localPort in 1041.
    EXPECT_EQ(textOf(*back, 1032), q("0"));
    EXPECT_EQ(textOf(*back, 1041), q("2000"));
    EXPECT_EQ(textOf(*back, 1028), q("9300"));
}

TEST_F(CassetteForms, ASwitchThatTheRecordCannotHoldIsRefusedAndTheFormStays) {
    // "x" is refused with 61719 and "70000" with 61212, the same number as server port 80.
    for (const auto& [text, message] : {std::pair{"x", 61719}, std::pair{"70000", 61212}}) {
        SCOPED_TRACE(text);
        fake.messages.shown.clear();
        auto d = tcp(cassetteRecord());
        typeInto(*d, 1028, QString::fromUtf8(text));
        choose(*d, 1101, 1);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(textOf(*d, 1101), q("TCP"));
        EXPECT_EQ(fake.messages.numbers(), std::vector<int>{message});
        // The record keeps the original values with dialogDone 1, so the typed value was not
        // taken.
        EXPECT_EQ(d->settings().dialogDone, 1);
        EXPECT_EQ(d->settings(), [] {
            CommSettings s = cassetteRecord();
            s.dialogDone = 1;
            return s;
        }());
    }
}

TEST_F(CassetteForms, CancelAndTheCloseBoxEndForGood) {
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        // Both Cancel and the close box are checked on the UDP form.
        auto d = udp(cassetteRecord('%', 0x80, 0x00));
        typeInto(*d, 1107, QStringLiteral("9500"));
        if (closeBox)
            d->close();
        else
            click(*d, 2);
        // Each way gives a rejected dialog with dialogDone 1, and the typed 9500 is discarded.
        EXPECT_EQ(d->result(), QDialog::Rejected);
        EXPECT_EQ(d->settings().dialogDone, 1);
        EXPECT_EQ(d->settings().serverPort, 9094); // nothing taken
    }
}

TEST_F(CassetteForms, UdpFormEnableRulesFollowModeOperationAndSendMethod) {
    struct Case {
        const char* name;
        int pf, cf;
        bool server1107, local1104, peerPort1105, address1106, op1098, send1037, serverGroup;
        // The range is the text expected in label 1137. Only general-purpose mode also allows port
        // 0.
        const char* range;
    } cases[] = {
        {"link server unicast", 0x80, 0x00, true, false, false, false, true, true, true, "(1025-32767)"},
        {"link client unicast", 0x80, 0x01, false, true, true, true, true, true, true, "(1025-32767)"},
        {"link client broadcast", 0x80, 0x81, false, true, true, false, true, true, true, "(1025-32767)"},
        {"general unicast", 0x81, 0x00, false, true, true, true, false, true, false, "(0, 1025-32767)"},
        {"general broadcast", 0x81, 0x81, false, true, true, false, false, true, false, "(0, 1025-32767)"},
        {"PC link", 0x83, 0x01, false, false, false, false, false, false, true, "(1025-32767)"},
        {"mode 2", 0x82, 0x00, false, false, false, false, false, false, true, "(1025-32767)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = udp(cassetteRecord('%', c.pf, c.cf));
        EXPECT_EQ(enabled(*d, 1107), c.server1107);
        EXPECT_EQ(enabled(*d, 1104), c.local1104);
        EXPECT_EQ(enabled(*d, 1105), c.peerPort1105);
        EXPECT_EQ(enabled(*d, 1106), c.address1106);
        EXPECT_EQ(enabled(*d, 1098), c.op1098);
        EXPECT_EQ(enabled(*d, 1037), c.send1037);
        EXPECT_EQ(enabled(*d, 1128), c.serverGroup);
        EXPECT_EQ(enabled(*d, 1130), c.serverGroup);
        // Boxes 1041 and 1042 are disabled in every UDP case.
        EXPECT_FALSE(enabled(*d, 1041));
        EXPECT_FALSE(enabled(*d, 1042));
        EXPECT_EQ(textOf(*d, 1137), QString::fromUtf8(c.range));
    }
    // The rules follow the lists as the operator changes them.
    auto d = udp(cassetteRecord('%', 0x80, 0x00));
    // Choosing client mode enables the address 1106, and the broadcast choice on 1037 disables it
    // again.
    choose(*d, 1098, 1);
    EXPECT_TRUE(enabled(*d, 1106));
    choose(*d, 1037, 1);
    EXPECT_FALSE(enabled(*d, 1106));
    // General-purpose mode disables server port 1107 and the operation list 1098, enables 1105 and
    // switches the range label.
    choose(*d, 1097, 1);
    EXPECT_FALSE(enabled(*d, 1107));
    EXPECT_FALSE(enabled(*d, 1098));
    EXPECT_TRUE(enabled(*d, 1105));
    EXPECT_EQ(textOf(*d, 1137), q("(0, 1025-32767)"));
}

TEST_F(CassetteForms, UdpFormOkRoundTripAndTheDestinationPortByMode) {
    CommSettings s = cassetteRecord('%', 0x80, 0x00);
    auto d = udp(s);
    typeInto(*d, 1107, QStringLiteral("9600"));
    choose(*d, 1098, 1);
    choose(*d, 1037, 1);
    choose(*d, 1099, 1);
    // Both ports are set to 0.
    typeInto(*d, 1104, QStringLiteral("0"));
    typeInto(*d, 1105, QStringLiteral("0"));
    click(*d, 1);
    // Port 0 is refused in computer-link client mode.
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{61214}); // computer-link client
    choose(*d, 1097, 1);
    click(*d, 1); // general-purpose takes port 0
    ASSERT_EQ(d->result(), QDialog::Accepted);
    const CommSettings r = d->settings();
    EXPECT_EQ(r.protocolFlags, 0x81);
    // The client choice together with the broadcast choice gives connection flags 0x81.
    EXPECT_EQ(r.connectionFlags, 0x81);
    EXPECT_EQ(r.baudCode, 0);
    EXPECT_EQ(r.serverPort, 9600);
    EXPECT_EQ(r.peerPort, 0);
    EXPECT_EQ(r.localPort, 0);
    // Bound to nothing in this form: as read.
    EXPECT_EQ(r.serverIdleTime, 60);
    EXPECT_EQ(r.clientIdleTime, 30);
    EXPECT_EQ(r.retryInterval, 5);
}

// A unit in communication mode 2 or 3 shows no selection; its mode is kept until the operator
// picks one: by OK, the option button and a switch to TCP.
TEST_F(CassetteForms, UdpFormKeepsAModeItDoesNotOfferUntilOneIsPicked) {
    for (int mode : {2, 3}) {
        SCOPED_TRACE(mode);
        // 0x80 | mode gives 0x82 or 0x83.
        auto d = udp(cassetteRecord('%', 0x80 | mode, 0x81));
        // The mode list shows no selection for these modes.
        EXPECT_EQ(control<QComboBox>(*d, 1097)->currentIndex(), -1);
        click(*d, 1);
        ASSERT_EQ(d->result(), QDialog::Accepted);
        // OK keeps both flags exactly as read.
        EXPECT_EQ(d->settings().protocolFlags, 0x80 | mode);
        EXPECT_EQ(d->settings().connectionFlags, 0x81);

        auto options = udp(cassetteRecord('%', 0x80 | mode, 0x81));
        int seenFlags = -1;
        options->setChildRunner([&](QDialog& child) {
            auto* o = qobject_cast<QMYCommOptionDLG*>(&child);
            EXPECT_NE(o, nullptr);
            // The option dialog is handed the kept mode.
            seenFlags = o ? o->optionResult().protocolFlags : -1;
            return false;
        });
        click(*options, 1025);
        EXPECT_EQ(seenFlags, 0x80 | mode);

        auto sw = udp(cassetteRecord('%', 0x80 | mode, 0x81));
        choose(*sw, 1101, 0);
        // The switch to TCP clears bit 7 of both flag bytes, giving protocol flags equal to the
        // mode and connection flags 0x01.
        EXPECT_EQ(sw->settings().protocolFlags, mode);
        EXPECT_EQ(sw->settings().connectionFlags, 0x01);

        auto picked = udp(cassetteRecord('%', 0x80 | mode, 0x01));
        // Picking index 0 enables 1105 and writes 0x80.
        choose(*picked, 1097, 0);
        EXPECT_TRUE(enabled(*picked, 1105));
        click(*picked, 1);
        ASSERT_EQ(picked->result(), QDialog::Accepted);
        EXPECT_EQ(picked->settings().protocolFlags, 0x80);
    }
}

TEST_F(CassetteForms, OptionButtonOpensTheOptionDialogWithTheCurrentChoices) {
    // Bit 7 of the connection flags is set before the modes are chosen.
    CommSettings s = cassetteRecord('%', 0x00, 0x80);
    auto d = tcp(s);
    choose(*d, 1027, 1);
    choose(*d, 1029, 1);
    CommSettings seen;
    int runs = 0;
    // The first run types 77 and then cancels. The second run types 77 and accepts.
    d->setChildRunner([&](QDialog& child) {
        ++runs;
        auto* o = qobject_cast<QMYCommOptionDLG*>(&child);
        EXPECT_NE(o, nullptr);
        if (!o)
            return false;
        seen = o->optionResult();
        // General-purpose TCP: the response time-out does not apply.
        EXPECT_FALSE(enabled(*o, 1108));
        typeInto(*o, 1043, QStringLiteral("77"));
        if (runs == 1) {
            click(*o, 2);
            return false;
        }
        click(*o, 1);
        return o->result() == QDialog::Accepted;
    });
    click(*d, 1025);
    // The option dialog sees the current choices, general-purpose client, with bit 7 removed.
    EXPECT_EQ(seen.protocolFlags, 0x01);
    EXPECT_EQ(seen.connectionFlags, 0x01); // without the kept bit 7
    // 20 is cassetteRecord's end wait time.
    EXPECT_EQ(d->settings().optEndWaitTime, 20u) << "Cancel changes nothing";
    click(*d, 1025);
    EXPECT_EQ(runs, 2);
    // An accepted option result goes into the form's record at once, before the form's own OK.
    EXPECT_EQ(d->settings().optEndWaitTime, 77u);
    click(*d, 1);
    ASSERT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->settings().optEndWaitTime, 77u);
    // The kept bit 7 is back after OK.
    EXPECT_EQ(d->settings().connectionFlags, 0x81);
}

} // namespace
} // namespace orvex
