// Command 32795 (communication settings) in the main window: its routing, its enable rule over
// the dialog table, and the dialogs' runner for ids without a dialog. Commands 32796, 32797 and
// 32798 (settings data files and the page): rule C and their routing to the core commands.
#include "gui/commset/CommsetCommands.h"
#include "FakeServices.h"
#include "TempDir.h"
#include "TestFiles.h"
#include "core/commands/CommandIds.h"
#include "core/commset/CommsetFamilies.h"
#include "core/commset/SettingsUnitSide.h"
#include "core/units/UnitRecord.h"
#include "gui/commset/CommsetDialogTable.h"
#include "gui/commset/QtCommsetDialogs.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace orvex {
namespace {

// Selection stub whose selectedUnit returns whatever pointer the test stores, with null meaning no
// unit is selected; the pointer is not owned, so each test points it at a local that must outlive
// the command calls.
struct FixedSelection : UnitSelection {
    const UnitRecord* unit = nullptr;
    const UnitRecord* selectedUnit() const override { return unit; }
};

// Dialogs that record their openings and end with Cancel.
struct CancellingDialogs : CommsetDialogs {
    // Records each dialog id it is asked to open and answers ok=false with the settings unchanged,
    // so the command under test always sees a Cancel.
    CommsetDialogResult editSettings(int dialogId, const CommSettings& settings, const UnitRecord&) override {
        opened.push_back(dialogId);
        return {false, settings};
    }
    std::vector<int> opened;
};

// The model code is the key that commsetFamilyFor looks up, and it is also copied into the last
// MAC byte so units built from different codes differ.
UnitRecord unitOf(std::uint8_t code) {
    UnitRecord u;
    u.modelCode = code;
    u.firmwareVersion = {0x01, 0x02};
    u.macAddress = {0x02, 0x00, 0x00, 0x00, 0x70, code};
    return u;
}

// Fresh fakes per test; CommsetCommands keeps references to state, selection and dialogs, so these
// members must outlive each commands object.
struct CommsetCommandsTest : ::testing::Test {
    test::FakeServices fake;
    RunState state;
    FixedSelection selection;
    CancellingDialogs dialogs;
};

TEST_F(CommsetCommandsTest, EnabledWithoutASelectionAndForUnitsWithoutSettings) {
    CommsetCommands commands(fake.services, state, selection, dialogs);
    EXPECT_TRUE(commands.handlesCommand(cmdid::CommSettings));
    EXPECT_FALSE(commands.handlesCommand(cmdid::SetIp));
    EXPECT_TRUE(commands.commandEnabled(cmdid::CommSettings));
    commands.runCommand(cmdid::CommSettings);
    // Model '$' has no settings family, yet the command stays enabled and, like the no-selection
    // run above, ends in message 10123 without opening a link.
    const UnitRecord logger = unitOf('$');
    selection.unit = &logger;
    EXPECT_TRUE(commands.commandEnabled(cmdid::CommSettings));
    commands.runCommand(cmdid::CommSettings);
    // One 10123 per run: the first with no selection, the second with the '$' unit.
    EXPECT_EQ(fake.messages.numbers(), (std::vector<int>{10123, 10123}));
    EXPECT_EQ(fake.links.log.opened, 0);
}

TEST_F(CommsetCommandsTest, AFamilyWithSettingsNeedsEveryOneOfItsDialogs) {
    CommsetCommands commands(fake.services, state, selection, dialogs);
    // Each code here has a family; commsetFamilyFor's result is dereferenced below without a null
    // check.
    for (const char* c = "%-@TSQRUXY"; *c; ++c) {
        const UnitRecord unit = unitOf(static_cast<std::uint8_t>(*c));
        selection.unit = &unit;
        const CommsetFamily& family = *commsetFamilyFor(unit.modelCode);
        // A udpDialogId of 0 means the family has no UDP dialog, so only the main dialog row must
        // exist; otherwise both rows must be in the table.
        const bool exist =
            commsetDialogRow(family.dialogId) && (family.udpDialogId == 0 || commsetDialogRow(family.udpDialogId));
        EXPECT_EQ(commands.commandEnabled(cmdid::CommSettings), exist) << *c;
        if (!exist) {
            commands.runCommand(cmdid::CommSettings); // a disabled command does nothing
            // The disabled run must not have opened the unit link.
            EXPECT_EQ(fake.links.log.opened, 0) << *c;
        }
    }
}

TEST_F(CommsetCommandsTest, RunsTheCommandOnTheSelectedUnit) {
    // The extra argument is a callable over the family; this one accepts every family.
    CommsetCommands commands(fake.services, state, selection, dialogs, [](const CommsetFamily&) { return true; });
    const UnitRecord unit = unitOf('X');
    selection.unit = &unit;
    CommSettings held;
    // Copies the unit's fields into the UnitRecord part of held, so the scripted reply describes
    // the selected unit.
    static_cast<UnitRecord&>(held) = unit;
    fake.links.script({{0, encodeSettingsReply(*commsetFamilyFor('X'), held, 0xD0)}});
    EXPECT_TRUE(commands.commandEnabled(cmdid::CommSettings));
    commands.runCommand(cmdid::CommSettings);
    // Family 'X' opens dialog 189 exactly once.
    EXPECT_EQ(dialogs.opened, (std::vector<int>{189}));
    // The single frame sent is the settings read; Cancel means no write frame follows it.
    EXPECT_EQ(fake.links.log.sent.size(), 1u); // cancelled: no write
}

TEST_F(CommsetCommandsTest, SettingsFileCommandsFollowRuleC) {
    CommsetCommands commands(fake.services, state, selection, dialogs);
    const int ids[] = {cmdid::SaveSettings, cmdid::WriteSettings, cmdid::Print};
    for (int id : ids) {
        EXPECT_TRUE(commands.handlesCommand(id));
        EXPECT_FALSE(commands.commandEnabled(id)) << "no selection " << id;
    }
    // '$' is added to the codes; only '%', '-' and '@' have a settings file, and only those enable
    // the three file commands.
    for (const char* c = "%-@TSQRUXY$"; *c; ++c) {
        const UnitRecord unit = unitOf(static_cast<std::uint8_t>(*c));
        selection.unit = &unit;
        const bool withFile = *c == '%' || *c == '-' || *c == '@';
        for (int id : ids) {
            EXPECT_EQ(commands.commandEnabled(id), withFile) << *c << " " << id;
            if (!withFile)
                commands.runCommand(id); // disabled: nothing happens
        }
    }
    EXPECT_EQ(fake.links.log.opened, 0);
    // Running the disabled commands neither opened a link nor showed a message.
    EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(CommsetCommandsTest, SettingsFileCommandsRunOnTheSelectedUnit) {
    CommsetCommands commands(fake.services, state, selection, dialogs);
    test::TempDir dir;
    const UnitRecord unit = unitOf('-');
    selection.unit = &unit;
    CommSettings held;
    static_cast<UnitRecord&>(held) = unit;
    const CommsetFamily& family = *commsetFamilyFor('-');
    // Re-arms the link with a settings reply before each command that reads the unit.
    auto answerRead = [&] { fake.links.script({{0, encodeSettingsReply(family, held, 0xD2)}}); };

    answerRead();
    // The fake file chooser answers with this path.
    fake.files.answers = {(dir / "rz.cfg").string()};
    commands.runCommand(cmdid::SaveSettings);
    const std::string saved = test::readAll(dir / "rz.cfg");
    EXPECT_EQ(saved.substr(0, 7), "QMY_ETC");
    // A 12-byte header that begins with the 7-character tag, followed by 480 bytes of settings.
    EXPECT_EQ(saved.size(), 12u + 480u);

    fake.files.answers = {(dir / "rz.cfg").string()};
    fake.links.script({{0, {0x88, 0xD3, 0x00}}});
    commands.runCommand(cmdid::WriteSettings);
    // sent[0] is the read made by SaveSettings; sent[1] is the write made by WriteSettings.
    ASSERT_EQ(fake.links.log.sent.size(), 2u);
    // The write carries the file's bytes after its 12-byte header.
    EXPECT_EQ(fake.links.log.sent[1].bytes, std::vector<std::uint8_t>(saved.begin() + 12, saved.end()));

    answerRead();
    commands.runCommand(cmdid::Print);
    ASSERT_EQ(fake.printer.pages.size(), 1u);
    EXPECT_EQ(fake.printer.pages[0][1], "Type:RZ Ethernet Cassete");
    // One message from the save and one from the write, in that order; Print adds none.
    EXPECT_EQ(fake.messages.numbers(), (std::vector<int>{61205, 10124}));
}

TEST(QtCommsetDialogs, AnIdWithoutADialogEndsAsCancelled) {
    test::FakeServices fake;
    QWidget window;
    QtCommsetDialogs dialogs(fake.services, &window);
    // Finds the lowest id from 1 upward that has no row in the dialog table.
    int missing = 1;
    while (commsetDialogRow(missing))
        ++missing;
    CommSettings s;
    // dialogDone starts at 0 so the test can see it set to 1, while serverPort shows that the
    // other fields pass through untouched.
    s.dialogDone = 0;
    s.serverPort = 9999;
    const CommsetDialogResult r = dialogs.editSettings(missing, s, unitOf('%'));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.settings.dialogDone, 1);
    EXPECT_EQ(r.settings.serverPort, 9999);
}

} // namespace
} // namespace orvex
