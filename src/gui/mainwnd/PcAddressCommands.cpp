/*
 * Handles the PC-address and directed-address commands, each passed to its own runner function
 * with the services and the dialogs object.
 */
#include "gui/mainwnd/PcAddressCommands.h"

#include "core/commands/CommandIds.h"
#include "core/list/PcAddressCommand.h"

namespace orvex {

bool PcAddressCommands::handlesCommand(int id) const {
    return id == cmdid::PcAddress || id == cmdid::DirectedAddress;
}

void PcAddressCommands::runCommand(int id) {
    if (id == cmdid::PcAddress)
        runPcAddress(m_services, m_dialogs);
    else if (id == cmdid::DirectedAddress)
        runDirectedSearch(m_services, m_dialogs);
}

} // namespace orvex
