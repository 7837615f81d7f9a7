#pragma once
#include "core/commands/CommandTarget.h"
#include "core/commands/RunState.h"
#include "core/commands/Services.h"
#include "core/environment/EnvironmentDialogs.h"

namespace orvex {

// Command 32792 (environment settings) of the main window; it concerns no unit.
class EnvironmentCommands : public CommandTarget {
public:
    EnvironmentCommands(const Services& services, RunState& state, EnvironmentDialogs& dialogs)
        : m_services(services), m_state(state), m_dialogs(dialogs) {}

    bool handlesCommand(int id) const override;
    void runCommand(int id) override;

private:
    const Services& m_services;
    RunState& m_state;
    EnvironmentDialogs& m_dialogs;
};

} // namespace orvex
