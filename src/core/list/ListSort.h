#pragma once
#include "core/list/ListLayout.h"
#include "core/units/UnitList.h"
#include "core/util/StringTable.h"

#include <string>
#include <vector>

namespace orvex {

// The sort key of a record for a click on the header at `sortPosition` (a position among the
// shown columns): the sort column's text first, the other shown columns' texts after it in
// order, one blank appended after each column; the IP address as "%03d.%03d.%03d.%03d".
std::string sortKey(const UnitRecord& record, const ListLayout& layout, int sortPosition, const StringTable& texts);

// Sorts the unit list by the keys, stably and byte-wise, ascending or descending. Returns the
// new order: element i is the former index of the record now at index i. The records move
// together with their rows, so record i still belongs to row i afterwards.
std::vector<int> sortUnits(UnitList& units, const ListLayout& layout, int sortPosition, bool ascending,
                           const StringTable& texts);

} // namespace orvex
