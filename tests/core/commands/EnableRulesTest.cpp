/*
 * Tests commandAllowedFor against a table of model codes, firmware bytes and commands. Rule A
 * gates SetIp by model and, for QM9 CPU, by firmware version; rule B gates FirmwareUpdate by
 * model; rule C gates saving, writing and printing. A null record stands for no selected unit, and
 * any command outside the three rules stays allowed.
 */
#include "core/commands/EnableRules.h"
#include "core/commands/CommandIds.h"
#include "core/units/UnitRecord.h"

#include <gtest/gtest.h>

#include <optional>

namespace orvex {
namespace {

// Each case holds a model code (or none), two firmware bytes, a command id and the result
// commandAllowedFor is expected to give.
struct RuleCase {
    const char* what;
    std::optional<std::uint8_t> code; // nullopt: no selected unit
    std::uint8_t fw0, fw1;
    int command;
    bool allowed;
};

// Only the model code and the firmware bytes are set. Every other field keeps its default, so
// these two alone decide each case.
UnitRecord unit(std::uint8_t code, std::uint8_t fw0, std::uint8_t fw1) {
    UnitRecord r;
    r.modelCode = code;
    r.firmwareVersion = {fw0, fw1};
    return r;
}

// For QM9 CPU, the firmware bytes form a version that must reach 0x0432, after a top digit of A to
// F is cleared. So A4 32 counts as 0432 and is allowed, and F0 00 counts as 0000 and is refused. A
// top digit of 9 is kept, so 9431 passes.
TEST(EnableRules, Table) {
    const RuleCase cases[] = {
        // Rule A: QM9 CPU firmware threshold 0x0432, top bits A..F cleared.
        {"QM9 CPU 0431", 'Q', 0x04, 0x31, cmdid::SetIp, false},
        {"QM9 CPU 0432", 'Q', 0x04, 0x32, cmdid::SetIp, true},
        {"QM9 CPU A432", 'Q', 0xA4, 0x32, cmdid::SetIp, true},
        {"QM9 CPU A431", 'Q', 0xA4, 0x31, cmdid::SetIp, false},
        {"QM9 CPU 9431 keeps top bits", 'Q', 0x94, 0x31, cmdid::SetIp, true},
        {"QM9 CPU F000", 'Q', 0xF0, 0x00, cmdid::SetIp, false},
        {"no selection A", std::nullopt, 0, 0, cmdid::SetIp, true},
        {"KZ300 A", '\'', 1, 0, cmdid::SetIp, false},
        {"KZ160 A", 'W', 1, 0, cmdid::SetIp, false},
        {"MR-A A", '0', 1, 0, cmdid::SetIp, false},
        {"TW series A", ':', 1, 0, cmdid::SetIp, false},
        {"PX5N-A A", 'X', 1, 0, cmdid::SetIp, true},
        {"QM-Y NC8 A", '%', 0, 0, cmdid::SetIp, true},
        {"QM9 CNX2 A (no firmware rule)", 'S', 0, 0, cmdid::SetIp, true},
        // Rule B.
        {"KZ300 B", '\'', 1, 0, cmdid::FirmwareUpdate, true},
        {"PX5N-A B", 'X', 1, 0, cmdid::FirmwareUpdate, false},
        {"PX5N-Y B", 'Y', 1, 0, cmdid::FirmwareUpdate, false},
        {"SQ2 B", '.', 1, 0, cmdid::FirmwareUpdate, false},
        {"HV501 B", '[', 1, 0, cmdid::FirmwareUpdate, false},
        {"HV502 B", '\\', 1, 0, cmdid::FirmwareUpdate, false},
        {"MR series B", '8', 1, 0, cmdid::FirmwareUpdate, false},
        {"unknown B", 'Z', 1, 0, cmdid::FirmwareUpdate, true},
        {"no selection B", std::nullopt, 0, 0, cmdid::FirmwareUpdate, true},
        // Rule C.
        {"no selection C save", std::nullopt, 0, 0, cmdid::SaveSettings, false},
        {"no selection C write", std::nullopt, 0, 0, cmdid::WriteSettings, false},
        {"no selection C print", std::nullopt, 0, 0, cmdid::Print, false},
        {"QM9 CPU C", 'Q', 0x04, 0x32, cmdid::SaveSettings, false},
        {"QM9 CPU C print", 'Q', 0x04, 0x32, cmdid::Print, false},
        {"QM-Y C", '%', 0, 0, cmdid::WriteSettings, true},
        {"RZ C", '-', 0, 0, cmdid::Print, true},
        {"converter C", '@', 0, 0, cmdid::SaveSettings, true},
        // Every other command is left alone.
        {"launch with KZ300", '\'', 0, 0, cmdid::LaunchApp, true},
        {"continuous output without unit", std::nullopt, 0, 0, cmdid::ContinuousOutput, true},
    };
    // With no code, the record pointer is null. The cases show that no selection passes rules A
    // and B but fails rule C.
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.code) {
            UnitRecord r = unit(*c.code, c.fw0, c.fw1);
            EXPECT_EQ(commandAllowedFor(c.command, &r), c.allowed);
        } else {
            EXPECT_EQ(commandAllowedFor(c.command, nullptr), c.allowed);
        }
    }
}

} // namespace
} // namespace orvex
