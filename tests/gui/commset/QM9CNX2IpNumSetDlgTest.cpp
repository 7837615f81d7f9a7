// Dialog 188 (address, port and 'EE' of one QM9 unit number) offscreen.
#include "gui/commset/QM9CNX2IpNumSetDlg.h"
#include "Qm9DialogFixture.h"
#include "core/commset/UnitTableBits.h"
#include "gui/widgets/Ipv4Edit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace orvex {
namespace {

using namespace qm9_test;

// Fixture for the QM9 per-unit dialog. Each test opens the dialog on one row of a settings record,
// passing the fake services' texts and the fake message sink, and then finds controls by their
// numeric ids.
class Qm9IpNumSetDlgTest : public testing::Test {
protected:
    // Shows the dialog before returning, so that the visibility, focus and enabled checks apply to
    // a displayed window. The caller owns the dialog through the returned pointer.
    std::unique_ptr<QM9CNX2IpNumSetDlg> open(const CommSettings& s, std::size_t row) {
        auto dlg = std::make_unique<QM9CNX2IpNumSetDlg>(s, row, fake.services.texts, fake.messages);
        dlg->show();
        return dlg;
    }
    // The port box is control 1153, the address editor is 1126 and OK is button 1. The Cancel
    // button, 2, is clicked directly later in this file.
    static QLineEdit* port(const QWidget& d) { return control<QLineEdit>(d, 1153); }
    static Ipv4Edit* address(const QWidget& d) { return control<Ipv4Edit>(d, 1126); }
    static void ok(QWidget& d) { control<QPushButton>(d, 1)->click(); }
    // Records each message the dialog shows. Tests read the message numbers back from it and clear
    // it between steps.
    test::FakeServices fake;
};

TEST_F(Qm9IpNumSetDlgTest, OpensOnItsRow) {
    CommSettings s = qm9Settings();
    // Only row 4's 'EE' bit is set here. Row 4 therefore opens ticked, while row 0 opens unticked.
    setUnitBit(s.unitEeBits, 4, true);
    auto dlg = open(s, 4);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("送信ユニットNo．別 IPアドレス設定"));
    // Rows are zero-based and the label shows row + 1, so row 4 reads "ユニットNo．5".
    EXPECT_EQ(control<QLabel>(*dlg, 1122)->text(), QStringLiteral("ユニットNo．5　指定IPアドレス:"));
    EXPECT_EQ(address(*dlg)->address(), ip(10, 0, 0, 5));
    EXPECT_EQ(port(*dlg)->text(), QStringLiteral("8005"));
    EXPECT_TRUE(control<QCheckBox>(*dlg, 1144)->isChecked());
    EXPECT_TRUE(control<QCheckBox>(*dlg, 1144)->isEnabled());

    // A second dialog on the same record, for row 0.
    auto other = open(s, 0); // the 'EE' box is always available, ticked by the row's bit
    EXPECT_FALSE(control<QCheckBox>(*other, 1144)->isChecked());
    EXPECT_TRUE(control<QCheckBox>(*other, 1144)->isEnabled());
}

TEST_F(Qm9IpNumSetDlgTest, OkChecksAddressThenPort) {
    auto dlg = open(qm9Settings(), 4);
    // One OK attempt: the two inputs, the single message number expected and the control that must
    // get the focus.
    struct Step {
        std::uint32_t address;
        const char* port;
        int message; // 0: accepted
        int focus;
    };
    // The first two steps pair a bad address with a bad port ("12a", "600"). They still get the
    // address message 61220 with focus on the address, which shows the address is checked first.
    // With a valid address, "12a" gives 61719, and both 501 and 65535 give 61293.
    const Step steps[] = {
        {ip(10, 0, 0, 0), "12a", 61220, 1126},   {ip(10, 0, 0, 255), "600", 61220, 1126},
        {ip(10, 0, 0, 9), "12a", 61719, 1153},   {ip(10, 0, 0, 9), "501", 61293, 1153},
        {ip(10, 0, 0, 9), "65535", 61293, 1153},
    };
    // One dialog serves every step because each refusal leaves it open. Each step therefore
    // rewrites both fields and clears the recorded messages.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.port);
        fake.messages.shown.clear();
        address(*dlg)->setAddress(s.address);
        port(*dlg)->setText(QString::fromLatin1(s.port));
        ok(*dlg);
        EXPECT_EQ(fake.messages.numbers(), std::vector<int>{s.message});
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_NE(dlg->result(), QDialog::Accepted);
        // After a port refusal the port box takes the focus with its whole text selected.
        if (s.focus == 1153) {
            EXPECT_EQ(dlg->focusWidget(), port(*dlg));
            EXPECT_EQ(port(*dlg)->selectedText(), QString::fromLatin1(s.port));
        } else {
            // After an address refusal the focus goes to sub-field 0 of the address editor.
            EXPECT_EQ(dlg->focusWidget(), address(*dlg)->field(0));
        }
    }
}

TEST_F(Qm9IpNumSetDlgTest, OkStoresTheRowOnly) {
    const CommSettings s = qm9Settings();
    auto dlg = open(s, 1);                     // row 2 uses 'EE'
    address(*dlg)->setAddress(ip(0, 1, 2, 3)); // the first octet is not examined
    // Surrounding spaces are accepted and the port is stored as 65534.
    port(*dlg)->setText(QStringLiteral(" 65534 "));
    control<QCheckBox>(*dlg, 1144)->setChecked(false);
    ok(*dlg);
    EXPECT_TRUE(fake.messages.shown.empty());
    ASSERT_EQ(dlg->result(), QDialog::Accepted);
    CommSettings r = dlg->settings();
    EXPECT_EQ(r.unitAddress[1], ip(0, 1, 2, 3));
    EXPECT_EQ(r.unitPort[1], 65534);
    EXPECT_FALSE(unitBit(r.unitEeBits, 1));
    // Putting this row's three fields back from the original and comparing whole records shows
    // that OK changed nothing else.
    r.unitAddress[1] = s.unitAddress[1];
    r.unitPort[1] = s.unitPort[1];
    r.unitEeBits = s.unitEeBits;
    EXPECT_EQ(r, s);

    // "600" would be refused by OK, but Cancel performs no check and hands back the record
    // unchanged.
    auto cancelled = open(s, 1);
    port(*cancelled)->setText(QStringLiteral("600"));
    control<QPushButton>(*cancelled, 2)->click();
    EXPECT_EQ(cancelled->result(), QDialog::Rejected);
    EXPECT_EQ(cancelled->settings(), s);
}

} // namespace
} // namespace orvex
