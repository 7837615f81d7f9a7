#pragma once
#include "core/address/AddressDialogs.h"
#include "core/commands/CommandTarget.h"
#include "core/commands/RunState.h"
#include "core/commands/Services.h"
#include "core/commands/UnitSelection.h"

namespace orvex {

// The address commands of the main window: 32772 (IP address settings, enabled by rule A for the
// selected unit), 32781 (MAC address setting) and the Ctrl+M key (cmdid::SetMacKey), which is
// 32781 without message 10103 (select a unit) for an empty selection.
class AddressCommands : public CommandTarget {
public:
    AddressCommands(const Services& services, RunState& state, const UnitSelection& selection, AddressDialogs& dialogs)
        : m_services(services), m_state(state), m_selection(selection), m_dialogs(dialogs) {}

    bool handlesCommand(int id) const override;
    bool commandEnabled(int id) const override;
    void runCommand(int id) override;

private:
    const Services& m_services;
    RunState& m_state;
    const UnitSelection& m_selection;
    AddressDialogs& m_dialogs;
};

} // namespace orvex
