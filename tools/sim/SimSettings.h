#pragma once
#include "SimUnits.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvex::sim {

// The communication settings a simulated unit of a family with settings starts with: the
// record's identity, every other field at the record type's default.
CommSettings defaultSettings(const UnitRecord& record);

// Lays a unit file's "settings" object (the field names and forms of `orvex-cli settings get`)
// over the unit's settings. Throws UnitFileError naming the field.
void applySettingsJson(SimUnit& unit, const nlohmann::json& object, int index);

// True for the settings letters 'P', 'Q', 'R' and 'S'.
bool isSettingsLetter(std::uint8_t letter);

// The unit's answer to a settings request: none when the unit has no settings or the request is
// addressed (a MAC address after the header) to another unit. Reads ('P', 'R') answer with the
// unit's settings in its family's reply layout; writes ('Q', 'S') are read with the family's frame
// layout and stored, so that a later read returns what was written (a frame that does not read
// is answered with result 1, format error). A result knob other than 0 answers with that result
// alone and changes nothing.
std::optional<std::vector<std::uint8_t>> answerSettings(SimUnit& unit, const std::uint8_t* data, std::size_t length);

} // namespace orvex::sim
