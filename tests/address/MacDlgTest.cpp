// MacDlg offscreen and the command target of the address commands.
#include "gui/address/MacDlg.h"
#include "FakeServices.h"
#include "core/commands/CommandIds.h"
#include "gui/address/AddressCommands.h"
#include "gui/address/QtAddressDialogs.h"
#include "core/units/UnitRecord.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace orvex {
namespace {

// The other tests share this record. Its bytes 0x0A, 0xBC and 0xFF show whether the fields display
// upper-case hex with a leading zero.
UnitRecord macRecord() {
    UnitRecord r;
    r.modelCode = '%';
    r.macAddress = {0x02, 0x00, 0x0A, 0xBC, 0x02, 0xFF};
    return r;
}

// Dialog children are found by the object name "c" followed by the control id, for example "c1012"
// for the first MAC field. The result is nullptr when there is no such field.
QLineEdit* field(QWidget& dlg, int id) {
    return dlg.findChild<QLineEdit*>(QStringLiteral("c%1").arg(id));
}

class MacDlgTest : public testing::Test {
protected:
    // The dialog gets the login admin/qxv and is shown, so that focus and typed keys behave as
    // they would on screen.
    MacDlgTest() : dlg(macRecord(), {"admin", "qxv"}, fake.services.texts, fake.messages) { dlg.show(); }
    // The six MAC fields are ids 1012 to 1017, filled in order.
    void setFields(const std::array<const char*, 6>& texts) {
        for (int i = 0; i < 6; ++i)
            field(dlg, 1012 + i)->setText(QString::fromLatin1(texts[static_cast<std::size_t>(i)]));
    }
    // This member must come before dlg: members are built in declaration order, and the dialog's
    // constructor takes references into fake.
    test::FakeServices fake;
    MacDlg dlg;
};

TEST_F(MacDlgTest, OpensWithTheCurrentAddressAndTheMaskedLogin) {
    const char* expected[] = {"02", "00", "0A", "BC", "02", "FF"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(field(dlg, 1012 + i)->text(), QString::fromLatin1(expected[i]));
    // Ids 1018 and 1019 hold the user name and password. Both are read-only, and the password is
    // masked.
    EXPECT_EQ(field(dlg, 1018)->text(), QStringLiteral("admin"));
    EXPECT_TRUE(field(dlg, 1018)->isReadOnly());
    EXPECT_TRUE(field(dlg, 1019)->isReadOnly());
    EXPECT_EQ(field(dlg, 1019)->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dlg.windowTitle().toStdString(), fake.services.texts.text("D138.caption"));
}

TEST_F(MacDlgTest, AcceptsHexOfEitherCase) {
    setFields({"00", "80", "0f", "1A", "2b", "3C"});
    // The button named c1 accepts the dialog. Mixed-case input is read as hex and no message is
    // shown.
    dlg.findChild<QPushButton*>(QStringLiteral("c1"))->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.mac(), (MacAddress{0x00, 0x80, 0x0F, 0x1A, 0x2B, 0x3C}));
    EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(MacDlgTest, RefusedFieldIsFocusedWithItsTextSelected) {
    // The fields are checked in order and the first refusal stops the check. " 7" and the empty
    // field pass, as 0x07 and 0x00. "7 " with a trailing blank is refused first, then "100". Each
    // refusal shows message 10121 and focuses that field.
    setFields({" 7", "", "7 ", "100", "00", "00"});
    dlg.findChild<QPushButton*>(QStringLiteral("c1"))->click();
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{10121});
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.focusWidget(), field(dlg, 1014));
    EXPECT_EQ(field(dlg, 1014)->selectedText(), QStringLiteral("7 "));

    field(dlg, 1014)->setText(QStringLiteral("7"));
    dlg.findChild<QPushButton*>(QStringLiteral("c1"))->click();
    EXPECT_EQ(fake.messages.numbers(), (std::vector<int>{10121, 10121}));
    EXPECT_EQ(dlg.focusWidget(), field(dlg, 1015));

    field(dlg, 1015)->setText(QStringLiteral("10"));
    dlg.findChild<QPushButton*>(QStringLiteral("c1"))->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.mac(), (MacAddress{0x07, 0x00, 0x07, 0x10, 0x00, 0x00}));
}

TEST_F(MacDlgTest, TypedLettersShowInUpperCase) {
    field(dlg, 1012)->clear();
    field(dlg, 1012)->setFocus();
    // The letters are typed through the field's own key handling, which is what turns them to
    // upper case.
    QTest::keyClicks(field(dlg, 1012), QStringLiteral("ab"));
    EXPECT_EQ(field(dlg, 1012)->text(), QStringLiteral("AB"));
}

// Address commands with scripted dialogs and a selection the test controls.
struct FixedSelection : UnitSelection {
    const UnitRecord* unit = nullptr;
    // Returns whatever the test points unit at; nullptr stands for no selection.
    const UnitRecord* selectedUnit() const override { return unit; }
};
// Address dialogs that count their openings and are always cancelled.
struct CountingAddressDialogs : AddressDialogs {
    // Each opening is counted and returns nullopt, the cancel answer, so no command ever sends a
    // request.
    std::optional<AddressSettings> editAddress(const UnitRecord&, const AddressSettings&) override {
        ++ipCalls;
        return std::nullopt;
    }
    std::optional<MacAddress> editMac(const UnitRecord&, const MacLogin&) override {
        ++macCalls;
        return std::nullopt;
    }
    int ipCalls = 0;
    int macCalls = 0;
};

TEST(AddressCommands, RoutesTheCommandsAndTheCtrlMKey) {
    test::FakeServices fake;
    RunState state;
    FixedSelection selection;
    CountingAddressDialogs dialogs;
    AddressCommands commands(fake.services, state, selection, dialogs);
    EXPECT_TRUE(commands.handlesCommand(cmdid::SetIp));
    EXPECT_TRUE(commands.handlesCommand(cmdid::SetMac));
    EXPECT_TRUE(commands.handlesCommand(cmdid::SetMacKey));
    EXPECT_FALSE(commands.handlesCommand(cmdid::Search));

    // Without a selection SetMacKey shows nothing, while SetMac and SetIp each show 10103.
    commands.runCommand(cmdid::SetMacKey); // the key is silent without a selection
    EXPECT_TRUE(fake.messages.shown.empty());
    commands.runCommand(cmdid::SetMac);
    commands.runCommand(cmdid::SetIp);
    EXPECT_EQ(fake.messages.numbers(), (std::vector<int>{10103, 10103}));

    const UnitRecord unit = macRecord();
    selection.unit = &unit;
    commands.runCommand(cmdid::SetIp);
    commands.runCommand(cmdid::SetMacKey);
    commands.runCommand(cmdid::SetMac);
    // With a selection, SetIp opened the address dialog once, and SetMacKey and SetMac each opened
    // the MAC dialog.
    EXPECT_EQ(dialogs.ipCalls, 1);
    EXPECT_EQ(dialogs.macCalls, 2);
    EXPECT_TRUE(fake.links.log.sent.empty()); // both dialogs were cancelled
}

TEST(AddressCommands, QtDialogsBuildTheirDialogs) {
    // The Qt dialogs are wired as in production; nothing runs until a command is chosen.
    test::FakeServices fake;
    RunState state;
    FixedSelection selection;
    // The dialogs get a null parent. Only construction and wiring are checked here; no dialog is
    // opened.
    QtAddressDialogs dialogs(fake.services, nullptr);
    AddressCommands commands(fake.services, state, selection, dialogs);
    EXPECT_TRUE(commands.handlesCommand(cmdid::SetIp));
}

TEST(AddressCommands, OwnRuleAOfTheSelectedUnit) {
    test::FakeServices fake;
    RunState state;
    FixedSelection selection;
    CountingAddressDialogs dialogs;
    AddressCommands commands(fake.services, state, selection, dialogs);
    // With nothing selected, SetIp stays enabled so that running it can report the missing
    // selection.
    EXPECT_TRUE(commands.commandEnabled(cmdid::SetIp)) << "no selection: enabled, the command reports it";
    for (std::uint8_t code : {'V', '0'}) { // a vision system, a laser marker
        UnitRecord unit = macRecord();
        unit.modelCode = code;
        selection.unit = &unit;
        EXPECT_FALSE(commands.commandEnabled(cmdid::SetIp)) << code;
        EXPECT_TRUE(commands.commandEnabled(cmdid::SetMac)) << code;
    }
    // The '%' record from macRecord enables SetIp again.
    const UnitRecord qmy = macRecord();
    selection.unit = &qmy;
    EXPECT_TRUE(commands.commandEnabled(cmdid::SetIp));
}

} // namespace
} // namespace orvex
