/*
 * Runs the address dialogs modally through DialogHost::run. A dialog that is not accepted yields
 * an empty optional.
 */
#include "gui/address/QtAddressDialogs.h"

#include "gui/address/IpSetDialogs.h"
#include "gui/address/MacDlg.h"

namespace orvex {

std::optional<AddressSettings> QtAddressDialogs::editAddress(const UnitRecord& record, const AddressSettings& initial) {
    // createIpSetDialog returns the dialog to show for this record. Its settings are read only
    // after run reports acceptance.
    std::unique_ptr<IpSetDialogBase> dialog =
        createIpSetDialog(record, initial, m_services.texts, m_services.messages, parent());
    if (!run(*dialog))
        return std::nullopt;
    return dialog->settings();
}

std::optional<MacAddress> QtAddressDialogs::editMac(const UnitRecord& record, const MacLogin& login) {
    // The dialog lives on the stack, so mac() is read before it is destroyed.
    MacDlg dialog(record, login, m_services.texts, m_services.messages, parent());
    if (!run(dialog))
        return std::nullopt;
    return dialog.mac();
}

} // namespace orvex
