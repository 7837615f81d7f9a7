#pragma once
#include "core/commands/CommandTarget.h"
#include "core/commands/RunState.h"
#include "core/commands/Services.h"
#include "core/commands/UnitSelection.h"
#include "core/firmware/FirmwareDialogs.h"

namespace orvex {

// The firmware command of the main window: 32773 (firmware update) for the selected unit,
// enabled by rule B.
class FirmwareCommands : public CommandTarget {
public:
    FirmwareCommands(const Services& services, RunState& state, const UnitSelection& selection,
                     FirmwareDialogs& dialogs)
        : m_services(services), m_state(state), m_selection(selection), m_dialogs(dialogs) {}

    bool handlesCommand(int id) const override;
    bool commandEnabled(int id) const override;
    void runCommand(int id) override;

private:
    const Services& m_services;
    RunState& m_state;
    const UnitSelection& m_selection;
    FirmwareDialogs& m_dialogs;
};

} // namespace orvex
