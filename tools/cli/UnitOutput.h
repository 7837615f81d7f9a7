#pragma once
#include "core/list/ListCells.h"
#include "core/units/UnitRecord.h"
#include "core/util/StringTable.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <string_view>

namespace orvex::cli {

inline constexpr int kColumnCount = column::Count;

// The nine column texts of a listed unit in the list's fixed column order: unit name, IP address,
// port, DHCP, model type, MAC address, firmware version, operating state, status. UTF-8.
std::array<std::string, kColumnCount> columnTexts(const UnitRecord& record, const StringTable& texts);

// The columns as one tab-separated line, each cell made safe for a terminal (terminalText).
std::string unitLine(const UnitRecord& record, const StringTable& texts);

// UTF-8 text as it may go to a terminal: tabs and line breaks become blanks, and every other
// control character (C0, DEL, C1), which a unit's name could use to move the cursor or rewrite
// lines already printed, becomes '?'.
std::string terminalText(std::string_view text);

// The record's fields and its column texts as a JSON object (the form `orvex-sim --units` reads).
nlohmann::json unitJson(const UnitRecord& record, const StringTable& texts);

// A model code as a one-character text (codes above 0x7F as U+0080..U+00FF).
std::string modelCodeText(std::uint8_t code);

// Four hexadecimal digits of a two-byte version ("0123").
std::string versionText(const std::array<std::uint8_t, 2>& version);

} // namespace orvex::cli
