#pragma once
#include "core/address/AddressCommand.h"
#include "core/commands/CommandIds.h"

#include <memory>

class QWidget;

namespace orvex {

struct Services;
struct RunState;

// Shows the family dialog of the record modally.
class QtAddressDialogRunner : public AddressDialogRunner {
public:
    QtAddressDialogRunner(const Services& services, QWidget* parent) : m_services(services), m_parent(parent) {}
    std::optional<AddressSettings> run(const UnitRecord& record, const AddressSettings& initial) override;

private:
    const Services& m_services;
    QWidget* m_parent;
};

// Shows MacDlg modally.
class QtMacDialogRunner : public MacDialogRunner {
public:
    QtMacDialogRunner(const Services& services, QWidget* parent) : m_services(services), m_parent(parent) {}
    std::optional<MacAddress> run(const UnitRecord& record, const MacLogin& login) override;

private:
    const Services& m_services;
    QWidget* m_parent;
};

// The address commands of the main window: 32772 (IP address setting), 32781 (MAC address
// setting) and the Ctrl+M key (cmdid::SetMacKey), which is 32781 without the message for an
// empty selection.
class AddressCommands : public CommandTarget {
public:
    AddressCommands(const Services& services, RunState& state, UnitSelection& selection, QWidget* parent);
    // With other dialog runners (tests).
    AddressCommands(const Services& services, RunState& state, UnitSelection& selection,
                    AddressDialogRunner& addressDialog, MacDialogRunner& macDialog);

    bool handlesCommand(int id) const override;
    void runCommand(int id) override;

private:
    const Services& m_services;
    RunState& m_state;
    UnitSelection& m_selection;
    std::unique_ptr<AddressDialogRunner> m_ownAddressDialog;
    std::unique_ptr<MacDialogRunner> m_ownMacDialog;
    AddressDialogRunner& m_addressDialog;
    MacDialogRunner& m_macDialog;
};

} // namespace orvex
