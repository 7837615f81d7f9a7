#pragma once
#include "core/commset/CommSettings.h"
#include "core/commset/SettingsCheck.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace orvex {

// The QM9 option dialog 182 (end code, destination unit-number table, tool connection) and the
// per-unit-number dialog 188 as values and rules, shared by the dialogs and the command line.

inline constexpr std::size_t kQm9UnitRows = 20; // destination unit numbers 1 to 20

// Control ids of dialog 182.
namespace qm9opt {
inline constexpr int EndCode = 1038, EndWait = 1043, UseUnitTable = 1120, UnitTable = 1124, ToolMode = 1098,
                     ToolProtocol = 1101, ToolCommMode = 1097, ToolPort = 1150, ToolIdle = 1151;
}
// Control ids of dialog 188.
namespace qm9unit {
inline constexpr int Label = 1122, Address = 1126, EeLabel = 1123, UseEe = 1144, Port = 1153;
}

// Message numbers of the two dialogs.
namespace qm9optmsg {
inline constexpr int EndWaitRange = 61299, ToolPortRange = 61292, ToolPort9090 = 61270, ToolIdleRange = 61213,
                     UnitAddressRange = 61220, UnitPortRange = 61293, UnitNumberLabel = 61253;
}

// The values of dialog 182's controls other than the unit table, as the operator left them.
struct Qm9OptionForm {
    int endCode = 0;      // list 1038: 0 CR, 1 CR+LF, 2 NONE; -1 for a code the list does not offer
    std::string endWait;  // box 1043, no-terminator judgment time in ms
    std::string toolPort; // box 1150, the tool connection's listening port
    std::string toolIdle; // box 1151, the tool connection's idle time in seconds
    bool operator==(const Qm9OptionForm&) const = default;
};

// The form as dialog 182 opens on the record.
Qm9OptionForm qm9OptionFormOf(const CommSettings& settings);

// True when the unit table applies to the user connection: UDP general-purpose, or VORLINKS as
// client over UDP or TCP (bit 7 of protocolFlags UDP, bit 0 general-purpose; bit 0 of
// connectionFlags client).
bool qm9UnitTableAvailable(std::int32_t protocolFlags, std::int32_t connectionFlags);

// Dialog 182's OK check, the first refusal in this order: a box that holds no number (61719,
// boxes 1043, 1150, 1151); no-terminator time above 100 (61299); tool port outside 502 to 65534
// (61292) or 9090, the unit protocol's own port (61270); tool idle time above 1800 (61213).
std::optional<SettingsCheckFailure> checkQm9Options(const Qm9OptionForm& form);

// What dialog 182 hands back on OK for a form that passed its check: the record with the end
// code, the no-terminator time and the tool connection's port and idle time from the form. The
// unit-table fields are the record's own: the dialog keeps them there as the operator edits.
CommSettings qm9OptionResult(const CommSettings& settings, const Qm9OptionForm& form);

// The tick states of the 20 rows as the first four bytes of unitEnabledBits (bits of numbers
// 21 to 32 cleared); the other bytes are left.
void setQm9UnitTicks(CommSettings& settings, std::uint32_t rowTicks);
std::uint32_t qm9UnitTicks(const CommSettings& settings);

// The values of dialog 188's controls for row `row` (0-based; unit number row + 1).
struct Qm9UnitNumberForm {
    std::uint32_t address = 0; // box 1126
    std::string port;          // box 1153
    bool useEe = false;        // check box 1144: the unit number uses unit number 'EE'
    bool operator==(const Qm9UnitNumberForm&) const = default;
};

// The form as dialog 188 opens on a row (row below kQm9UnitRows).
Qm9UnitNumberForm qm9UnitNumberFormOf(const CommSettings& settings, std::size_t row);

// Dialog 188's OK check, the first refusal in this order: the address 0.0.0.0, *.*.*.0 or
// *.*.*.255 (61220; the first octet is not examined); a port box that holds no number (61719);
// a port outside 502 to 65534 (61293).
std::optional<SettingsCheckFailure> checkQm9UnitNumber(const Qm9UnitNumberForm& form);

// The record with the row's address, port and 'EE' bit from a form that passed its check.
CommSettings qm9UnitNumberResult(const CommSettings& settings, std::size_t row, const Qm9UnitNumberForm& form);

} // namespace orvex
