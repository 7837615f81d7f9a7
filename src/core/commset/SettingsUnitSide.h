#pragma once
#include "core/commset/CommSettings.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orvex {

struct CommsetFamily;

// The unit's side of the settings exchanges, for the simulator and the tests: the reply a unit of
// the family sends to a read, and the reading of a write frame.

// The settings reply of a unit of `family` holding `settings`: 0x88, `replyLetter` (0xD0 or
// 0xD2), result 0, the common part, then the family's tail. The unit's own firmwareVersion decides
// the cassettes' layout (a first-generation unit sends layout flag 0 and no option block).
std::vector<std::uint8_t> encodeSettingsReply(const CommsetFamily& family, const CommSettings& settings,
                                              std::uint8_t replyLetter);

// A settings-write frame as a unit of the family reads it.
struct ParsedSettingsFrame {
    std::uint8_t letter = 0; // 'Q' or 'S' as sent
    bool directed = false;   // mode byte 1
    CommSettings settings;   // `base` with every field the frame carries
    // The timed frames' year modulo 100, month, day, hour, minute, second and language byte.
    std::optional<std::array<std::uint8_t, 7>> timedBytes;
};

// Reads a write frame of the family's layout over `base` (fields the frame does not carry keep
// their values there). None when the frame is not a settings write (no 0x88 mark, a letter other
// than 'Q' or 'S'), is shorter than its layout, or names more name or access bytes than the
// record holds. Never reads past the frame.
std::optional<ParsedSettingsFrame> parseSettingsFrame(const CommsetFamily& family, std::span<const std::uint8_t> frame,
                                                      const CommSettings& base);

} // namespace orvex
