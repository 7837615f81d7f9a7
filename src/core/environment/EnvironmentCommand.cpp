/*
 * Lets the dialog edit a copy of the record; only a confirmed record replaces the run state's
 * record and is saved.
 */
#include "core/environment/EnvironmentCommand.h"

namespace orvex {

bool runEnvironmentSettings(const Services& services, RunState& state, EnvironmentDialogs& dialogs) {
    std::optional<EnvironmentSettings> confirmed = dialogs.editEnvironment(state.env);
    if (!confirmed)
        return false;
    state.env = *confirmed;
    saveEnvironment(services.settings, state.env);
    return true;
}

} // namespace orvex
