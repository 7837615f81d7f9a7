#pragma once
#include "core/address/AddressRequest.h"
#include "core/address/AddressSettings.h"

#include <optional>
#include <string>

namespace orvex {

struct UnitRecord;

// What the MAC dialog shows besides the address: the request's user name and password.
struct MacLogin {
    std::string user;
    std::string password;
};

// The dialogs of the address commands: the unit's record and the values they open with in, the
// values confirmed with OK out (nothing when the operator cancels or the input is refused). The
// GUI shows the family dialogs; orvex-cli takes the values from its arguments and runs the same
// checks.
class AddressDialogs {
public:
    virtual ~AddressDialogs() = default;
    // The family dialog of the IP-setting command (IpSetQMYDlg, ...), opened with `initial`.
    virtual std::optional<AddressSettings> editAddress(const UnitRecord& record, const AddressSettings& initial) = 0;
    // Dialog 138 (MAC address): the new address.
    virtual std::optional<MacAddress> editMac(const UnitRecord& record, const MacLogin& login) = 0;
};

} // namespace orvex
