// Dialog 180 (QM9 communication settings) offscreen: opening from the record, the enable rule as
// the lists change, OK in the server and client cases, refusals, the option dialog, Cancel.
#include "gui/commset/QM9CNX2CommSetDlg.h"
#include "Qm9DialogFixture.h"
#include "gui/commset/CommsetDialogTable.h"
#include "gui/commset/FrameGroupBox.h"
#include "gui/commset/QM9CNX2CommOptionDlg.h"
#include "gui/widgets/Ipv4Edit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace orvex {
namespace {

using namespace qm9_test;

class Qm9CommSetDlgTest : public testing::Test {
protected:
    std::unique_ptr<QM9CNX2CommSetDlg> open(const CommSettings& s, std::uint8_t code = 'S') {
        unit = qm9Unit(code);
        const CommsetDialogRow* row = commsetDialogRow(180);
        EXPECT_NE(row, nullptr);
        std::unique_ptr<CommsetDialog> made = row->create(s, unit, fake.services, nullptr);
        auto* dlg = qobject_cast<QM9CNX2CommSetDlg*>(made.get());
        EXPECT_NE(dlg, nullptr);
        made.release();
        std::unique_ptr<QM9CNX2CommSetDlg> owned(dlg);
        owned->show();
        return owned;
    }
    static QComboBox* list(const QWidget& d, int id) { return control<QComboBox>(d, id); }
    static QLineEdit* box(const QWidget& d, int id) { return control<QLineEdit>(d, id); }
    static void choose(const QWidget& d, int protocol, int commMode, int operation, int send) {
        list(d, 1154)->setCurrentIndex(protocol);
        list(d, 1027)->setCurrentIndex(commMode);
        list(d, 1029)->setCurrentIndex(operation);
        list(d, 1037)->setCurrentIndex(send);
    }
    static void ok(QWidget& d) { control<QPushButton>(d, 1)->click(); }

    test::FakeServices fake;
    UnitRecord unit;
};

TEST_F(Qm9CommSetDlgTest, OpensWithTheRecord) {
    CommSettings s = qm9Settings();
    s.protocolFlags = 0x81;
    s.connectionFlags = 0x81;
    auto dlg = open(s);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("通信設定"));
    EXPECT_EQ(control<QPushButton>(*dlg, 1)->text(), QStringLiteral("更新"));
    EXPECT_EQ(control<QPushButton>(*dlg, 1025)->text(), QStringLiteral("オプション設定"));
    EXPECT_EQ(list(*dlg, 1154)->currentText(), QStringLiteral("UDP"));
    EXPECT_EQ(list(*dlg, 1027)->currentText(), QStringLiteral("汎用通信"));
    EXPECT_EQ(list(*dlg, 1029)->currentText(), QStringLiteral("クライアント接続"));
    EXPECT_EQ(list(*dlg, 1037)->currentText(), QStringLiteral("BROADCAST"));
    EXPECT_EQ(box(*dlg, 1052)->text(), QStringLiteral("9001"));
    EXPECT_EQ(box(*dlg, 1155)->text(), QStringLiteral("61"));
    EXPECT_EQ(box(*dlg, 1157)->text(), QStringLiteral("9002"));
    EXPECT_EQ(box(*dlg, 1158)->text(), QStringLiteral("9003"));
    EXPECT_EQ(box(*dlg, 1159)->text(), QStringLiteral("62"));
    EXPECT_EQ(control<Ipv4Edit>(*dlg, 1156)->address(), ip(192, 168, 1, 20));
    EXPECT_EQ(control<QLabel>(*dlg, 1130)->text(), QStringLiteral("待ち受けポートＮo．："));
    EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(Qm9CommSetDlgTest, EnableRuleFollowsTheLists) {
    auto dlg = open(qm9Settings());
    struct Case {
        int protocol, commMode, operation, send;
        // 1029, 1128 frame and labels, 1129 frame, 1037, 1052, 1155, 1156, 1157, 1158, 1159
        std::vector<bool> enabled;
    };
    const Case cases[] = {
        {0, 0, 0, 0, {1, 1, 1, 0, 1, 1, 0, 0, 0, 0}}, // TCP server
        {0, 1, 1, 1, {1, 1, 1, 0, 0, 0, 1, 1, 1, 1}}, // TCP client: the send method means nothing
        {1, 0, 0, 1, {1, 1, 1, 1, 1, 1, 0, 0, 0, 0}}, // UDP server
        {1, 0, 1, 0, {1, 1, 1, 1, 0, 0, 1, 1, 1, 1}}, // UDP unicast client
        {1, 0, 1, 1, {1, 1, 1, 1, 0, 0, 0, 1, 1, 1}}, // UDP broadcast client: no address
        {1, 1, 0, 0, {0, 0, 0, 1, 0, 0, 1, 1, 1, 1}}, // UDP general-purpose: a client
        {1, 1, 0, 1, {0, 0, 0, 1, 0, 0, 0, 1, 1, 1}}, {0, 0, 0, 0, {1, 1, 1, 0, 1, 1, 0, 0, 0, 0}}, // and back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.protocol << c.commMode << c.operation << c.send);
        choose(*dlg, c.protocol, c.commMode, c.operation, c.send);
        const bool serverGroup = control<FrameGroupBox>(*dlg, 1128)->isFrameEnabled();
        for (int label : {1127, 1130, 1131, 1132, 1133, 1134})
            EXPECT_EQ(control<QLabel>(*dlg, label)->isEnabled(), serverGroup) << label;
        EXPECT_EQ(std::vector<bool>(
                      {list(*dlg, 1029)->isEnabled(), serverGroup, control<FrameGroupBox>(*dlg, 1129)->isFrameEnabled(),
                       list(*dlg, 1037)->isEnabled(), box(*dlg, 1052)->isEnabled(), box(*dlg, 1155)->isEnabled(),
                       control<Ipv4Edit>(*dlg, 1156)->isEnabled(), box(*dlg, 1157)->isEnabled(),
                       box(*dlg, 1158)->isEnabled(), box(*dlg, 1159)->isEnabled()}),
                  c.enabled);
    }
    EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(Qm9CommSetDlgTest, ResultInTheServerAndTheClientCase) {
    struct Case {
        int protocol, commMode, operation, send;
        std::int32_t protocolFlags, connectionFlags;
        std::uint16_t port, idle; // what both fields of each pair get
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0x00, 0x00, 5001, 11}, // TCP VORLINKS server: the server pair
        {0, 1, 1, 0, 0x01, 0x01, 5003, 12}, // TCP general-purpose client: the client pair
        {1, 1, 0, 1, 0x81, 0x80, 5003, 12}, // UDP general-purpose: a client, source port written
        {1, 0, 1, 1, 0x80, 0x81, 5003, 12}, // UDP VORLINKS broadcast client: its client boxes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.protocolFlags << "/" << c.connectionFlags);
        fake.messages.shown.clear();
        auto dlg = open(qm9Settings('Q'), 'Q');
        choose(*dlg, c.protocol, c.commMode, c.operation, c.send);
        box(*dlg, 1052)->setText(QStringLiteral("5001"));
        box(*dlg, 1155)->setText(QStringLiteral("11"));
        box(*dlg, 1157)->setText(QStringLiteral(" 5002"));
        box(*dlg, 1158)->setText(QStringLiteral("5003"));
        box(*dlg, 1159)->setText(QStringLiteral("12"));
        control<Ipv4Edit>(*dlg, 1156)->setAddress(ip(10, 1, 2, 3));
        ok(*dlg);
        EXPECT_TRUE(fake.messages.shown.empty());
        ASSERT_EQ(dlg->result(), QDialog::Accepted);
        const CommSettings r = dlg->settings();
        EXPECT_EQ(r.protocolFlags, c.protocolFlags);
        EXPECT_EQ(r.connectionFlags, c.connectionFlags);
        EXPECT_EQ(r.serverPort, c.port);
        EXPECT_EQ(r.localPort, c.port);
        EXPECT_EQ(r.serverIdleTime, c.idle);
        EXPECT_EQ(r.clientIdleTime, c.idle);
        EXPECT_EQ(r.peerPort, 5002);
        // A disabled address box is carried as it is.
        EXPECT_EQ(r.peerAddress, ip(10, 1, 2, 3));
        EXPECT_EQ(r.baudCode, 0);
        EXPECT_EQ(r.modelCode, 'Q');
        EXPECT_EQ(r.dialogDone, 1);
        EXPECT_EQ(r.serverPort2, 9095);
        EXPECT_EQ(r.unitAddress, qm9Settings().unitAddress);
    }
}

TEST_F(Qm9CommSetDlgTest, RefusalsKeepTheDialogOpen) {
    // Listening port and tool port both 9094: message 61297, the dialog stays open.
    CommSettings s = qm9Settings();
    s.serverPort = 9094;
    s.serverPort2 = 9094;
    auto dlg = open(s);
    ok(*dlg);
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{61297});
    EXPECT_EQ(fake.messages.shown[0].text, fake.services.texts.text(61297));
    EXPECT_NE(dlg->result(), QDialog::Accepted);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->focusWidget(), box(*dlg, 1052));
    EXPECT_EQ(box(*dlg, 1052)->text(), QStringLiteral("9094")); // input kept as typed

    // Server case, listening port 501.
    fake.messages.shown.clear();
    box(*dlg, 1052)->setText(QStringLiteral("501"));
    ok(*dlg);
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{61292});

    // Client case: each failing rule shows its message, the first failing box gets the focus.
    fake.messages.shown.clear();
    choose(*dlg, 0, 0, 1, 0);
    control<Ipv4Edit>(*dlg, 1156)->setAddress(ip(10, 0, 0, 255));
    box(*dlg, 1157)->setText(QStringLiteral("80"));
    box(*dlg, 1158)->setText(QStringLiteral("9094"));
    box(*dlg, 1159)->setText(QStringLiteral("2000"));
    ok(*dlg);
    EXPECT_EQ(fake.messages.numbers(), (std::vector<int>{61220, 61293, 61298, 61216}));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->focusWidget(), control<Ipv4Edit>(*dlg, 1156)->field(0));

    // Source port 40000 is accepted in the client case.
    fake.messages.shown.clear();
    control<Ipv4Edit>(*dlg, 1156)->setAddress(ip(10, 0, 0, 1));
    box(*dlg, 1157)->setText(QStringLiteral("502"));
    box(*dlg, 1158)->setText(QStringLiteral("40000"));
    box(*dlg, 1159)->setText(QStringLiteral("1800"));
    ok(*dlg);
    EXPECT_TRUE(fake.messages.shown.empty());
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->settings().localPort, 40000);
    EXPECT_EQ(dlg->settings().serverPort, 40000);
}

TEST_F(Qm9CommSetDlgTest, BoxWithoutANumber) {
    auto dlg = open(qm9Settings());
    // OK: 61719 alone, focus on the box with its text selected.
    box(*dlg, 1052)->setText(QStringLiteral("12a"));
    ok(*dlg);
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{61719});
    EXPECT_EQ(dlg->focusWidget(), box(*dlg, 1052));
    EXPECT_EQ(box(*dlg, 1052)->selectedText(), QStringLiteral("12a"));
    EXPECT_TRUE(dlg->isVisible());

    // A list change takes the boxes too; the box the change disables shows its last number again,
    // so OK is never refused over a box the operator cannot reach.
    fake.messages.shown.clear();
    list(*dlg, 1029)->setCurrentIndex(1); // client: 1052 disabled
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{61719});
    EXPECT_FALSE(box(*dlg, 1052)->isEnabled());
    EXPECT_EQ(box(*dlg, 1052)->text(), QStringLiteral("9001"));

    // The option button does not open the options over a box without a number.
    fake.messages.shown.clear();
    box(*dlg, 1158)->setText(QString());
    int opened = 0;
    dlg->setDialogRunner([&opened](QDialog&) {
        ++opened;
        return false;
    });
    control<QPushButton>(*dlg, 1025)->click();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{61719});
    EXPECT_EQ(dlg->focusWidget(), box(*dlg, 1158));
}

TEST_F(Qm9CommSetDlgTest, OptionDialogGetsTheListsModeBytesAndItsOkCounts) {
    auto dlg = open(qm9Settings());
    choose(*dlg, 1, 0, 1, 1); // UDP VORLINKS broadcast client
    std::optional<CommSettings> openedWith;
    dlg->setDialogRunner([&](QDialog& d) {
        auto* options = qobject_cast<QM9CNX2CommOptionDlg*>(&d);
        EXPECT_NE(options, nullptr);
        if (!options)
            return false;
        openedWith = options->settings();
        control<QLineEdit>(d, 1150)->setText(QStringLiteral("9003")); // the tool port
        options->accept();
        return options->result() == QDialog::Accepted;
    });
    control<QPushButton>(*dlg, 1025)->click();
    ASSERT_TRUE(openedWith.has_value());
    EXPECT_EQ(openedWith->protocolFlags, 0x80);
    EXPECT_EQ(openedWith->connectionFlags, 0x81);

    // The tool port dialog 182 confirmed is the one the source port must not clash with.
    ok(*dlg);
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{61298});
    box(*dlg, 1158)->setText(QStringLiteral("9004"));
    fake.messages.shown.clear();
    ok(*dlg);
    ASSERT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->settings().serverPort2, 9003);

    // Cancelled options change nothing.
    auto again = open(qm9Settings());
    again->setDialogRunner([](QDialog& d) {
        control<QLineEdit>(d, 1150)->setText(QStringLiteral("9100"));
        d.reject();
        return false;
    });
    control<QPushButton>(*again, 1025)->click();
    ok(*again);
    EXPECT_EQ(again->settings().serverPort2, 9095);
}

TEST_F(Qm9CommSetDlgTest, CancelCloseBoxAndEnter) {
    const CommSettings s = qm9Settings();
    {
        auto dlg = open(s);
        box(*dlg, 1052)->setText(QStringLiteral("5000"));
        control<QPushButton>(*dlg, 2)->click();
        EXPECT_EQ(dlg->result(), QDialog::Rejected);
        CommSettings back = dlg->settings();
        EXPECT_EQ(back.dialogDone, 1);
        EXPECT_EQ(back, s);
    }
    {
        auto dlg = open(s);
        dlg->close();
        EXPECT_EQ(dlg->result(), QDialog::Rejected);
        EXPECT_EQ(dlg->settings().dialogDone, 1);
    }
    {
        auto dlg = open(s);
        QTest::keyClick(box(*dlg, 1155), Qt::Key_Return); // Enter anywhere runs the update
        EXPECT_EQ(dlg->result(), QDialog::Accepted);
        EXPECT_EQ(dlg->settings().baudCode, 0);
    }
    EXPECT_TRUE(fake.messages.shown.empty());
}

} // namespace
} // namespace orvex
