/*
 * Maps a unit's model code to the rules of its address dialog and builds the first values that
 * dialog shows. A fixed table lists each family with its codes, request layout, name and password
 * limits, where its password text comes from, how DHCP is offered and which checks its fields get.
 * addressFamily scans that table in order and falls back to its last row. initialAddressSettings
 * ties the pieces together: it finds the family, copies the record's addresses, settles the DHCP
 * flag through dhcpSelectable, and cuts the name and password to the family's limits with
 * cutToCp932Bytes, which counts CP932 bytes but only ever cuts between whole UTF-8 characters.
 */
#include "AddressFamilies.h"

#include "app/Codec.h"
#include "protocol/UnitRecord.h"

#include <algorithm>
#include <cstring>

namespace orvex {

namespace {
using R = AddressRule;
// Each check spec lists the address rules a dialog applies plus an optional port range; only the
// two specs used by Display-layout rows carry a port range.
const DialogCheckSpec kChecksA{{R::A, R::M, R::G}, std::nullopt};
const DialogCheckSpec kChecksC{{R::C, R::M, R::G}, std::nullopt};
// Rule K already refuses a zero mask, so the loggers skip M.
const DialogCheckSpec kChecksLogger{{R::B, R::K, R::G}, std::nullopt};
const DialogCheckSpec kChecksHv16{{R::A, R::M, R::G}, PortRange{1025, 32767}};
const DialogCheckSpec kChecksHv5{{R::A, R::M, R::G}, PortRange{1024, 65534}};

// These limits are CP932 byte counts, passed as the password or name limit to cutToCp932Bytes.
constexpr std::size_t kFixedPasswordLimit = 16;
constexpr std::size_t kKzPasswordLimit = 15;
constexpr std::size_t kLoggerLimit = 16;

using L = RequestLayout;
using P = PasswordSource;
using D = DhcpChoice;
using T = AccessText;

// clang-format off
const std::vector<AddressFamily> kFamilies = {
    // codes          dlg  class                 layout      name  edit   user   password    text             plimit               dhcp       fw100  fixed  det2   checks
    {"%",             142, "IpSetQMYDlg",        L::General, 16,   true,  false, P::Fixed,    T::Qmy,           kFixedPasswordLimit, D::Radios, true,  false, false, kChecksA},
    {"-",             142, "IpSetQMYDlg",        L::General, 16,   true,  false, P::Fixed,    T::Qmy,           kFixedPasswordLimit, D::Radios, false, false, false, kChecksA},
    {"XY",            142, "IpSetQMYDlg",        L::General, 64,   true,  false, P::Fixed,    T::Px5n,          kFixedPasswordLimit, D::Radios, false, false, false, kChecksC},
    {"$",             148, "IpSetLguDlg",        L::Logger,  kLoggerLimit, true, true, P::Operator, T::LoggerPassword, kLoggerLimit,   D::Logger, false, false, false, kChecksLogger},
    {",.",            170, "IpSetLgmDlg",        L::Logger,  kLoggerLimit, true, true, P::Operator, T::LoggerPassword, kLoggerLimit,   D::Logger, false, false, false, kChecksLogger},
    {"@",             157, "ChangeIPsetDlg",     L::General, 16,   true,  false, P::None,     T::None,          0,                   D::None,   false, false, false, kChecksA},
    {"'()*+VW",       159, "IpSetKZDlg",         L::General, 20,   true,  false, P::Hidden,   T::Kz,            kKzPasswordLimit,    D::None,   false, false, false, kChecksA},
    {"T",             174, "IpSetJDK4Dlg",       L::General, 16,   true,  false, P::Fixed,    T::JdK4,          kFixedPasswordLimit, D::Radios, false, true,  true,  kChecksC},
    {"S",             181, "IpSetQM9CNX2Dlg",    L::General, 16,   true,  false, P::Fixed,    T::Qm9Nu,         kFixedPasswordLimit, D::Radios, false, false, true,  kChecksC},
    {"Q",             184, "IpSetQM9CPUDlg",     L::General, 16,   true,  false, P::Fixed,    T::Qm9Cpu,        kFixedPasswordLimit, D::Radios, false, false, false, kChecksA},
    {"R",             185, "IpSepZJ6ZCXJVPvn",   L::General, 16,   true,  false, P::Fixed,    T::JdK4,          kFixedPasswordLimit, D::Radios, false, false, true,  kChecksA},
    {"U",             186, "IpSetAmpoDlg",       L::General, 16,   true,  false, P::Fixed,    T::JdK4,          kFixedPasswordLimit, D::Radios, false, false, true,  kChecksA},
    {"&",             130, "IpSetDlg",           L::Display, 16,   true,  false, P::None,     T::None,          0,                   D::None,   false, false, false, kChecksHv16},
    {"[\\",           190, "IpSetHV5Dlg",        L::Display, 16,   false, false, P::Fixed,    T::Hv5,           kFixedPasswordLimit, D::Radios, false, false, false, kChecksHv5},
    // Every other code: the signal converter's dialog.
    {"",              157, "ChangeIPsetDlg",     L::General, 16,   true,  false, P::None,     T::None,          0,                   D::None,   false, false, false, kChecksA},
};
// clang-format on

// Length of the UTF-8 sequence that starts with `b` (1 for stray continuation bytes).
std::size_t utf8SequenceLength(unsigned char b) {
    // Lead bytes 0xF0–0xF7 start 4-byte sequences, 0xE0–0xEF 3-byte and 0xC0–0xDF 2-byte ones;
    // ASCII, continuation bytes and 0xF8–0xFF each count as a single byte.
    if (b >= 0xF0 && b <= 0xF7)
        return 4;
    if (b >= 0xE0)
        return b <= 0xEF ? 3 : 1;
    if (b >= 0xC0)
        return 2;
    return 1;
}
} // namespace

const std::vector<AddressFamily>& addressFamilies() { return kFamilies; }

// The first row whose code string contains the byte wins. The last row's empty code string is
// skipped, so it is reached only as the fallback. A zero code is excluded before strchr, which
// would otherwise find every string's terminating null and match the first row.
const AddressFamily& addressFamily(std::uint8_t modelCode) {
    for (const AddressFamily& f : kFamilies) {
        if (modelCode != 0 && f.modelCodes[0] != '\0' && std::strchr(f.modelCodes, modelCode))
            return f;
    }
    return kFamilies.back();
}

// DHCP is refused when the family has no DHCP choice, when the family has firmware100Rule and the
// record's version bytes are 0x01 0x00, or when the family has fixedStaysFixed and the record's
// dhcp byte is 0.
bool dhcpSelectable(const AddressFamily& family, const UnitRecord& record) {
    if (family.dhcp == DhcpChoice::None)
        return false;
    if (family.firmware100Rule && record.firmwareVersion[0] == 0x01 && record.firmwareVersion[1] == 0x00)
        return false;
    if (family.fixedStaysFixed && record.dhcp == 0)
        return false;
    return true;
}

// Only families flagged lockedOnDetail2 ever refuse, and only for a record whose statusDetail is
// 2.
bool updateAllowed(const AddressFamily& family, const UnitRecord& record) {
    return !(family.lockedOnDetail2 && record.statusDetail == 2);
}

// Returns a reference into access for the family's password source, or to a static empty string
// for None; the final return covers values outside the enum.
const std::string& accessText(const UnitAccess& access, AccessText which) {
    static const std::string empty;
    switch (which) {
    case AccessText::None: return empty;
    case AccessText::Qmy: return access.qmyPassword;
    case AccessText::Px5n: return access.px5nPassword;
    case AccessText::JdK4: return access.jdk4Password;
    case AccessText::Qm9Nu: return access.qm9NuPassword;
    case AccessText::Qm9Cpu: return access.qm9CpuPassword;
    case AccessText::Hv5: return access.hv5Password;
    case AccessText::Kz: return access.kzPassword;
    case AccessText::LoggerPassword: return access.loggerPassword;
    }
    return empty;
}

// Converts the whole piece only to count its bytes; cutToCp932Bytes calls this once per character.
std::size_t cp932Length(std::string_view text) { return utf8ToCp932(text).size(); }

// Walks the text one UTF-8 sequence at a time, adding each sequence's CP932 byte count, and stops
// before the first sequence that would exceed the limit, so the result never ends inside a
// character. With limit 16, fifteen ASCII letters use 15 bytes; a following character that takes 2
// CP932 bytes would make 17, so only the letters are kept. A limit of 0 gives an empty string.
std::string cutToCp932Bytes(std::string_view text, std::size_t limit) {
    std::size_t used = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // The min keeps a sequence that is cut short by the end of the text from reaching past it.
        std::size_t n = std::min(utf8SequenceLength(static_cast<unsigned char>(text[pos])), text.size() - pos);
        const std::size_t bytes = cp932Length(text.substr(pos, n));
        if (used + bytes > limit)
            break;
        used += bytes;
        pos += n;
    }
    return std::string(text.substr(0, pos));
}

// The DHCP flag is first read from the record according to the family's choice, then forced to 0
// whenever dhcpSelectable refuses, so the dialog never starts with DHCP it cannot offer.
AddressSettings initialAddressSettings(const UnitRecord& record, const UnitAccess& access) {
    const AddressFamily& family = addressFamily(record.modelCode);
    AddressSettings s;
    s.ipAddress = record.ipAddress;
    s.subnetMask = record.subnetMask;
    s.defaultGateway = record.defaultGateway;
    switch (family.dhcp) {
    case DhcpChoice::None: s.useDhcp = 0; break;
    // Radios count only a record value of exactly 1 as on, while Logger counts any nonzero value;
    // a dhcp byte of 2 gives 0 under Radios and 1 under Logger.
    case DhcpChoice::Radios: s.useDhcp = record.dhcp == 1 ? 1 : 0; break;
    case DhcpChoice::Logger: s.useDhcp = record.dhcp != 0 ? 1 : 0; break;
    }
    if (!dhcpSelectable(family, record))
        s.useDhcp = 0;
    // Only the two logger rows set nameIsUser; they fill the name from the stored logger user,
    // while every other family uses the unit's own name, decoded from CP932 before it is cut.
    if (family.nameIsUser) {
        s.nameText = cutToCp932Bytes(access.loggerUser, family.nameLimit);
    } else {
        // The record holds up to 100 name bytes; the request takes the name field's limit.
        s.nameText = cutToCp932Bytes(cp932ToUtf8(record.nameBytes()), family.nameLimit);
    }
    s.passwordText = cutToCp932Bytes(accessText(access, family.passwordText), family.passwordLimit);
    // Only Display-layout requests carry a listen port, taken from the record's port1; other
    // layouts leave the default.
    if (family.layout == RequestLayout::Display)
        s.listenPort = record.port1();
    return s;
}

} // namespace orvex
