#pragma once
#include "core/address/AddressDialogs.h"
#include "core/commands/CommandResult.h"
#include "core/commands/RunState.h"
#include "core/commands/Services.h"

namespace orvex {

struct UnitRecord;

// Command 32772 (IP address settings): the family dialog for the selected unit, the 'A' request
// to currentDestination, the single-reply wait and its outcome message. Message 10103 (select a
// unit) without a selection.
CommandResult runSetIp(const Services& services, RunState& state, const UnitRecord* selected, AddressDialogs& dialogs);

// Command 32781 (MAC address setting): dialog 138 (MAC address) and the 'B' request. Message 10103
// (select a unit) without a selection.
CommandResult runSetMac(const Services& services, RunState& state, const UnitRecord* selected, AddressDialogs& dialogs);

// The hidden Ctrl+M key: command 32781 (MAC address setting) that shows nothing without a
// selection.
CommandResult runSetMacKey(const Services& services, RunState& state, const UnitRecord* selected,
                           AddressDialogs& dialogs);

} // namespace orvex
