#pragma once
#include "core/commset/CommsetFamilies.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace orvex {

struct CommsetFamily;

// How loading a settings file compares the file's version bytes with the selected unit's.
enum class FileVersionCheck : std::uint8_t {
    Cassette, // 61205 when equal, else 61258 / 61259 / 61260 with four-digit version texts
    None,     // always 61205
    Exact,    // 61205 when equal, else 61204 with the bytes as they are
};

// Where the frame of a loaded file ends.
enum class LoadedFrameLength : std::uint8_t {
    LengthByte, // the header's length byte
    Extended,   // 480 + N + M bytes (N and M the frame's own), zero beyond the file's end
};

// What the printout shows after the unit's address lines.
enum class PrintoutBody : std::uint8_t { Cassette, Converter };

// One family with a settings file (.cfg) and a printout: everything commands 32796, 32797 and
// 32798 do differently by family. The rows are those of the unit family table's rule C.
struct SettingsFileFamily {
    const CommsetFamily* commset;              // the settings family whose read and general frame it uses
    std::string_view magic;                    // the file's first bytes, no terminator
    FileVersionCheck versionCheck;             // the confirmation before a load
    ByFirmware<LoadedFrameLength> frameLength; // by the selected unit's firmwareVersion
    bool takesSelectedMac;                     // the frame gets the selected unit's MAC address (else it keeps its own)
    bool convertsFirstGeneration;              // a 'Q' file into an extended unit becomes 'S' with a zero option block
    std::uint8_t waitLetter;                   // the load's reply-wait letter; 0: the frame's own letter
    std::string_view kindKey;                  // the string-table key naming the kind of unit a file is for
    std::string_view typeLine;                 // the printout's type line
    PrintoutBody printout;
};

extern const SettingsFileFamily kSettingsFileCassetteQmy; // '%'
extern const SettingsFileFamily kSettingsFileCassetteRz;  // '-'
extern const SettingsFileFamily kSettingsFileConverter;   // '@'

// Every family with a settings file.
std::span<const SettingsFileFamily* const> settingsFileFamilies();
// The settings-file family of a model code; null for the families without one (message 10123).
const SettingsFileFamily* settingsFileFamilyFor(std::uint8_t modelCode);

} // namespace orvex
