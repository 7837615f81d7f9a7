#pragma once
#include "core/commands/RunState.h"
#include "core/commands/Services.h"
#include "core/protocol/UnitSink.h"
#include "core/settings/EnvironmentSettings.h"
#include "core/units/UnitList.h"

#include <array>
#include <cstdint>

namespace orvex {

inline constexpr std::uint32_t kBroadcastAddress = 0xFFFFFFFFu;

// The search: empties the unit list and the rows, sets currentDestination, sends the search
// request and adds every accepted reply as the next row and unit. With the environment's fast
// search on, each poll of the wait takes in every reply already queued instead of one. Returns
// false when the request could not be sent (the link reported why).
bool searchUnits(const Services& services, RunState& state, UnitSink& sink);

// Whether units of the model code are listed under the environment's search switches.
// `serviceFile` tells whether "ox1374.ini" exists in the working directory.
bool acceptModel(const EnvironmentSettings& env, std::uint8_t modelCode, bool serviceFile);

// False when a unit with this MAC address is already in the list.
bool isNewUnit(const UnitList& units, const std::array<std::uint8_t, 6>& mac);

} // namespace orvex
