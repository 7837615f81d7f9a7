/*
 * Holds the rules and row contents of the destination-unit-number table, built on the family
 * table, the address rules and the UnitTableBits helpers.
 */
#include "core/commset/UnitNumbers.h"

#include "core/address/AddressRules.h"
#include "core/commset/CommsetFamilies.h"

namespace orvex {

namespace {
constexpr int kEeUsed = 61277, kEeNotUsed = 61278;
}

bool unitEeSelectable(const UnitRecord& unit) {
    const CommsetFamily* family = commsetFamilyFor(unit.modelCode);
    if (family && family->unitEe == UnitEeChoice::Always)
        return true;
    // Each byte must pass on its own: {1, 0x11} and {2, 0x20} qualify, but {2, 0x10} does not.
    return unit.firmwareVersion[0] >= 1 && unit.firmwareVersion[1] >= 0x11;
}

std::optional<SettingsCheckFailure> checkUnitNumberAddress(std::uint32_t address) {
    if (checkRuleB(address) != 0)
        return SettingsCheckFailure{unitnumber::AddressRange, unitnumber::Address, {}};
    return std::nullopt;
}

UnitTableRow unitTableRow(const CommSettings& settings, std::size_t row, bool withOptions) {
    UnitTableRow r;
    r.number = static_cast<int>(row) + 1;
    // A row beyond the stored addresses shows address 0.
    r.address = row < settings.unitAddress.size() ? settings.unitAddress[row] : 0;
    if (withOptions) {
        r.ticked = unitBit(settings.unitEnabledBits, row);
        r.eeText = unitBit(settings.unitEeBits, row) ? kEeUsed : kEeNotUsed;
    } else if (r.address == 0xFFFFFFFFu) {
        r.address = settings.peerAddress;
    }
    return r;
}

} // namespace orvex
