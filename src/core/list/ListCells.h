#pragma once
#include "core/list/ListLayout.h"
#include "core/units/UnitRecord.h"
#include "core/util/StringTable.h"

#include <cstdint>
#include <string>

namespace orvex {

// The text of one cell of the unit list (UTF-8). Words come from the string table; values that no
// table lists still give a text, so that no record can break the list or its sort.
std::string cellText(const UnitRecord& record, int column, const StringTable& texts);

// A port number as the list shows it: decimal, at least four digits ("0080", "9094", "10001").
std::string portText(std::uint16_t port);
// The firmware version column's text (may end in a blank, as the units' versions are shown).
std::string firmwareText(const UnitRecord& record);

} // namespace orvex
