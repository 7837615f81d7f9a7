// The address commands of the main window: their routing and their enable rule.
#include "gui/address/AddressCommands.h"
#include "FakeServices.h"
#include "core/commands/CommandIds.h"
#include "core/units/UnitRecord.h"
#include "gui/address/QtAddressDialogs.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

UnitRecord macRecord() {
    UnitRecord r;
    r.modelCode = '%';
    r.macAddress = {0x02, 0x00, 0x0A, 0xBC, 0x02, 0xFF};
    return r;
}

// Address commands with scripted dialogs and a selection the test controls.
struct FixedSelection : UnitSelection {
    const UnitRecord* unit = nullptr;
    const UnitRecord* selectedUnit() const override { return unit; }
};
// Address dialogs that count their openings and are always cancelled.
struct CountingAddressDialogs : AddressDialogs {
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
    EXPECT_EQ(dialogs.ipCalls, 1);
    EXPECT_EQ(dialogs.macCalls, 2);
    EXPECT_TRUE(fake.links.log.sent.empty()); // both dialogs were cancelled
}

TEST(AddressCommands, QtDialogsBuildTheirDialogs) {
    // The Qt dialogs are wired as in production; nothing runs until a command is chosen.
    test::FakeServices fake;
    RunState state;
    FixedSelection selection;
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
    EXPECT_TRUE(commands.commandEnabled(cmdid::SetIp)) << "no selection: enabled, the command reports it";
    for (std::uint8_t code : {'V', '0'}) { // a vision system, a laser marker
        UnitRecord unit = macRecord();
        unit.modelCode = code;
        selection.unit = &unit;
        EXPECT_FALSE(commands.commandEnabled(cmdid::SetIp)) << code;
        EXPECT_TRUE(commands.commandEnabled(cmdid::SetMac)) << code;
    }
    const UnitRecord qmy = macRecord();
    selection.unit = &qmy;
    EXPECT_TRUE(commands.commandEnabled(cmdid::SetIp));
}

} // namespace
} // namespace orvex
