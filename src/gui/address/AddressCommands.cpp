/*
 * Receives three command ids from the main window. It enables each one by the shared enable rule
 * for the currently selected unit, and passes the selection, run state, services and dialogs on to
 * the matching address command. Any other id is ignored.
 */
#include "gui/address/AddressCommands.h"

#include "core/address/AddressCommand.h"
#include "core/commands/CommandIds.h"
#include "core/commands/EnableRules.h"

namespace orvex {

bool AddressCommands::handlesCommand(int id) const {
    return id == cmdid::SetIp || id == cmdid::SetMac || id == cmdid::SetMacKey;
}

bool AddressCommands::commandEnabled(int id) const {
    // The same rule decides all three ids; only the selected unit is passed in.
    return commandAllowedFor(id, m_selection.selectedUnit());
}

void AddressCommands::runCommand(int id) {
    // The record is copied by the commands before any dialog opens.
    const UnitRecord* selected = m_selection.selectedUnit();
    switch (id) {
    case cmdid::SetIp:
        runSetIp(m_services, m_state, selected, m_dialogs);
        break;
    case cmdid::SetMac:
        runSetMac(m_services, m_state, selected, m_dialogs);
        break;
    case cmdid::SetMacKey:
        runSetMacKey(m_services, m_state, selected, m_dialogs);
        break;
    default:
        break;
    }
}

} // namespace orvex
