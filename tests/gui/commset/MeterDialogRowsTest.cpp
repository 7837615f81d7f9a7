// The dialog table's rows of dialogs 175, 187 and 189: command 32795 is enabled for their
// families, and QtCommsetDialogs shows the family's class and hands back what it confirmed.
#include "FakeServices.h"
#include "core/commset/CommsetFamilies.h"
#include "gui/commset/CommsetDialogTable.h"
#include "gui/commset/QtCommsetDialogs.h"

#include <QAbstractButton>
#include <QDialog>
#include <QWidget>

#include <gtest/gtest.h>

namespace orvex {
namespace {

// Each row goes through the real family lookup and the dialog table. The runner stands in for the
// operator, so no dialog waits for input.
TEST(MeterDialogRows, TheFamiliesOpenTheirDialogThroughTheTable) {
    // One expected pairing: the model byte, the dialog id its family must name, and the Qt class
    // the table must build for that id. 'X' and 'Y' share dialog 189 and its class.
    struct Row {
        std::uint8_t code;
        int dialogId;
        const char* className;
    };
    const Row rows[] = {
        {'T', 175, "orvex::JDK4CommSetUdpDlg"},
        {'U', 187, "orvex::AmpoCommSetUdpDlg"},
        {'X', 189, "orvex::PX5NACommSetDlg"},
        {'Y', 189, "orvex::PX5NACommSetDlg"},
    };
    // fake and window are declared before dialogs, so they are destroyed after it.
    test::FakeServices fake;
    QWidget window;
    QtCommsetDialogs dialogs(fake.services, &window);
    std::string shown;
    // The runner records the built dialog's dynamic class name from its meta-object and clicks the
    // control named c1. It then reports acceptance from the dialog's own result, so a refusal by
    // the dialog's checks would come back as false.
    dialogs.setRunner([&shown](QDialog& dialog) {
        shown = dialog.metaObject()->className();
        dialog.findChild<QAbstractButton*>(QStringLiteral("c1"))->click();
        return dialog.result() == QDialog::Accepted;
    });
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        // A null family stops the whole test here, not only this row, because ASSERT returns from
        // the test body and every later line dereferences family.
        const CommsetFamily* family = commsetFamilyFor(r.code);
        ASSERT_NE(family, nullptr);
        EXPECT_EQ(family->dialogId, r.dialogId);
        EXPECT_TRUE(commsetDialogsExist(*family));

        // The unit and the settings carry the same model code, and the code is checked below to
        // come back unchanged.
        UnitRecord unit;
        unit.modelCode = r.code;
        CommSettings s;
        s.modelCode = r.code;
        // Values every one of the three checks accepts.
        s.serverPort = 5000;
        // localPort 0 belongs to the set of values the comment above describes as accepted by all
        // three checks.
        s.localPort = 0;
        s.peerPort = 6000;
        s.stationNumber = 1;
        // The dialog id is taken from the row, and the family's id has just been checked against
        // it, so both lookups must agree.
        const CommsetDialogResult result = dialogs.editSettings(r.dialogId, s, unit);
        EXPECT_EQ(shown, r.className);
        EXPECT_TRUE(result.ok);
        // serverPort coming back as 5000 shows that the OK handed back the value the dialog was
        // opened with.
        EXPECT_EQ(result.settings.serverPort, 5000);
        EXPECT_EQ(result.settings.modelCode, r.code);
    }
}

// OK pressed without an edit hands back what the family's confirm column makes of the record, so
// that orvex-cli, which applies that column, writes what the window writes.
TEST(MeterDialogRows, UnchangedOkHandsBackWhatTheConfirmColumnMakes) {
    // Only the mode fields vary between cases. The rest of the record below is the same for all
    // cases, so any mismatch comes from how these fields are treated.
    struct Case {
        const char* name;
        std::uint8_t code;
        std::int32_t protocolFlags, connectionFlags;
        std::int32_t operatingMode, protocolCode; // the JD-K4's
        std::uint8_t continuousOutput;
    };
    const Case cases[] = {
        {"JD-K4 standard mode", 'T', 0x04, 0x01, 0, 0, 0},
        {"JD-K4 iQSS mode with VORLINKS and no continuous output", 'T', 0x04, 0x01, 1, 0, 0},
        {"JD-K4 iQSS mode with a protocol code without an entry", 'T', 0x84, 0, 1, 7, 1},
        {"PX8N-NU on TCP and VORLINKS, reporting a connection byte", 'U', 0, 0x81, 0, 0, 0},
        {"PX5N-A with odd mode bytes", 'X', 3, 5, 0, 0, 0},
        {"PX5N-Y, web server off, system web on", 'Y', 8, 2, 0, 0, 0},
    };
    test::FakeServices fake;
    QWidget window;
    QtCommsetDialogs dialogs(fake.services, &window);
    dialogs.setRunner([](QDialog& dialog) {
        dialog.findChild<QAbstractButton*>(QStringLiteral("c1"))->click();
        return dialog.result() == QDialog::Accepted;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CommsetFamily* family = commsetFamilyFor(c.code);
        // confirm is called below, so a family without one ends the test here.
        ASSERT_TRUE(family && family->confirm);
        UnitRecord unit;
        unit.modelCode = c.code;
        CommSettings s;
        s.modelCode = c.code;
        s.ipAddress = 0xC0A80114u;
        s.peerAddress = 0xC0A8010Au;
        s.serverPort = 5000;
        s.localPort = 0;
        s.peerPort = 6000;
        s.stationNumber = 1;
        // Starting dialogDone at 0 means the whole-record comparison below sees anything either
        // side writes into it.
        s.dialogDone = 0;
        s.protocolFlags = c.protocolFlags;
        s.connectionFlags = c.connectionFlags;
        s.operatingMode = c.operatingMode;
        s.protocolCode = c.protocolCode;
        s.continuousOutput = c.continuousOutput;
        // Unlike the first test, the dialog id comes from the family itself.
        const CommsetDialogResult result = dialogs.editSettings(family->dialogId, s, unit);
        ASSERT_TRUE(result.ok);
        // Whole-record equality: an untouched OK must give exactly what confirm makes of the same
        // record and unit.
        EXPECT_EQ(result.settings, family->confirm(s, unit));
        // fake.messages is shared by all cases and never cleared here, so this also fails if an
        // earlier case showed a message.
        EXPECT_TRUE(fake.messages.shown.empty());
    }
}

} // namespace
} // namespace orvex
