#pragma once
#include "core/commands/CommandTarget.h"
#include "core/commands/RunState.h"
#include "core/commands/Services.h"
#include "core/commands/UnitSelection.h"

namespace orvex {

// Command 32823 (continuous output) of the list's context menu: switches the selected JD-K4's
// continuous output; checked while the unit's output is on.
class ContinuousOutputCommands : public CommandTarget {
public:
    ContinuousOutputCommands(const Services& services, RunState& state, const UnitSelection& selection)
        : m_services(services), m_state(state), m_selection(selection) {}

    bool handlesCommand(int id) const override;
    bool commandChecked(int id) const override;
    void runCommand(int id) override;

private:
    const Services& m_services;
    RunState& m_state;
    const UnitSelection& m_selection;
};

} // namespace orvex
