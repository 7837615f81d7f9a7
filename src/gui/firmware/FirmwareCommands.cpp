/*
 * Answers only for the firmware-update id, leaves its enabling to commandAllowedFor() for the
 * selected unit, and runs it through runFirmwareUpdate() with the window's services, state and
 * dialogs.
 */
#include "gui/firmware/FirmwareCommands.h"

#include "core/commands/CommandIds.h"
#include "core/commands/EnableRules.h"
#include "core/firmware/FirmwareCommand.h"

namespace orvex {

bool FirmwareCommands::handlesCommand(int id) const {
    return id == cmdid::FirmwareUpdate;
}

bool FirmwareCommands::commandEnabled(int id) const {
    return commandAllowedFor(id, m_selection.selectedUnit());
}

void FirmwareCommands::runCommand(int id) {
    if (id == cmdid::FirmwareUpdate)
        runFirmwareUpdate(m_services, m_state, m_selection.selectedUnit(), m_dialogs);
}

} // namespace orvex
