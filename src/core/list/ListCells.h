#pragma once
#include "core/settings/SettingsStore.h"
#include "core/util/StringTable.h"
#include "core/units/UnitRecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace orvex {

// The nine columns of the unit list, in their fixed order.
namespace column {
inline constexpr int Name = 0, Ip = 1, Port = 2, Dhcp = 3, Model = 4, Mac = 5, Firmware = 6, State = 7, Status = 8;
inline constexpr int Count = 9;
} // namespace column

// String-table number of a column's title (10000 .. 10008).
int columnTitleId(int column);
// The number (1..9) under which a column's width and visibility are stored.
int columnStoreNumber(int column);
// The column a show/hide command (32783 .. 32791) stands for; -1 for any other command.
int columnForCommand(int commandId);
int commandForColumn(int column);

// The text of one cell of the unit list (UTF-8). Words come from the string table; values that no
// table lists still give a text, so that no record can break the list or its sort.
std::string cellText(const UnitRecord& record, int column, const StringTable& texts);

// A port number as the list shows it: decimal, at least four digits ("0080", "9094", "10001").
std::string portText(std::uint16_t port);
// The firmware version column's text (may end in a blank, as the units' versions are shown).
std::string firmwareText(const UnitRecord& record);

// Which columns are shown and how wide they are; persisted in section "Settings".
struct ListLayout {
    std::array<bool, column::Count> visible{true, true, true, true, true, true, true, true, true};
    std::array<int, column::Count> width{120, 120, 120, 120, 120, 120, 120, 120, 120};

    static ListLayout load(const SettingsStore& store);
    // Widths of the shown columns, then the visibility of all nine.
    void save(SettingsStore& store) const;

    int shownCount() const;
    // Position of a column among the shown columns: the number of shown columns before it.
    int position(int column) const;
    // The column shown at a position; -1 when no column is shown there.
    int columnAt(int position) const;
    std::vector<int> shownColumns() const;
    bool operator==(const ListLayout&) const = default;
};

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
