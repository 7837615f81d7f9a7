#pragma once
#include "core/commands/CommandTarget.h"
#include "core/commands/Services.h"
#include "core/list/PcAddressDialogs.h"

namespace orvex {

// The PC-address commands of the main window: 32821 (dialog 165, PC address) and the hidden
// Ctrl+I key (cmdid::DirectedAddress: dialog 169, directed search). They concern no unit.
class PcAddressCommands : public CommandTarget {
public:
    PcAddressCommands(const Services& services, PcAddressDialogs& dialogs) : m_services(services), m_dialogs(dialogs) {}

    bool handlesCommand(int id) const override;
    void runCommand(int id) override;

private:
    const Services& m_services;
    PcAddressDialogs& m_dialogs;
};

} // namespace orvex
