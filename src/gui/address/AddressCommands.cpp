#include "gui/address/AddressCommands.h"

#include "gui/address/IpSetDialogs.h"
#include "gui/address/MacDlg.h"
#include "core/commands/Services.h"

namespace orvex {

std::optional<AddressSettings> QtAddressDialogRunner::run(const UnitRecord& record, const AddressSettings& initial) {
    std::unique_ptr<IpSetDlgBase> dialog =
        createIpSetDialog(record, initial, m_services.texts, m_services.messages, m_parent);
    if (dialog->exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog->settings();
}

std::optional<MacAddress> QtMacDialogRunner::run(const UnitRecord& record, const MacLogin& login) {
    MacDlg dialog(record, login, m_services.texts, m_services.messages, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.mac();
}

AddressCommands::AddressCommands(const Services& services, RunState& state, UnitSelection& selection, QWidget* parent)
    : m_services(services), m_state(state), m_selection(selection),
      m_ownAddressDialog(std::make_unique<QtAddressDialogRunner>(services, parent)),
      m_ownMacDialog(std::make_unique<QtMacDialogRunner>(services, parent)), m_addressDialog(*m_ownAddressDialog),
      m_macDialog(*m_ownMacDialog) {}

AddressCommands::AddressCommands(const Services& services, RunState& state, UnitSelection& selection,
                                 AddressDialogRunner& addressDialog, MacDialogRunner& macDialog)
    : m_services(services), m_state(state), m_selection(selection), m_addressDialog(addressDialog),
      m_macDialog(macDialog) {}

bool AddressCommands::handlesCommand(int id) const {
    return id == cmdid::SetIp || id == cmdid::SetMac || id == cmdid::SetMacKey;
}

void AddressCommands::runCommand(int id) {
    // The record is copied by the commands before any dialog opens.
    const UnitRecord* selected = m_selection.selectedUnit();
    switch (id) {
    case cmdid::SetIp:
        runSetIp(m_services, m_state, selected, m_addressDialog);
        break;
    case cmdid::SetMac:
        runSetMac(m_services, m_state, selected, true, m_macDialog);
        break;
    case cmdid::SetMacKey:
        runSetMac(m_services, m_state, selected, false, m_macDialog);
        break;
    default:
        break;
    }
}

} // namespace orvex
