#pragma once
#include "core/address/AddressRules.h"
#include "core/address/AddressSettings.h"
#include "core/address/UnitAccessKeys.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

struct UnitRecord;

// Payload layouts of the 'A' request: G general, D displays (G plus the port), and for the data
// loggers S when DHCP is chosen, else G.
enum class RequestLayout { General, Display, Logger };

// Where the password of the request comes from.
enum class PasswordSource {
    None,     // P = 0 whatever was shown
    Fixed,    // a constant of the family, never shown
    Hidden,   // a hidden field holding a constant (the vision systems)
    Operator, // typed into a masked field (the data loggers)
};

// The DHCP choice of the dialog.
enum class DhcpChoice {
    None,   // useDhcp always 0
    Radios, // radios 1113 (automatic) and 1112 (fixed), 1113 checked when the record's dhcp is 1
    Logger, // radios 1000 (automatic) and 1005 (fixed), 1000 checked when the record's dhcp is not 0
};

// Which fixed text of the "UnitAccess" section a family uses.
enum class AccessText { None, Qmy, Px5n, JdK4, Qm9Nu, Qm9Cpu, Hv5, Kz, Logger };

// One address-setting family: everything the IP-setting command and its dialog do differently by
// unit family. The unit family table (core/units/UnitFamilies) points every model code at its row.
struct AddressFamily {
    int dialogId;
    RequestLayout layout;
    std::size_t nameLimit; // bytes (CP932) the name field takes
    bool nameEditable;     // false: shown and sent unchanged
    bool nameIsUser;       // the field holds the user name (data loggers); the unit name is not sent
    PasswordSource password;
    AccessText passwordText;
    std::size_t passwordLimit; // bytes (CP932)
    DhcpChoice dhcp;
    bool firmware100Rule; // firmware 1.00 cannot switch to DHCP
    bool fixedStaysFixed; // a unit on a fixed address cannot switch to DHCP here
    bool lockedOnDetail2; // statusDetail 2 disables the update button
    DialogCheckSpec checks;
};

// The rows, one per family (defined in AddressFamilies.cpp).
namespace addressfamily {
extern const AddressFamily QmyNc8, RzNc8, Px5n, Loglynx, LogminiSq2, Converter, Kz, JdK4, Qm9Cnx2, Qm9Cpu, Qm9NuLan,
    Px8nNu, Hv16b2, Hv5;
// Every code without a family of its own: dialog 157 (IP settings) of the signal converter.
extern const AddressFamily Other;
} // namespace addressfamily

// The row of a model code, as the unit family table gives it.
const AddressFamily& addressFamily(std::uint8_t modelCode);
// Every row, the row of the other codes last.
const std::vector<std::reference_wrapper<const AddressFamily>>& addressFamilies();

// True when the family's DHCP choice is offered for this record and radio 1113 (or 1000), the
// automatic address, may be chosen.
bool dhcpSelectable(const AddressFamily& family, const UnitRecord& record);
// True when the update button works for this record.
bool updateAllowed(const AddressFamily& family, const UnitRecord& record);

// The values the dialog opens with: the record's addresses and DHCP state, its name (cut to the
// name limit), the family's password or presets, and the display's port.
AddressSettings initialAddressSettings(const UnitRecord& record, const UnitAccess& access);

// The unit's own name for the name field: its bytes as the unit sent them, cut to the field's limit
// between characters, and the text the field shows for them (up to a NUL byte, a byte that is no
// CP932 text shown as '?'). While the field still shows that text, the request carries the bytes
// unchanged: decoding and encoding again would change them and rename the unit.
struct RecordName {
    std::string bytes;
    std::string text;
};
RecordName recordName(const UnitRecord& record, std::size_t limit);

// The text of an access entry.
const std::string& accessText(const UnitAccess& access, AccessText which);

} // namespace orvex
