#pragma once
#include "core/util/Messages.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace orvex {

struct SettingsFileFamily;
struct UnitRecord;

// The communication-settings file (.cfg): the family's magic, the format mark 0x01 0x03, the
// unit's two firmwareVersion bytes at saving time, the frame length modulo 256, then the
// settings-write frame byte for byte. It holds the frame itself, not a settings record, so
// loading it is sending the stored frame again.

inline constexpr std::uint8_t kSettingsFileMark[] = {0x01, 0x03};
// More than any settings file holds (magic, five header bytes and the longest frame, 480 + 100 + 17
// bytes); a load reads no further.
inline constexpr std::size_t kSettingsFileReadLimit = 4096;

std::vector<std::uint8_t> encodeSettingsFile(const SettingsFileFamily& family,
                                             const std::array<std::uint8_t, 2>& version,
                                             std::span<const std::uint8_t> frame);

// Why a file cannot be written to the selected unit.
enum class SettingsFileRefusal {
    None,
    NotSettingsFile,             // no family's magic
    OtherFamily,                 // another kind of unit's magic (a cassette file for a converter, or back)
    Damaged,                     // the header or the frame ends early, or the frame is no settings write
    ExtendedIntoFirstGeneration, // a file of an extended cassette for a cassette of version 1.0
};

// A file read for the selected unit: what is sent, or why nothing is.
struct SettingsFileLoad {
    SettingsFileRefusal refusal = SettingsFileRefusal::None;
    const SettingsFileFamily* fileFamily = nullptr; // OtherFamily: a family whose magic the file has
    std::array<std::uint8_t, 2> fileVersion{};
    std::vector<std::uint8_t> frame; // as it is sent
    std::uint8_t waitLetter = 0;
    // The unit the frame goes to (frame bytes 3 to 8): the selected unit's, or the one the file
    // was saved from when the family keeps the file's MAC address.
    std::array<std::uint8_t, 6> targetMac{};
};

// Reads a file's bytes for the selected unit of `family`: the magic, the version bytes, the frame
// taken from the length byte or as 480 + N + M bytes, the selected unit's MAC address put in when
// the family takes it, a first-generation frame converted for an extended cassette.
SettingsFileLoad readSettingsFile(const SettingsFileFamily& family, const UnitRecord& unit,
                                  std::span<const std::uint8_t> file);

// The four-digit version text of strings 61258 to 61260 as its digits: 0x01 0x23 gives 1, 2, 3, 0
// (1.230), 0x12 0x34 gives 1, 2, 3, 4.
std::array<int, 4> versionDigits(const std::array<std::uint8_t, 2>& version);

// The Yes/No question before a load (question icon): 61205, or the version message of the family,
// followed, when the frame goes to another unit than the selected one, by a line naming it.
Message settingsLoadQuestion(const StringTable& texts, const SettingsFileFamily& family, const UnitRecord& unit,
                             const SettingsFileLoad& load);

// The refusal of a file as a warning naming the file (`path`, UTF-8).
Message settingsFileRefusalMessage(const StringTable& texts, const SettingsFileFamily& family,
                                   const SettingsFileLoad& load, const std::string& path);

} // namespace orvex
