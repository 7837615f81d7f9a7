/*
 * Answers the address dialogs from arguments: editAddress hands the set-ip options to
 * applySetIpOptions, and editMac returns the MAC that setNewMac stored, empty if it was never set.
 */
#include "CliAddressDialogs.h"

namespace orvex::cli {

std::optional<AddressSettings> CliAddressDialogs::editAddress(const UnitRecord& record,
                                                              const AddressSettings& initial) {
    return applySetIpOptions(record, initial, m_options, m_texts, m_messages);
}

std::optional<MacAddress> CliAddressDialogs::editMac(const UnitRecord&, const MacLogin&) {
    return m_mac;
}

} // namespace orvex::cli
