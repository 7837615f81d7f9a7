#pragma once
#include "core/commands/CommandRouter.h"
#include "core/commands/CommandTarget.h"
#include "core/commands/UnitSelection.h"
#include "core/list/AddressConflicts.h"
#include "core/list/ListLayout.h"
#include "core/protocol/UnitSink.h"

#include <QTreeWidget>

#include <memory>

class QMenu;

namespace orvex {

struct LaunchState;
struct RunState;
struct Services;
struct UnitRecord;

// The unit list: one row per found unit, row i showing record i of the unit list. It is the
// selection of every unit command, the sink of the search, and the command target of the list's
// own commands: clear (32776), search (32779, 32778) and the column switches (32783 .. 32791).
// Its context menu (menu 146) with the recently launched tools of `recent`, the converter's menu
// 157 (COM1 or COM2) and the double-click go through the router. The selection mark stays on the
// row last clicked: a click below the rows or a Ctrl+click on the marked row keeps it. After a
// search, units with an address conflict (an IP address shared with another listed unit, one of
// the PC's addresses, or outside the subnet of the search's adapter) carry a warning icon in
// their first cell and say why in the tooltip of their row.
class COrvexView : public QTreeWidget, public UnitSelection, public UnitSink, public CommandTarget {
    Q_OBJECT
public:
    COrvexView(const Services& services, RunState& state, const LaunchState& recent, CommandRouter& router,
               QWidget* parent = nullptr);
    // Saves the column layout.
    ~COrvexView() override;

    // Builds the columns from the stored layout; call once before the window first shows.
    void initialUpdate();
    // Stores the widths of the shown columns and the visibility of all nine.
    void saveLayout();

    // UnitSelection: the record of the selected row, or null.
    const UnitRecord* selectedUnit() const override;
    int selectedRow() const;
    void selectRow(int row);

    // UnitSink: the search empties the rows and adds each accepted unit as it arrives.
    void clearRows() override;
    void addUnitRow(int row, const UnitRecord& record) override;

    // CommandTarget.
    bool handlesCommand(int id) const override;
    bool commandChecked(int id) const override;
    void runCommand(int id) override;

    // Column commands 32783 (unit name) .. 32791 (port): flip the column, then refill every row from the unit list.
    void toggleColumn(int commandId);
    bool columnChecked(int commandId) const;
    // A click on the header at `position` (among the shown columns); the direction alternates.
    void sortByColumn(int position);
    // Command 32776 (clear list).
    void clearList();
    // Rows from the unit list again, record i to row i, with their conflict marks.
    void refill();
    // The conflicts the marks show, in row order (empty without any).
    const std::vector<AddressConflict>& conflicts() const { return m_conflicts; }

    const ListLayout& layout() const { return m_layout; }
    bool sortAscendingNext() const { return m_sortAscendingNext; }
    int sortColumn() const { return m_sortColumn; }

    // Menu 146 (the context menu) completed for the selected unit (steps before showing it: the recently launched
    // tools popup at position 3, stored to "OpenApp"; for a JD-K4 the continuous-output item at
    // position 5 and a separator at 6). Null without a selected unit.
    std::unique_ptr<QMenu> prepareContextMenu();
    // Menu 157 (converter menu) of a signal converter: COM1 (32817) and COM2 (32818).
    std::unique_ptr<QMenu> converterMenu();
    void onContextMenu(const QPoint& globalPos);
    // The double-click at a position in viewport coordinates.
    void onListDoubleClick(const QPoint& pos);
    // Ctrl+M and Ctrl+I while "ox1374.ini" exists; true when the key was one of them.
    bool onListKeyDown(int key, Qt::KeyboardModifiers modifiers);

    // Wide enough for the shown columns at their widths.
    QSize sizeHint() const override;

Q_SIGNALS:
    // The row that carries the selection mark changed (the selected unit of the unit commands).
    void selectedUnitChanged();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    // The context menu from the keyboard (Shift+F10, the Menu key), at the selected row.
    void showKeyboardContextMenu();

    void buildColumns(const std::array<int, column::Count>& keepWidths);
    void runSearch();
    void fillItem(QTreeWidgetItem* item, const UnitRecord& record) const;
    // Marks the rows of the units with an address conflict, from the network of the last search.
    void markConflicts();
    QAction* addCommand(QMenu* menu, int id, const QString& text);
    QString text(const std::string& key) const;

    const Services& m_services;
    RunState& m_state;
    CommandRouter& m_router;
    const LaunchState& m_recent;
    ListLayout m_layout;
    SearchNetwork m_searchNetwork; // what the last search went through
    std::vector<AddressConflict> m_conflicts;
    int m_sortColumn = -1;
    bool m_sortAscendingNext = true;
    bool m_layoutBuilt = false;
    // A menu key was pressed and its menu is not shown yet (see keyPressEvent).
    bool m_keyboardMenuPending = false;
};

} // namespace orvex
