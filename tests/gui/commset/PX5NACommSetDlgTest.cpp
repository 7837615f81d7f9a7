// Dialog 189 (PX5N) offscreen: the web server and system web switches, the port box that forms
// the page addresses as it is typed, the customer-web row by model, the access buttons that hand
// http addresses (only) to the shell, OK and cancel.
#include "gui/commset/PX5NACommSetDlg.h"
#include "FakeServices.h"
#include "MeterDialogTestKit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace orvex {
namespace {

using namespace metertest;

CommSettings px5nRecord(std::uint8_t code = 'X') {
    CommSettings s;
    s.modelCode = code;
    s.ipAddress = ip(192, 168, 1, 20);
    s.protocolFlags = 0;
    s.connectionFlags = 2;
    s.serverPort = 80;
    return s;
}

class PX5NACommSetDlgTest : public testing::Test {
protected:
    // Builds the dialog directly rather than through the table, with a unit carrying the record's
    // code, and shows it. isVisible on child controls is only true once the top-level dialog is
    // shown.
    std::unique_ptr<PX5NACommSetDlg> open(const CommSettings& s) {
        UnitRecord unit;
        unit.modelCode = s.modelCode;
        auto dlg = std::make_unique<PX5NACommSetDlg>(s, unit, fake.services);
        dlg->show();
        return dlg;
    }
    static QString address(const QDialog& d, int id) { return control<QLineEdit>(d, id)->text(); }
    test::FakeServices fake;
};

TEST_F(PX5NACommSetDlgTest, OpensWithTheSwitchesThePortAndThePageAddresses) {
    auto d = open(px5nRecord());
    // The caption must be exactly the fake table's text for D189.caption.
    EXPECT_EQ(d->windowTitle().toStdString(), fake.services.texts.text("D189.caption"));
    EXPECT_TRUE(control<QCheckBox>(*d, 1152)->isChecked());
    EXPECT_TRUE(control<QCheckBox>(*d, 1155)->isChecked());
    EXPECT_TRUE(control<QCheckBox>(*d, 1155)->isEnabled());
    EXPECT_EQ(control<QLineEdit>(*d, 1052)->text(), QStringLiteral("80"));
    // The five-character limit is what cuts "1234567" to "12345" in the typing test.
    EXPECT_EQ(control<QLineEdit>(*d, 1052)->maxLength(), 5);
    EXPECT_EQ(address(*d, 1153), QStringLiteral("http://192.168.1.20:80/setup/index.htm"));
    EXPECT_EQ(address(*d, 1154), QStringLiteral("http://192.168.1.20:80/monitor/index.htm"));
    EXPECT_EQ(address(*d, 1165), QStringLiteral("http://192.168.1.20:80/cu/index.htm"));

    // A meter whose web server is off: the system web box is disabled.
    CommSettings off = px5nRecord();
    // protocolFlags 8 with connectionFlags 0 is also what the dialog writes back after the web
    // server is cleared, as the switch test below confirms.
    off.protocolFlags = 8;
    off.connectionFlags = 0;
    auto o = open(off);
    EXPECT_FALSE(control<QCheckBox>(*o, 1152)->isChecked());
    EXPECT_FALSE(control<QCheckBox>(*o, 1155)->isChecked());
    EXPECT_FALSE(control<QCheckBox>(*o, 1155)->isEnabled());
}

TEST_F(PX5NACommSetDlgTest, CustomerWebRowOnlyForThePx5nY) {
    auto a = open(px5nRecord('X'));
    // Child widgets of a shown dialog report isVisible false when hidden, so for 'X' the
    // customer-web row must actually be hidden.
    for (int id : {1168, 1165, 1166})
        EXPECT_FALSE(control<QWidget>(*a, id)->isVisible()) << id;
    auto y = open(px5nRecord('Y'));
    for (int id : {1168, 1165, 1166})
        EXPECT_TRUE(control<QWidget>(*y, id)->isVisible()) << id;
    // The customer-web address can be read but not edited, while its access button stays usable.
    EXPECT_FALSE(control<QLineEdit>(*y, 1165)->isEnabled());
    EXPECT_TRUE(control<QPushButton>(*y, 1166)->isEnabled());
    // The PX5N-Y's dialog is the taller one.
    EXPECT_GT(y->height(), a->height());
}

TEST_F(PX5NACommSetDlgTest, TypingThePortFormsTheAddressesAtOnce) {
    auto d = open(px5nRecord('Y'));
    auto* port = control<QLineEdit>(*d, 1052);
    // typeInto sends one key at a time, so the addresses are rebuilt on every keystroke and end up
    // matching the final text.
    typeInto(port, QStringLiteral("8080"));
    EXPECT_EQ(address(*d, 1153), QStringLiteral("http://192.168.1.20:8080/setup/index.htm"));
    EXPECT_EQ(address(*d, 1154), QStringLiteral("http://192.168.1.20:8080/monitor/index.htm"));
    EXPECT_EQ(address(*d, 1165), QStringLiteral("http://192.168.1.20:8080/cu/index.htm"));
    // A hand-edited address is replaced by the next edit of the port.
    typeInto(control<QLineEdit>(*d, 1153), QStringLiteral("http://example.invalid/"));
    // With "80a" the addresses use 80, the number at the start of the text. The address typed by
    // hand in box 1153 is overwritten.
    typeInto(port, QStringLiteral("80a"));
    EXPECT_EQ(address(*d, 1153), QStringLiteral("http://192.168.1.20:80/setup/index.htm"));
    // At most five characters.
    typeInto(port, QStringLiteral("1234567"));
    EXPECT_EQ(port->text(), QStringLiteral("12345"));

    // Update accepts "80a" as port 80.
    typeInto(port, QStringLiteral("80a"));
    pressUpdate(*d);
    ASSERT_EQ(d->result(), QDialog::Accepted);
    // Only serverPort may differ from the record read; code 'Y' and both flag bytes come back
    // untouched.
    CommSettings expected = px5nRecord('Y');
    expected.serverPort = 80;
    EXPECT_EQ(d->settings(), expected);
}

TEST_F(PX5NACommSetDlgTest, PortOutsideItsRangeIsRefusedOnThePortBox) {
    // Each text is refused with exactly one message, 61300. Note that "8x" is refused here, while
    // "80a" was accepted above.
    for (const char* text : {"", "1023", "65536", "0", "8x"}) {
        SCOPED_TRACE(text);
        // The fake's message list is shared by all iterations, so it is cleared before each one.
        fake.messages.shown.clear();
        auto d = open(px5nRecord());
        auto* port = control<QLineEdit>(*d, 1052);
        typeInto(port, QString::fromLatin1(text));
        pressUpdate(*d);
        EXPECT_EQ(fake.messages.numbers(), std::vector<int>{61300});
        EXPECT_NE(d->result(), QDialog::Accepted);
        // A refusal puts the focus back on the port box so the operator can correct it.
        EXPECT_EQ(d->focusWidget(), port);
        // A refused update leaves the settings exactly as they were read.
        EXPECT_EQ(d->settings(), px5nRecord());
    }
    // Accepted cases: 80 and both ends of 1024–65535.
    for (const char* text : {"80", "1024", "65535"}) {
        SCOPED_TRACE(text);
        auto d = open(px5nRecord());
        typeInto(control<QLineEdit>(*d, 1052), QString::fromLatin1(text));
        pressUpdate(*d);
        EXPECT_EQ(d->result(), QDialog::Accepted);
    }
}

TEST_F(PX5NACommSetDlgTest, ClearingTheWebServerClearsAndDisablesTheSystemWeb) {
    auto d = open(px5nRecord());
    auto* web = control<QCheckBox>(*d, 1152);
    auto* system = control<QCheckBox>(*d, 1155);
    // Clearing the web server both unticks and disables the system web box.
    web->click();
    EXPECT_FALSE(system->isChecked());
    EXPECT_FALSE(system->isEnabled());
    // Ticking it again enables the box, still cleared.
    web->click();
    // Ticking the web server again makes the box usable but does not restore its old tick.
    EXPECT_TRUE(system->isEnabled());
    EXPECT_FALSE(system->isChecked());
    // A third click leaves the web server off. The update then gives the same flags as the "off"
    // record in the first test.
    web->click();
    pressUpdate(*d);
    ASSERT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->settings().protocolFlags, 8);
    EXPECT_EQ(d->settings().connectionFlags, 0);
}

TEST_F(PX5NACommSetDlgTest, AccessButtonsOpenHttpAddressesThroughTheShell) {
    auto d = open(px5nRecord('Y'));
    typeInto(control<QLineEdit>(*d, 1052), QStringLiteral("8080"));
    // Buttons 1025, 1026 and 1166 open the addresses of boxes 1153, 1154 and 1165 in that order,
    // as the expected list below shows.
    control<QPushButton>(*d, 1025)->click();
    control<QPushButton>(*d, 1026)->click();
    control<QPushButton>(*d, 1166)->click();
    // A hand-edited http address goes as it stands; the shell's failure is not reported.
    fake.platform.openSucceeds = false;
    typeInto(control<QLineEdit>(*d, 1154), QStringLiteral("http://192.168.1.20:8080/monitor/x.htm?a=1"));
    control<QPushButton>(*d, 1026)->click();
    EXPECT_EQ(fake.platform.opened, (std::vector<std::string>{"http://192.168.1.20:8080/setup/index.htm",
                                                              "http://192.168.1.20:8080/monitor/index.htm",
                                                              "http://192.168.1.20:8080/cu/index.htm",
                                                              "http://192.168.1.20:8080/monitor/x.htm?a=1"}));
    EXPECT_TRUE(fake.messages.shown.empty());

    // Anything else is never handed to the shell, which would also start programs.
    for (const char* typed : {"/usr/bin/xterm", "file:///etc/passwd", "https://192.168.1.20/", "http://"}) {
        SCOPED_TRACE(typed);
        fake.messages.shown.clear();
        // Typing into the setup box replaces the hand-edited http text; port 8080 stays in the
        // port box.
        typeInto(control<QLineEdit>(*d, 1153), QString::fromLatin1(typed));
        control<QPushButton>(*d, 1025)->click();
        ASSERT_EQ(fake.messages.shown.size(), 1u);
        EXPECT_EQ(fake.messages.shown[0].text, fake.services.texts.text("D189.http_only"));
        EXPECT_EQ(fake.messages.shown[0].icon, MsgIcon::Warning);
    }
    // Still the four http addresses from before: none of the refused texts reached the shell.
    EXPECT_EQ(fake.platform.opened.size(), 4u);
    EXPECT_TRUE(d->isVisible());
}

TEST_F(PX5NACommSetDlgTest, CancelHandsBackTheRecordAsRead) {
    auto d = open(px5nRecord());
    // Both the switch change and the port edit must be discarded.
    control<QCheckBox>(*d, 1152)->click();
    typeInto(control<QLineEdit>(*d, 1052), QStringLiteral("8080"));
    pressCancel(*d);
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_EQ(d->settings(), px5nRecord());
}

} // namespace
} // namespace orvex
