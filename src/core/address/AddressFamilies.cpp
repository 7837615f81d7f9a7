/*
 * Defines one address-setting row per unit family, covering dialog, request layout, name and
 * password limits, DHCP rules and input checks. It also derives from a row and a unit record what
 * the IP-setting dialog offers and opens with. addressFamily reaches a row through the unit family
 * table. dhcpSelectable and updateAllowed apply the row's flags to the record.
 * initialAddressSettings combines the record, the row and the stored access texts into the
 * dialog's starting values.
 */
#include "core/address/AddressFamilies.h"

#include "core/units/UnitFamilies.h"
#include "core/units/UnitRecord.h"
#include "core/util/Codec.h"

namespace orvex {

namespace {
using R = AddressRule;
// Each check set lists the rules run on confirm; only the two display sets add a port range.
const DialogCheckSpec kChecksA{{R::A, R::M, R::G}, std::nullopt};
const DialogCheckSpec kChecksC{{R::C, R::M, R::G}, std::nullopt};
// Rule K already refuses a zero mask, so the loggers skip M.
const DialogCheckSpec kChecksK{{R::B, R::K, R::G}, std::nullopt};
// Hv16b2 takes ports 1025–32767, Hv5 takes 1024–65534.
const DialogCheckSpec kChecksD16{{R::A, R::M, R::G}, PortRange{1025, 32767}};
const DialogCheckSpec kChecksD5{{R::A, R::M, R::G}, PortRange{1024, 65534}};

// Password limits in bytes: the fixed texts, the vision systems' hidden field, the loggers' field.
constexpr std::size_t kPw = 16, kKz = 15, kLg = 16;

using L = RequestLayout;
using P = PasswordSource;
using D = DhcpChoice;
using T = AccessText;

} // namespace

// clang-format off
// Columns: dialog, request layout, name limit (bytes), name editable, name is the user name,
// password source, its fixed text and limit, DHCP choice, the three rules of the radios (firmware
// 1.00 stays fixed, a fixed unit stays fixed, statusDetail 2 locks the update button), the checks.
namespace addressfamily {
//                                dlg  layout      name ed us password     text       plim dhcp       fw fx d2 checks
extern const AddressFamily QmyNc8{142, L::General, 16,  1, 0, P::Fixed,    T::Qmy,    kPw, D::Radios, 1, 0, 0, kChecksA};
// Same as QmyNc8 except that firmware 1.00 does not block DHCP here.
extern const AddressFamily RzNc8{ 142, L::General, 16,  1, 0, P::Fixed,    T::Qmy,    kPw, D::Radios, 0, 0, 0, kChecksA};
extern const AddressFamily Px5n{  142, L::General, 64,  1, 0, P::Fixed,    T::Px5n,   kPw, D::Radios, 0, 0, 0, kChecksC};
extern const AddressFamily Loglynx{148, L::Logger, kLg, 1, 1, P::Operator, T::Logger, kLg, D::Logger, 0, 0, 0, kChecksK};
extern const AddressFamily LogminiSq2{170, L::Logger, kLg, 1, 1, P::Operator, T::Logger, kLg, D::Logger, 0, 0, 0, kChecksK};
extern const AddressFamily Converter{157, L::General, 16, 1, 0, P::None,    T::None,   0,   D::None,   0, 0, 0, kChecksA};
extern const AddressFamily Kz{    159, L::General, 20,  1, 0, P::Hidden,   T::Kz,     kKz, D::None,   0, 0, 0, kChecksA};
extern const AddressFamily JdK4{  174, L::General, 16,  1, 0, P::Fixed,    T::JdK4,   kPw, D::Radios, 0, 1, 1, kChecksC};
extern const AddressFamily Qm9Cnx2{181, L::General, 16, 1, 0, P::Fixed,    T::Qm9Nu,  kPw, D::Radios, 0, 0, 1, kChecksC};
extern const AddressFamily Qm9Cpu{184, L::General, 16,  1, 0, P::Fixed,    T::Qm9Cpu, kPw, D::Radios, 0, 0, 0, kChecksA};
extern const AddressFamily Qm9NuLan{185, L::General, 16, 1, 0, P::Fixed,   T::JdK4,   kPw, D::Radios, 0, 0, 1, kChecksA};
extern const AddressFamily Px8nNu{186, L::General, 16,  1, 0, P::Fixed,    T::JdK4,   kPw, D::Radios, 0, 0, 1, kChecksA};
extern const AddressFamily Hv16b2{130, L::Display, 16,  1, 0, P::None,     T::None,   0,   D::None,   0, 0, 0, kChecksD16};
extern const AddressFamily Hv5{   190, L::Display, 16,  0, 0, P::Fixed,    T::Hv5,    kPw, D::Radios, 0, 0, 0, kChecksD5};
// Identical to Converter; it serves every model code without a row of its own.
extern const AddressFamily Other{ 157, L::General, 16,  1, 0, P::None,     T::None,   0,   D::None,   0, 0, 0, kChecksA};
} // namespace addressfamily
// clang-format on

const std::vector<std::reference_wrapper<const AddressFamily>>& addressFamilies() {
    using namespace addressfamily;
    // Built once on first call; the order matters only in that Other comes last.
    static const std::vector<std::reference_wrapper<const AddressFamily>> all = {
        QmyNc8,  RzNc8,  Px5n,     Loglynx, LogminiSq2, Converter, Kz,   JdK4,
        Qm9Cnx2, Qm9Cpu, Qm9NuLan, Px8nNu,  Hv16b2,     Hv5,       Other};
    return all;
}

const AddressFamily& addressFamily(std::uint8_t modelCode) {
    // The family is whatever the unit family table's entry for this code points at.
    return *unitFamily(modelCode).address;
}

bool dhcpSelectable(const AddressFamily& family, const UnitRecord& record) {
    if (family.dhcp == DhcpChoice::None)
        return false;
    // The flags are tested in order. Example: a QmyNc8 unit reporting firmware bytes 01 00 gets
    // false even if it already uses DHCP.
    if (family.firmware100Rule && record.firmwareVersion[0] == 0x01 && record.firmwareVersion[1] == 0x00)
        return false;
    // Only JdK4 sets this flag, so a JdK4 unit with dhcp 0 cannot be switched to DHCP here.
    if (family.fixedStaysFixed && record.dhcp == 0)
        return false;
    return true;
}

bool updateAllowed(const AddressFamily& family, const UnitRecord& record) {
    // True unless the row locks on detail 2 (JdK4, Qm9Cnx2, Qm9NuLan, Px8nNu) and the record's
    // statusDetail is 2.
    return !(family.lockedOnDetail2 && record.statusDetail == 2);
}

const std::string& accessText(const UnitAccess& access, AccessText which) {
    // A function-local static, so the returned reference outlives the call.
    static const std::string empty;
    switch (which) {
    case AccessText::None:
        return empty;
    case AccessText::Qmy:
        return access.qmyPassword;
    case AccessText::Px5n:
        return access.px5nPassword;
    case AccessText::JdK4:
        return access.jdk4Password;
    case AccessText::Qm9Nu:
        return access.qm9NuPassword;
    case AccessText::Qm9Cpu:
        return access.qm9CpuPassword;
    case AccessText::Hv5:
        return access.hv5Password;
    case AccessText::Kz:
        return access.kzPassword;
    case AccessText::Logger:
        return access.loggerPassword;
    }
    // Reached only for a value outside the enumerators.
    return empty;
}

RecordName recordName(const UnitRecord& record, std::size_t limit) {
    RecordName name;
    name.bytes = cutCp932Bytes(record.wireName(), limit);
    // The shown text stops at the first NUL. Example: bytes "AB\0\0" show as "AB".
    name.text = cp932ToUtf8(std::string_view(name.bytes).substr(0, name.bytes.find('\0')));
    return name;
}

AddressSettings initialAddressSettings(const UnitRecord& record, const UnitAccess& access) {
    const AddressFamily& family = addressFamily(record.modelCode);
    AddressSettings s;
    s.ipAddress = record.ipAddress;
    s.subnetMask = record.subnetMask;
    s.defaultGateway = record.defaultGateway;
    switch (family.dhcp) {
    case DhcpChoice::None:
        s.useDhcp = 0;
        break;
    case DhcpChoice::Radios:
        // Radios count only dhcp 1 as automatic, while Logger counts any nonzero value. Example: a
        // record with dhcp 2 opens fixed under Radios and automatic under Logger.
        s.useDhcp = record.dhcp == 1 ? 1 : 0;
        break;
    case DhcpChoice::Logger:
        s.useDhcp = record.dhcp != 0 ? 1 : 0;
        break;
    }
    // The selectability rules override the record. Example: a unit on firmware 1.00 with dhcp 1
    // under QmyNc8 opens with useDhcp 0.
    if (!dhcpSelectable(family, record))
        s.useDhcp = 0;
    if (family.nameIsUser) {
        // The loggers' field shows the stored logger user name, not the unit's name.
        s.nameText = cutToCp932Bytes(access.loggerUser, family.nameLimit);
    } else {
        // The record holds up to 100 name bytes; the request takes the name field's limit.
        s.nameText = recordName(record, family.nameLimit).text;
    }
    s.passwordText = cutToCp932Bytes(accessText(access, family.passwordText), family.passwordLimit);
    if (family.layout == RequestLayout::Display)
        s.listenPort = record.port1();
    return s;
}

} // namespace orvex
