#pragma once
#include "core/commands/CommandResult.h"
#include "core/commands/RunState.h"
#include "core/commands/Services.h"
#include "core/commset/CommsetDialogs.h"
#include "core/protocol/UnitWriteLog.h"

#include <vector>

namespace orvex {

struct SettingsWrite;
struct UnitRecord;

// Message numbers of command 32795 (communication settings).
namespace commsetmsg {
inline constexpr int SelectSettingsUnit = 10123, UnsupportedVersion = 61242;
}

// Command 32795 (communication settings) on the selected unit: the settings read, question 61242
// for a first-generation cassette, the family's dialog (the cassettes move between their TCP and
// UDP forms while a form closes with dialogDone 0, edits kept), and on OK the family's write frame
// with its letter to currentDestination and the single-reply wait with the write wait letter,
// which shows 10124 or the failure message. Message 10123 (select a unit whose settings can be set)
// without a selection or for a family without settings: NoSelection. A unit that does not answer
// the read ends the command without a message: NotFound.
CommandResult runCommSettings(const Services& services, RunState& state, const UnitRecord* selected,
                              CommsetDialogs& dialogs);

// The values of a settings write as the change log shows them: the write letter, frame length and
// the channels' modes, speeds, ports and peer addresses (never the unit's access text, which the
// frame carries back). A settings-file load logs with
// `logUnitWrite(services, unit, "settings-load", loggedCommSettings(settings, write), result)`.
std::vector<LoggedValue> loggedCommSettings(const CommSettings& settings, const SettingsWrite& write);

} // namespace orvex
