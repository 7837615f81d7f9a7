#pragma once
#include "core/commands/RunState.h"
#include "core/commands/Services.h"
#include "core/units/UnitRecord.h"
#include "core/util/StringTable.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvex {

// The listed units as CSV (UTF-8, CRLF, no byte order mark): a header line, then one line per unit
// in list order. The first nine columns are the list's columns with their titles and cell texts;
// then "mac", "ip", "mask", "gateway" and "name" in the form an address plan reads, so that the
// file, edited in a spreadsheet, can be applied as a plan (the list's "DHCP" column serves as its
// dhcp column: ON, OFF or ----).
std::string unitListCsv(const std::vector<UnitRecord>& units, const StringTable& texts);

// A unit's name as the export writes it: its UTF-8 text with control characters as '?'.
std::string exportedName(const UnitRecord& record);

// Command 32830 (File > Export list): asks for a file in the save chooser and writes the listed
// units to it as unitListCsv with a byte order mark (spreadsheets then read it as UTF-8),
// atomically: a failed write leaves an existing file as it was and shows LIST.exportFailed.
// False when nothing was written.
bool runExportList(const Services& services, const RunState& state);

} // namespace orvex
