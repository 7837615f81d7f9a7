#pragma once
#include "core/settings/SettingsStore.h"

#include <array>
#include <vector>

namespace orvex {

// The nine columns of the unit list, in their fixed order.
namespace column {
inline constexpr int Name = 0, Ip = 1, Port = 2, Dhcp = 3, Model = 4, Mac = 5, Firmware = 6, State = 7, Status = 8;
inline constexpr int Count = 9;
} // namespace column

// String-table number of a column's title (10000 unit name .. 10008 listening port).
int columnTitleId(int column);
// The number (1..9) under which a column's width and visibility are stored.
int columnStoreNumber(int column);
// The column a show/hide command (32783 unit name .. 32791 port) stands for; -1 for any other command.
int columnForCommand(int commandId);
int commandForColumn(int column);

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

} // namespace orvex
