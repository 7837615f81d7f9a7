#pragma once
#include "core/address/AddressSettings.h"
#include "core/address/UnitAccessKeys.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orvex {

struct UnitRecord;

inline constexpr std::size_t kAddressRequestSize = 128;
inline constexpr std::size_t kMacRequestSize = 33;

// The 'A' request for the record's family: header 0x88 'A' and the mode byte (1 in directed mode
// and always for the displays), then layout G, D or S. Texts go out in CP932, cut to the
// family's limits, so the datagram never exceeds 128 bytes; a name that is still the unit's own
// goes back as the unit's bytes (recordName). Texts must hold only characters of CP932
// (runSetIp refuses others). Returns the datagram bytes.
std::vector<std::uint8_t> buildAddressRequest(const UnitRecord& record, const AddressSettings& settings,
                                              bool directedMode);

using MacAddress = std::array<std::uint8_t, 6>;

// The 'B' request: 0x88 'B' 0, the unit's current MAC, the user name and password each behind its
// byte length, the new MAC, two zero bytes and the six-digit access code; 33 bytes with the
// delivered login texts.
std::vector<std::uint8_t> buildMacRequest(const UnitRecord& record, const MacAddress& newMac, const UnitAccess& access);

// The six fields of the MAC dialog, checked in order: leading spaces skipped, then hexadecimal
// digits of either case up to FF (an empty field is 0). `field` is the index of the first refused
// field (message 10121, enter 00 to FF), -1 when all pass and `mac` holds the values.
struct MacCheckResult {
    int message = 0;
    int field = -1;
    MacAddress mac{};
    bool ok() const { return message == 0; }
};
inline constexpr int kMacFieldMessage = 10121;
MacCheckResult checkMacFields(const std::array<std::string, 6>& fields);

// Two upper-case hexadecimal digits of a byte, as the MAC dialog shows it.
std::string hexByte(std::uint8_t value);

} // namespace orvex
