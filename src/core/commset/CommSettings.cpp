/*
 * Gives the settings record its family test and the length-bounded views of its name and access
 * bytes, and picks the selected unit's record out of those one read decoded.
 */
#include "core/commset/CommSettings.h"

#include "core/commset/CommsetFamilies.h"
#include "core/units/UnitFamilies.h"

#include <algorithm>

namespace orvex {

bool CommSettings::hasDisplacementExtension() const {
    const CommsetFamily* family = unitFamily(modelCode).commset;
    return family && family->decoder == SettingsDecoder::Displacement;
}

std::string_view CommSettings::nameView() const {
    // Example: nameLength 150 yields 100 bytes.
    return {unitName.data(), std::min<std::size_t>(nameLength, kSettingsNameMax)};
}

std::span<const std::uint8_t> CommSettings::accessView() const {
    // A negative accessLength yields an empty span, one above 17 yields 17 bytes.
    return {accessText.data(), static_cast<std::size_t>(std::clamp<std::int32_t>(accessLength, 0, kAccessTextMax))};
}

std::optional<CommSettings> pickSelectedSettings(const UnitRecord& selected,
                                                 const std::vector<CommSettings>& collected) {
    for (const CommSettings& s : collected) {
        if (s.macAddress == selected.macAddress) {
            CommSettings picked = s;
            // The reply's record lacks both fields, so the list entry supplies them.
            picked.firmwareVersion = selected.firmwareVersion;
            picked.modelCode = selected.modelCode;
            return picked;
        }
    }
    return std::nullopt;
}

} // namespace orvex
