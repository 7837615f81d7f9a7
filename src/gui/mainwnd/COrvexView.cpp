/*
 * Shows the unit list as a flat, read-only tree widget whose row i mirrors record i of the run
 * state's unit list. A search clears the rows and adds each unit through the sink calls, then
 * records the search network and marks address conflicts. Sorting, column toggles and conflict
 * marking all rebuild rows from the records with refill. Menus, double-clicks and key shortcuts
 * send command ids to the router. Column widths and visibility are loaded once in initialUpdate
 * and written back on destruction.
 */
#include "gui/mainwnd/COrvexView.h"

#include "core/commands/CommandIds.h"
#include "core/commands/RunState.h"
#include "core/commands/Services.h"
#include "core/launch/LaunchState.h"
#include "core/list/ContinuousOutput.h"
#include "core/list/ListCells.h"
#include "core/list/ListSort.h"
#include "core/protocol/Search.h"
#include "core/settings/SettingsKeys.h"
#include "core/units/UnitFamilies.h"
#include "core/util/StringTable.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QTimer>

namespace orvex {

namespace {
// Items of menu 146 before it is completed; 0 stands for a separator.
constexpr int kContextItems[] = {
    cmdid::SetIp,        cmdid::LaunchApp,     cmdid::CommSettings, 0, cmdid::FirmwareUpdate, 0,
    cmdid::SaveSettings, cmdid::WriteSettings, cmdid::Print};
// Looked up directly in the string table as the title of the recent-tools submenu.
constexpr int kRecentPopupTitle = 61269;
constexpr int kContinuousOutputText = 61279;
// Action indexes used for insertion in prepareContextMenu; the output index assumes the recent
// popup has already been inserted.
constexpr int kRecentPosition = 3, kOutputPosition = 5;

// Menu texts treat '&' as a mnemonic mark; paths must show it as it is.
QString plainMenuText(const std::string& s) {
    // For example "A&B" becomes "A&&B", so the menu shows a literal ampersand and no underlined
    // mnemonic.
    return QString::fromStdString(s).replace(QLatin1Char('&'), QStringLiteral("&&"));
}
} // namespace

COrvexView::COrvexView(const Services& services, RunState& state, const LaunchState& recent, CommandRouter& router,
                       QWidget* parent)
    : QTreeWidget(parent), m_services(services), m_state(state), m_router(router), m_recent(recent) {
    // Report style: plain rows, one whole-row selection that stays visible without focus.
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false); // the list sorts itself, keeping records and rows paired
    setContextMenuPolicy(Qt::DefaultContextMenu);
    QPalette p = palette();
    // Inactive colours copy the active ones, so the selected row keeps its highlight after focus
    // moves elsewhere.
    p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(p);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Header clicks are routed to our own sort, because Qt's sorting is disabled and would reorder
    // rows without their records.
    connect(header(), &QHeaderView::sectionClicked, this, &COrvexView::sortByColumn);
    // Columns are built here already; the guard in initialUpdate makes any later call do nothing.
    initialUpdate();
}

COrvexView::~COrvexView() {
    // Only a layout that was actually loaded is written back, so settings are never overwritten
    // with an unloaded default.
    if (m_layoutBuilt)
        saveLayout();
}

QString COrvexView::text(const std::string& key) const {
    return QString::fromStdString(m_services.texts.text(key));
}

void COrvexView::initialUpdate() {
    // A second build would clear every row and reset the column widths.
    if (m_layoutBuilt)
        return;
    m_layout = ListLayout::load(m_services.settings);
    std::array<int, column::Count> none;
    // -1 in every slot means no width is kept, so each shown column takes its stored width.
    none.fill(-1);
    buildColumns(none);
    m_layoutBuilt = true;
}

void COrvexView::buildColumns(const std::array<int, column::Count>& keepWidths) {
    // Clearing first drops rows whose cells were laid out for the old column set; callers
    // repopulate with refill.
    clear();
    // The columns move: an arrow left from the last sort would stand on another column.
    header()->setSortIndicatorShown(false);
    const std::vector<int> shown = m_layout.shownColumns();
    setColumnCount(static_cast<int>(shown.size()));
    QStringList titles;
    for (int c : shown)
        titles << QString::fromStdString(m_services.texts.text(columnTitleId(c)));
    setHeaderLabels(titles);
    for (std::size_t pos = 0; pos < shown.size(); ++pos) {
        const auto c = static_cast<std::size_t>(shown[pos]);
        // Position pos on screen maps to layout column c; for shown = {0,2,5}, screen column 1
        // takes the width of column 2.
        setColumnWidth(static_cast<int>(pos), keepWidths[c] >= 0 ? keepWidths[c] : m_layout.width[c]);
    }
}

void COrvexView::saveLayout() {
    ListLayout current = m_layout;
    const std::vector<int> shown = m_layout.shownColumns();
    for (std::size_t pos = 0; pos < shown.size(); ++pos)
        current.width[static_cast<std::size_t>(shown[pos])] = columnWidth(static_cast<int>(pos));
    current.save(m_services.settings);
}

const UnitRecord* COrvexView::selectedUnit() const {
    // Row index from selectedRow, which is -1 without a selection, is used directly as the record
    // index.
    return m_state.units.unitAt(selectedRow());
}

int COrvexView::selectedRow() const {
    const QList<QTreeWidgetItem*> items = selectedItems();
    // Single selection mode means the first selected item is the only one.
    return items.isEmpty() ? -1 : indexOfTopLevelItem(items.first());
}

void COrvexView::selectRow(int row) {
    if (QTreeWidgetItem* item = topLevelItem(row))
        setCurrentItem(item);
    else
        clearSelection();
}

void COrvexView::fillItem(QTreeWidgetItem* item, const UnitRecord& record) const {
    int pos = 0;
    // Cells are written only for visible columns, packed left, so pos follows the same order as
    // shownColumns in buildColumns.
    for (int c = 0; c < column::Count; ++c)
        if (m_layout.visible[static_cast<std::size_t>(c)])
            item->setText(pos++, QString::fromStdString(cellText(record, c, m_services.texts)));
}

void COrvexView::clearRows() {
    clear();
    // The repaint is immediate, so the emptied list appears before a search blocks the event loop.
    viewport()->repaint();
}

void COrvexView::addUnitRow(int row, const UnitRecord& record) {
    auto* item = new QTreeWidgetItem;
    fillItem(item, record);
    // The clamp keeps insertion in range: with 3 rows, a row of 7 is appended at 3 and -1 goes to
    // 0.
    insertTopLevelItem(std::clamp(row, 0, topLevelItemCount()), item);
    // Painted at once, so that the operator sees each unit arrive during a search.
    viewport()->repaint();
}

void COrvexView::refill() {
    clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(m_state.units.unitCount());
    for (const UnitRecord& r : m_state.units.records()) {
        auto* item = new QTreeWidgetItem;
        fillItem(item, r);
        items << item;
    }
    addTopLevelItems(items);
    // Marks depend on rows that exist, so they are applied after every item has been added.
    markConflicts();
}

void COrvexView::markConflicts() {
    // Uses the network from the last search; after clearList it still holds that search's network.
    m_conflicts = findAddressConflicts(m_state.units, m_searchNetwork);
    if (m_conflicts.empty())
        return;
    const QIcon icon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (const AddressConflict& c : m_conflicts) {
        // c.index is a record index, which equals the row index because rows mirror records one to
        // one.
        QTreeWidgetItem* item = topLevelItem(c.index);
        if (!item)
            continue;
        // Unit names come from the network: the tip is plain text, never read as markup.
        const QString tip = QString::fromStdString(conflictTip(m_state.units, c, m_searchNetwork, m_services.texts));
        // The same text goes to every cell, so hovering anywhere on the row shows the reason.
        const QString richTip = Qt::convertFromPlainText(tip, Qt::WhiteSpaceNormal);
        item->setIcon(0, icon);
        for (int pos = 0; pos < columnCount(); ++pos) {
            item->setToolTip(pos, richTip);
            item->setData(pos, Qt::AccessibleDescriptionRole, tip);
        }
    }
}

bool COrvexView::handlesCommand(int id) const {
    // Column switches are recognised through columnForCommand mapping the id to a column index of
    // 0 or more.
    return id == cmdid::ClearList || id == cmdid::Search || id == cmdid::SearchNoStore || columnForCommand(id) >= 0;
}

bool COrvexView::commandChecked(int id) const {
    return columnForCommand(id) >= 0 && columnChecked(id);
}

void COrvexView::runCommand(int id) {
    if (columnForCommand(id) >= 0) {
        toggleColumn(id);
        return;
    }
    switch (id) {
    case cmdid::ClearList:
        clearList();
        break;
    case cmdid::Search:
        // Search writes 0 to this setting before searching; SearchNoStore runs the same search
        // without touching it.
        keys::AnnzuFlag.write(m_services.settings, 0);
        runSearch();
        break;
    case cmdid::SearchNoStore:
        runSearch();
        break;
    default:
        break;
    }
}

void COrvexView::runSearch() {
    // Order matters: the rows are cleared, searchUnits adds rows through this view as its sink,
    // and the network is read afterwards because markConflicts needs it.
    clearRows();
    m_conflicts.clear();
    searchUnits(m_services, m_state, *this);
    m_searchNetwork = searchNetwork(m_services, m_state);
    markConflicts();
}

void COrvexView::clearList() {
    clearRows();
    // Rows, records and marks are emptied together to keep row i paired with record i.
    m_state.units.clearUnits();
    m_conflicts.clear();
}

bool COrvexView::columnChecked(int commandId) const {
    const int c = columnForCommand(commandId);
    return c >= 0 && m_layout.visible[static_cast<std::size_t>(c)];
}

void COrvexView::toggleColumn(int commandId) {
    const int c = columnForCommand(commandId);
    if (c < 0)
        return;
    // Columns that stay keep the width the operator gave them; a column shown again takes the
    // width read at start-up.
    std::array<int, column::Count> keep;
    keep.fill(-1);
    const std::vector<int> shown = m_layout.shownColumns();
    for (std::size_t pos = 0; pos < shown.size(); ++pos)
        keep[static_cast<std::size_t>(shown[pos])] = columnWidth(static_cast<int>(pos));
    // The column being toggled gets -1 whether it is shown or hidden, so a column that reappears
    // takes its width from m_layout rather than an on-screen width.
    keep[static_cast<std::size_t>(c)] = -1;
    m_layout.visible[static_cast<std::size_t>(c)] = !m_layout.visible[static_cast<std::size_t>(c)];
    buildColumns(keep);
    refill();
}

void COrvexView::sortByColumn(int position) {
    m_sortColumn = position;
    // The row is captured before sorting, as an index into the old order.
    const int selected = selectedRow();
    const std::vector<int> order = sortUnits(m_state.units, m_layout, position, m_sortAscendingNext, m_services.texts);
    // Rows are rebuilt from the unit list, so they follow whatever order sortUnits left there;
    // order[i] is the old index of the unit now at row i.
    refill();
    // The selection moves with its unit, as the rows do.
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == selected)
            selectRow(static_cast<int>(i));
    // The header shows the sorted column and its direction.
    if (position >= 0 && position < columnCount()) {
        header()->setSortIndicatorShown(true);
        // The direction shown is the one just used; the flag flips afterwards, so clicks alternate
        // ascending and descending whichever column is clicked.
        header()->setSortIndicator(position, m_sortAscendingNext ? Qt::AscendingOrder : Qt::DescendingOrder);
    }
    m_sortAscendingNext = !m_sortAscendingNext;
}

QSize COrvexView::sizeHint() const {
    // For example, frames 2×1 plus a 16-pixel scroll bar plus columns of 100 and 80 give a width
    // of 198.
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int pos = 0; pos < columnCount(); ++pos)
        width += columnWidth(pos);
    return {width, QTreeWidget::sizeHint().height()};
}

QItemSelectionModel::SelectionFlags COrvexView::selectionCommand(const QModelIndex& index, const QEvent* event) const {
    const QItemSelectionModel::SelectionFlags flags = QTreeWidget::selectionCommand(index, event);
    // The mark moves to the row clicked or reached by the keyboard, and otherwise stays where it
    // is: a click on the empty area below the rows, or a Ctrl+click (Ctrl+Space) on the marked row,
    // does not take it away.
    if (!index.isValid() || (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)))
        return QItemSelectionModel::NoUpdate;
    return flags;
}

void COrvexView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QTreeWidget::selectionChanged(selected, deselected);
    // Emitted for every selection change, including those made by selectRow during a sort.
    Q_EMIT selectedUnitChanged();
}

QAction* COrvexView::addCommand(QMenu* menu, int id, const QString& label) {
    QAction* action = menu->addAction(label);
    action->setData(id);
    // Enabled state is read once, when the menu is built, not again while the menu is open.
    action->setEnabled(m_router.isEnabled(id));
    // Each action sends its own id through the router instead of running the command here.
    connect(action, &QAction::triggered, this, [this, id] { m_router.dispatch(id); });
    return action;
}

std::unique_ptr<QMenu> COrvexView::prepareContextMenu() {
    const UnitRecord* unit = selectedUnit();
    if (!unit)
        return nullptr;
    // Parented to the top-level window but owned by the unique_ptr, so it is deleted once the
    // caller is done with it.
    auto menu = std::make_unique<QMenu>(window());
    for (int id : kContextItems) {
        if (id == 0)
            menu->addSeparator();
        else
            addCommand(menu.get(), id, text("M146." + std::to_string(id)));
    }

    // The recently launched tools, also stored for the next run.
    const auto& recent = m_recent.recentTools;
    // The popup is a child of the menu and is deleted along with it.
    auto* popup = new QMenu(QString::fromStdString(m_services.texts.text(kRecentPopupTitle)), menu.get());
    // Reads entries 0 to kRecentToolCount−1 of recentTools, which must hold at least that many
    // entries.
    for (int i = 0; i < keys::kRecentToolCount; ++i)
        addCommand(popup, cmdid::Recent1 + i, plainMenuText(recent[static_cast<std::size_t>(i)]));
    menu->insertMenu(menu->actions().at(kRecentPosition), popup);
    // The recent list is written to settings each time the menu is prepared, whether or not it is
    // shown.
    m_recent.storeRecentTools(m_services.settings);

    if (unitFamily(unit->modelCode).continuousOutput) {
        const bool on = continuousOutputOn(unit);
        auto* output = new QAction(QString::fromStdString(m_services.texts.text(kContinuousOutputText)), menu.get());
        output->setData(cmdid::ContinuousOutput);
        output->setCheckable(true);
        output->setChecked(on);
        output->setEnabled(m_router.isEnabled(cmdid::ContinuousOutput));
        connect(output, &QAction::triggered, this, [this] { m_router.dispatch(cmdid::ContinuousOutput); });
        // With the popup at 3, index 5 is FirmwareUpdate; the output item goes at 5 and the
        // separator at 6, placing FirmwareUpdate at 7.
        menu->insertAction(menu->actions().at(kOutputPosition), output);
        menu->insertSeparator(menu->actions().at(kOutputPosition + 1));
    }
    return menu;
}

std::unique_ptr<QMenu> COrvexView::converterMenu() {
    auto menu = std::make_unique<QMenu>(window());
    for (int id : {cmdid::ConverterCom1, cmdid::ConverterCom2})
        addCommand(menu.get(), id, text("M157." + std::to_string(id)));
    return menu;
}

void COrvexView::onContextMenu(const QPoint& globalPos) {
    // Nothing is shown without a selected unit; exec blocks, and the menu is deleted when this
    // statement ends.
    if (std::unique_ptr<QMenu> menu = prepareContextMenu())
        menu->exec(globalPos);
}

void COrvexView::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    // A keyboard request goes through showKeyboardContextMenu, which clears the pending flag so
    // that a deferred call from keyPressEvent does nothing.
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // From the keyboard: at the selected row rather than at the mouse.
        showKeyboardContextMenu();
        return;
    }
    onContextMenu(event->globalPos());
}

void COrvexView::onListDoubleClick(const QPoint& pos) {
    const UnitRecord* unit = selectedUnit();
    if (!unit)
        return;
    if (unitFamily(unit->modelCode).launch == LaunchKind::ChannelTool) {
        // The temporary menu exists only for the duration of this blocking exec.
        converterMenu()->exec(viewport()->mapToGlobal(pos));
        return;
    }
    m_router.dispatch(cmdid::ListDoubleClick);
}

void COrvexView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!selectedUnit())
        return; // not processed further
    onListDoubleClick(event->position().toPoint());
    QTreeWidget::mouseDoubleClickEvent(event);
}

bool COrvexView::onListKeyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (!(modifiers & Qt::ControlModifier) || (key != Qt::Key_M && key != Qt::Key_I))
        return false;
    // Both shortcuts do nothing unless the service file exists in the working directory.
    if (!serviceFileExists(m_state.workingDirectory))
        return false;
    m_router.dispatch(key == Qt::Key_M ? cmdid::SetMacKey : cmdid::DirectedAddress);
    return true;
}

void COrvexView::showKeyboardContextMenu() {
    m_keyboardMenuPending = false;
    QPoint at = viewport()->mapToGlobal(QPoint(0, 0));
    if (QTreeWidgetItem* item = currentItem())
        at = viewport()->mapToGlobal(visualItemRect(item).bottomLeft());
    onContextMenu(at);
}

void COrvexView::keyPressEvent(QKeyEvent* event) {
    // Accepts Shift+F10 exactly, or the Menu key with no modifier other than the keypad flag.
    if ((event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) ||
        (event->key() == Qt::Key_Menu && !(event->modifiers() & ~Qt::KeypadModifier))) {
        // The context menu from the keyboard. Some platforms also turn these keys into a
        // context-menu request that arrives right after the key: the menu is shown once, by
        // whichever comes first to be handled.
        event->accept();
        if (!m_keyboardMenuPending) {
            m_keyboardMenuPending = true;
            // A zero-delay timer waits until the event loop runs again; if a keyboard context-menu
            // event came first, the flag is already cleared and the menu is not shown a second
            // time.
            QTimer::singleShot(0, this, [this] {
                if (m_keyboardMenuPending)
                    showKeyboardContextMenu();
            });
        }
        return;
    }
    // Its result is ignored: every key, including Ctrl+M and Ctrl+I, also goes to the base handler
    // for navigation.
    onListKeyDown(event->key(), event->modifiers());
    QTreeWidget::keyPressEvent(event);
}

} // namespace orvex
