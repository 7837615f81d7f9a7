#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orvex {

struct CommSettings;
struct SettingsFileFamily;

// The lines of command 32798's page for the settings of a unit of `family`: the type and version
// header, the unit's identity and addresses, then the cassette's or the converter's settings, with
// separators between the blocks. The texts are the system's own and the same in every language;
// the unit name is decoded from CP932 into UTF-8. Codes the page has no text for print their
// number.
std::vector<std::string> settingsPrintoutLines(const SettingsFileFamily& family, const CommSettings& settings);

// The unit-version line: "Unit Version:%2d.%2d.%2d.%2d" from the four nibbles when the high
// nibble of the first byte is not 0, else "Unit Version:%2d.%2d.%2d" from the last three.
std::string printoutVersionLine(const std::array<std::uint8_t, 2>& version);

} // namespace orvex
