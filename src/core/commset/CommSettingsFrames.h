#pragma once
#include "core/commset/CommSettings.h"
#include "core/util/LocalDateTime.h"

#include <cstdint>
#include <vector>

namespace orvex {

struct CommsetFamily;
struct UnitRecord;

// The settings-read request for the selected unit: the 3-byte short form 0x88 'P' mode, or the
// 11-byte addressed form 0x88, letter, mode, the unit's MAC address, 0x06, 0xCC. The mode byte is
// 1 in directed mode.
std::vector<std::uint8_t> buildReadRequest(const CommsetFamily& family, const UnitRecord& selected, bool directedMode);

// The settings-write frames. Each begins with 0x88, the write letter, the mode byte (1 in directed
// mode), the record's MAC address, name and access text behind their byte lengths (N and M, as
// many bytes as the record holds), DHCP byte, address, mask and gateway.

// The general frame: channel block, baudCode, then the family's tail: the cassettes'
// extendedFormat byte and, when it is 1, the option block (44 or 480 + N + M bytes); the converter
// tail (77 + N + M); the PX5N extendedFormat byte (44 + N + M); nothing (43 + N + M).
std::vector<std::uint8_t> buildGeneralFrame(const CommsetFamily& family, const CommSettings& settings,
                                            bool directedMode);

// The timed frames: after the gateway the local year modulo 100, month, day, hour, minute,
// second and the low byte of the language setting (0 Japanese, 1 English), then the channel block
// and the tail. Letter 'Q'. Displacement sensor: 89 + N + M bytes; QM9: 202 + N + M bytes.
std::vector<std::uint8_t> buildDisplacementFrame(const CommSettings& settings, const LocalDateTime& now, int language,
                                                 bool directedMode);
std::vector<std::uint8_t> buildQm9Frame(const CommSettings& settings, const LocalDateTime& now, int language,
                                        bool directedMode);

// A settings write of the family: the frame, the letter it carries and the letter the reply wait
// runs with.
struct SettingsWrite {
    std::vector<std::uint8_t> frame;
    std::uint8_t letter = 0;
    std::uint8_t waitLetter = 0;
};
SettingsWrite buildSettingsWrite(const CommsetFamily& family, const CommSettings& settings, const LocalDateTime& now,
                                 int language, bool directedMode);

} // namespace orvex
