#pragma once
#include "AddressCli.h"

#include "core/address/AddressDialogs.h"

#include <optional>

namespace orvex::cli {

// The dialogs of the address commands on the command line: the values come from the arguments,
// laid over what the dialog would open with and checked as the dialog checks them. A refusal
// shows its message and ends the command like a cancelled dialog.
class CliAddressDialogs : public AddressDialogs {
public:
    CliAddressDialogs(const StringTable& texts, Messages& messages) : m_texts(texts), m_messages(messages) {}

    // The options of `orvex-cli set-ip`.
    void setIpOptions(const SetIpOptions& options) { m_options = options; }
    // The new address of `orvex-cli set-mac`, parsed beforehand.
    void setNewMac(const MacAddress& mac) { m_mac = mac; }

    std::optional<AddressSettings> editAddress(const UnitRecord& record, const AddressSettings& initial) override;
    std::optional<MacAddress> editMac(const UnitRecord& record, const MacLogin& login) override;

private:
    const StringTable& m_texts;
    Messages& m_messages;
    SetIpOptions m_options;
    std::optional<MacAddress> m_mac;
};

} // namespace orvex::cli
