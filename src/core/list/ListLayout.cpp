/*
 * Maps each of the nine list columns to its title string number, its settings store number and its
 * show/hide command, using parallel tables indexed by column. ListLayout loads and saves
 * visibility and widths under those store numbers. position and columnAt convert between a column
 * index and its place among the shown columns.
 */
#include "core/list/ListLayout.h"

#include "core/commands/CommandIds.h"
#include "core/settings/SettingsKeys.h"

#include <algorithm>

namespace orvex {

namespace {
// Indexed by column. The port column (2) has title 10008 and store number 9, so store numbers are
// not simply column + 1.
constexpr std::array<int, column::Count> kTitleIds = {10000, 10001, 10008, 10002, 10003, 10004, 10005, 10006, 10007};
constexpr std::array<int, column::Count> kStoreNumbers = {1, 2, 9, 3, 4, 5, 6, 7, 8};
constexpr std::array<int, column::Count> kCommands = {cmdid::ColumnName,     cmdid::ColumnIp,    cmdid::ColumnPort,
                                                      cmdid::ColumnDhcp,     cmdid::ColumnModel, cmdid::ColumnMac,
                                                      cmdid::ColumnFirmware, cmdid::ColumnState, cmdid::ColumnStatus};

} // namespace

int columnTitleId(int c) {
    // at() throws std::out_of_range for a column outside 0..8.
    return kTitleIds.at(static_cast<std::size_t>(c));
}
int columnStoreNumber(int c) {
    return kStoreNumbers.at(static_cast<std::size_t>(c));
}
int commandForColumn(int c) {
    return kCommands.at(static_cast<std::size_t>(c));
}
int columnForCommand(int id) {
    for (int c = 0; c < column::Count; ++c)
        if (kCommands[static_cast<std::size_t>(c)] == id)
            return c;
    return -1;
}

ListLayout ListLayout::load(const SettingsStore& store) {
    ListLayout l;
    for (int c = 0; c < column::Count; ++c) {
        const int n = columnStoreNumber(c);
        // Widths are read for every column, hidden ones included.
        l.width[static_cast<std::size_t>(c)] = keys::columnWidth(n).read(store);
        l.visible[static_cast<std::size_t>(c)] = keys::columnItem(n).read(store) != 0;
    }
    return l;
}

void ListLayout::save(SettingsStore& store) const {
    // Hidden columns' widths are not written, so their stored widths stay as they were.
    for (int c = 0; c < column::Count; ++c)
        if (visible[static_cast<std::size_t>(c)])
            keys::columnWidth(columnStoreNumber(c)).write(store, width[static_cast<std::size_t>(c)]);
    for (int c = 0; c < column::Count; ++c)
        keys::columnItem(columnStoreNumber(c)).write(store, visible[static_cast<std::size_t>(c)] ? 1 : 0);
}

int ListLayout::shownCount() const {
    return static_cast<int>(std::count(visible.begin(), visible.end(), true));
}

int ListLayout::position(int c) const {
    // c may be 0..9. If Ip is hidden, position(Port) is 1.
    return static_cast<int>(std::count(visible.begin(), visible.begin() + c, true));
}

int ListLayout::columnAt(int pos) const {
    if (pos < 0)
        return -1;
    for (int c = 0; c < column::Count; ++c)
        if (visible[static_cast<std::size_t>(c)] && pos-- == 0)
            return c;
    return -1;
}

std::vector<int> ListLayout::shownColumns() const {
    std::vector<int> shown;
    for (int c = 0; c < column::Count; ++c)
        if (visible[static_cast<std::size_t>(c)])
            shown.push_back(c);
    return shown;
}

} // namespace orvex
