#pragma once
#include "core/commands/Services.h"
#include "core/list/PcAddressDialogs.h"

namespace orvex {

// Command 32821 (PC address): dialog 165 with the stored choice and the PC's first five
// addresses; OK stores the choice in section "SetOwnIP". True when it was stored.
bool runPcAddress(const Services& services, PcAddressDialogs& dialogs);

// The hidden Ctrl+I key: dialog 169 (directed search); OK stores "Enviroment"/"ipaddress" and
// "use_checkflg". True when they were stored.
bool runDirectedSearch(const Services& services, PcAddressDialogs& dialogs);

} // namespace orvex
