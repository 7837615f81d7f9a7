#pragma once
#include "core/commands/RunState.h"
#include "core/commands/Services.h"
#include "core/commset/CommSettings.h"

#include <optional>

namespace orvex {

struct UnitRecord;

// The outcome of one settings read.
struct SettingsRead {
    bool sent = false;                    // false: the request could not be sent (the link said why)
    std::optional<CommSettings> settings; // the selected unit's settings; none when it did not answer
};

// Reads the selected unit's communication settings: the family's short or addressed request to
// currentDestination (mode byte 1 in directed mode), the collecting wait with the family's read
// wait letter, every reply with result 0 decoded with the selected unit's layout whichever unit
// sent it. Each decoded reply records the converter's setting mode: "SoftCtrl" 1 or 0 when the
// selected unit's operatingState is 3 or 4, and "DireyCnt" the decoded delayLoopCount. The result
// is the first record with the selected unit's MAC address, with its firmwareVersion and
// modelCode. Shows nothing; nothing is sent for a unit whose family has no settings.
SettingsRead readCommSettings(const Services& services, const RunState& state, const UnitRecord& selected);

} // namespace orvex
