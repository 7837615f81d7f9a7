/*
 * Answers only the environment-settings command id and runs runEnvironmentSettings with the
 * services, run state and dialog interface held by reference.
 */
#include "gui/environment/EnvironmentCommands.h"

#include "core/commands/CommandIds.h"
#include "core/environment/EnvironmentCommand.h"

namespace orvex {

bool EnvironmentCommands::handlesCommand(int id) const {
    return id == cmdid::Environment;
}

void EnvironmentCommands::runCommand(int id) {
    if (id == cmdid::Environment)
        runEnvironmentSettings(m_services, m_state, m_dialogs);
}

} // namespace orvex
