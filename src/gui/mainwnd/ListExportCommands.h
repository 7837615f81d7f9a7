#pragma once
#include "core/commands/CommandTarget.h"
#include "core/commands/RunState.h"
#include "core/commands/Services.h"

namespace orvex {

// Command 32830 (File > Export list): the listed units to a CSV file chosen in the save chooser.
class ListExportCommands : public CommandTarget {
public:
    ListExportCommands(const Services& services, const RunState& state) : m_services(services), m_state(state) {}

    bool handlesCommand(int id) const override;
    void runCommand(int id) override;

private:
    const Services& m_services;
    const RunState& m_state;
};

} // namespace orvex
