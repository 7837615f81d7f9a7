#pragma once

namespace orvex {

struct UnitRecord;

// Enable rules of the unit commands, by the selected unit (null when none is selected):
// rule A for 32772 (IP address settings), rule B for 32773 (firmware update) and rule C for
// 32796, 32797 and 32798 (settings file and printout). Every other command: true.
bool commandAllowedFor(int commandId, const UnitRecord* selected);

} // namespace orvex
