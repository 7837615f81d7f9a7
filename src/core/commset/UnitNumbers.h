#pragma once
#include "core/commset/CommSettings.h"
#include "core/commset/SettingsCheck.h"
#include "core/commset/UnitTableBits.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace orvex {

// The destination-unit-number table of the cassette option dialogs: unit number n + 1 is row n,
// its address unitAddress[n], its tick bit n of unitEnabledBits and its 'EE' use bit n of
// unitEeBits (unitBit, setUnitBit).

// Message numbers and control ids of the per-unit-number dialogs (166; 188 has the same ones).
namespace unitnumber {
inline constexpr int AddressRange = 61220, LabelText = 61253;
inline constexpr int Label = 1122, Address = 1126, EeLabel = 1123, EeBox = 1144;
} // namespace unitnumber

// What dialog 166 allows: the 'EE' box is available on units whose firmwareVersion is at least 1 in
// its first and at least 0x11 in its second byte, and always on the families whose settings row
// says so (the RZ NC8).
bool unitEeSelectable(const UnitRecord& unit);

// The address check of the per-unit-number dialogs: 0.0.0.0, *.*.*.0 and *.*.*.255 are refused
// with 61220 (the first octet is not examined), focusing the address box.
std::optional<SettingsCheckFailure> checkUnitNumberAddress(std::uint32_t address);

// What one row of the option dialog's table shows.
struct UnitTableRow {
    int number = 0;            // the unit number, 1..99
    std::uint32_t address = 0; // the address shown
    bool ticked = false;
    int eeText = 0; // the text of column 2: 61277 (used), 61278 (not used) or 0 (empty)
};
// Row `row` of the table; `withOptions` tells whether the unit holds option settings. Without
// them no row is ticked, column 2 is empty and an address of 255.255.255.255 shows the form's
// destination address (the stored address stays until the row is edited).
UnitTableRow unitTableRow(const CommSettings& settings, std::size_t row, bool withOptions);

} // namespace orvex
