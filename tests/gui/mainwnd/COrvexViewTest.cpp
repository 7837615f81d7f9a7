/*
 * These tests drive the unit list view as the main frame would, through a fake router. The fixture
 * builds the view on a shared run state and recent-tools state, adds the continuous-output
 * commands as a second target, and compares every shown cell with cellText for its record.
 * Commands either go through the router, which records each id before handing it to the first
 * target that claims it, or are called on the view directly. The tests cover the column layout and
 * its settings, search and clearing, conflict marks, sorting, the context menu, selection keeping,
 * keyboard menus and hidden shortcuts. makeView must drop the output commands before replacing the
 * view they were built from.
 */
#include "gui/mainwnd/COrvexView.h"
#include "FakeServices.h"
#include "ListTestTexts.h"
#include "TempDir.h"
#include "core/commands/CommandIds.h"
#include "core/commands/RunState.h"
#include "core/launch/LaunchState.h"
#include "core/list/ListCells.h"
#include "core/protocol/SearchReply.h"
#include "core/settings/SettingsKeys.h"
#include "gui/mainwnd/ContinuousOutputCommands.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace orvex {
namespace {

using test::listTexts;
using test::makeUnit;

// Routes like the main frame: records every dispatch and hands the view (and the other targets
// of the list's menus) their commands.
struct FakeRouter : CommandRouter {
    // Every id is recorded, including those no target handles, so tests can check what reached the
    // router.
    std::vector<int> dispatched;
    // Enabled state comes only from this set; the targets are never asked, so anything not listed
    // counts as enabled.
    std::set<int> disabled;
    CommandTarget* target = nullptr;
    std::vector<CommandTarget*> others;
    // The view set as `target` is asked first, then `others` in order; the first one claiming the
    // id handles it, and nullptr means nobody does.
    CommandTarget* handler(int id) const {
        if (target && target->handlesCommand(id))
            return target;
        for (CommandTarget* t : others)
            if (t->handlesCommand(id))
                return t;
        return nullptr;
    }
    void dispatch(int id) override {
        dispatched.push_back(id);
        if (CommandTarget* t = handler(id))
            t->runCommand(id);
    }
    bool isEnabled(int id) const override { return disabled.count(id) == 0; }
    bool isChecked(int id) const override {
        CommandTarget* t = handler(id);
        return t && t->commandChecked(id);
    }
};

struct ViewFixture : ::testing::Test {
    test::FakeServices fake;
    Services services = fake.withTexts(listTexts());
    RunState state;
    LaunchState recent;
    FakeRouter router;
    std::unique_ptr<COrvexView> view;
    std::unique_ptr<ContinuousOutputCommands> output;

    void SetUp() override { makeView(); }
    // The output commands are dropped before the view they were built from is replaced, then
    // rebuilt on the new view, and `others` is pointed at the new object.
    void makeView() {
        output.reset();
        view = std::make_unique<COrvexView>(services, state, recent, router);
        view->resize(900, 300);
        output = std::make_unique<ContinuousOutputCommands>(services, state, *view);
        router.others = {output.get()};
    }
    // Rows are filled from state.units only when refill runs, so adding records alone changes
    // nothing on screen.
    void addUnits(const std::vector<UnitRecord>& records) {
        for (const UnitRecord& r : records)
            state.units.addUnit(r);
        view->refill();
    }
    QStringList headerTitles() const {
        QStringList t;
        for (int i = 0; i < view->columnCount(); ++i)
            t << view->headerItem()->text(i);
        return t;
    }
    // Every row shows its own record in every shown column.
    void expectRowsMatchRecords() const {
        ASSERT_EQ(view->topLevelItemCount(), state.units.unitCount());
        const std::vector<int> shown = view->layout().shownColumns();
        for (int row = 0; row < state.units.unitCount(); ++row)
            for (std::size_t pos = 0; pos < shown.size(); ++pos)
                EXPECT_EQ(view->topLevelItem(row)->text(static_cast<int>(pos)).toStdString(),
                          cellText(*state.units.unitAt(row), shown[pos], listTexts()))
                    << "row " << row << " position " << pos;
    }
    // Names are read from the records, not the widget, so sorting tests check the order of the
    // records themselves.
    std::vector<std::string> rowNames() const {
        std::vector<std::string> n;
        for (const UnitRecord& r : state.units.records())
            n.push_back(r.nameBytes());
        return n;
    }
};

std::vector<UnitRecord> sampleUnits() {
    UnitRecord qmy = makeUnit('%', "alpha", 0x0A000014u, 1); // 10.0.0.20
    // Read high byte first, 0x23 0x86 gives 0x2386, which is 9094: the port the search test
    // expects in the third column.
    qmy.listenPort = {0x23, 0x86};
    UnitRecord jd = makeUnit('T', "beta", 0x0A000003u, 2); // 10.0.0.3
    // Operating state 9 is what the context-menu test treats as output running; setting it to 0
    // later makes the same unit read as stopped.
    jd.operatingState = 9;
    UnitRecord conv = makeUnit('@', "gamma", 0xC0A80001u, 3);
    UnitRecord kz = makeUnit('\'', "delta", 0x0A000064u, 4);
    return {qmy, jd, conv, kz};
}

TEST_F(ViewFixture, FirstStartShowsNineColumnsAndToggleRefillsTheRows) {
    EXPECT_EQ(
        headerTitles(),
        (QStringList{QStringLiteral("ユニット名"), QStringLiteral("IPアドレス"), QStringLiteral("待受ポート"),
                     QStringLiteral("DHCP"), QStringLiteral("機種タイプ"), QStringLiteral("MACアドレス"),
                     QStringLiteral("ファームバージョン"), QStringLiteral("動作状態"), QStringLiteral("ステータス")}));
    // On first start, with nothing stored, every column is 120 wide.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(view->columnWidth(i), 120);
    addUnits(sampleUnits());
    expectRowsMatchRecords();

    // The width belongs to the column, not to its position: once the name column is hidden, the IP
    // column moves to position 0 and keeps its 90.
    view->setColumnWidth(1, 90); // the operator drags the IP column
    router.target = view.get();
    router.dispatch(cmdid::ColumnName);
    EXPECT_FALSE(view->commandChecked(cmdid::ColumnName));
    EXPECT_TRUE(view->commandChecked(cmdid::ColumnIp));
    EXPECT_EQ(view->columnCount(), 8);
    EXPECT_EQ(view->headerItem()->text(0), QStringLiteral("IPアドレス"));
    EXPECT_EQ(view->columnWidth(0), 90);
    expectRowsMatchRecords();

    // Shown again: back at position 0 with its start-up width; the others keep theirs.
    router.dispatch(cmdid::ColumnName);
    EXPECT_TRUE(view->commandChecked(cmdid::ColumnName));
    EXPECT_EQ(view->columnCount(), 9);
    EXPECT_EQ(view->headerItem()->text(0), QStringLiteral("ユニット名"));
    EXPECT_EQ(view->columnWidth(0), 120);
    EXPECT_EQ(view->columnWidth(1), 90);
    expectRowsMatchRecords();

    // The port column's command is the last one but its column sits third.
    router.dispatch(cmdid::ColumnPort);
    // With the port column hidden, DHCP moves into the third position.
    EXPECT_EQ(view->headerItem()->text(2), QStringLiteral("DHCP"));
    EXPECT_FALSE(view->columnChecked(cmdid::ColumnPort));
    expectRowsMatchRecords();
}

TEST_F(ViewFixture, EveryColumnHiddenStillKeepsOneRowPerUnit) {
    router.target = view.get();
    // This loop relies on the column commands forming one contiguous id range from ColumnName to
    // ColumnPort.
    for (int id = cmdid::ColumnName; id <= cmdid::ColumnPort; ++id)
        router.dispatch(id);
    EXPECT_EQ(view->columnCount(), 0);
    std::deque<test::ScriptedDatagram> replies;
    for (const UnitRecord& r : sampleUnits())
        replies.push_back({10, encodeSearchReply(r)});
    fake.links.script(replies);
    // Even with no columns, search still adds one row per replying unit.
    router.dispatch(cmdid::SearchNoStore);
    EXPECT_EQ(view->topLevelItemCount(), 4);
    EXPECT_EQ(state.units.unitCount(), 4);
    view->sortByColumn(0); // no column there: the order stays
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"alpha", "beta", "gamma", "delta"}));
    router.dispatch(cmdid::ColumnMac);
    EXPECT_EQ(view->columnCount(), 1);
    expectRowsMatchRecords();
}

TEST_F(ViewFixture, LayoutIsLoadedAndSavedWhenTheViewGoes) {
    // Setting keys count columns from 01, so "Column Width 02" is the column at position 1. Hiding
    // column 05 does not shift the first four positions.
    fake.settings.writeInt("Settings", "Column Item 05", 0);
    fake.settings.writeInt("Settings", "Column Width 02", 150);
    makeView();
    EXPECT_EQ(view->columnCount(), 8);
    EXPECT_EQ(view->columnWidth(1), 150);
    view->setColumnWidth(0, 200);
    // The store is emptied first, so everything checked afterwards must have been written when the
    // view was destroyed.
    fake.settings.clear();
    view.reset();
    EXPECT_EQ(fake.settings.getInt("Settings", "Column Width 01", 0), 200);
    EXPECT_EQ(fake.settings.getInt("Settings", "Column Width 02", 0), 150);
    // A hidden column's width is not written, but its item flag is written as 0; shown columns are
    // written as 1.
    EXPECT_FALSE(fake.settings.contains("Settings", "Column Width 05"));
    EXPECT_EQ(fake.settings.getInt("Settings", "Column Item 05", 1), 0);
    EXPECT_EQ(fake.settings.getInt("Settings", "Column Item 01", 0), 1);
    makeView(); // SetUp's view is replaced; TearDown destroys this one
}

TEST_F(ViewFixture, SearchCommandStoresTheFlagAndListsEachUnitOnce) {
    std::deque<test::ScriptedDatagram> replies;
    std::uint32_t at = 10;
    // Replies arrive at times 20, 30, 40 and 50, and the fifth, at 60, repeats alpha.
    for (const UnitRecord& r : sampleUnits())
        replies.push_back({at += 10, encodeSearchReply(r)});
    replies.push_back({at += 10, encodeSearchReply(sampleUnits()[0])}); // the same unit twice
    fake.links.script(replies);
    addUnits({makeUnit('%', "stale", 1, 0x77)});

    router.target = view.get();
    router.dispatch(cmdid::Search);
    // Search writes the flag as 0; the default 5 would show that nothing was written.
    EXPECT_EQ(fake.settings.getInt("ANnzu", "flag", 5), 0);
    // The stale unit is replaced and the duplicate reply is merged, leaving four units in reply
    // order.
    EXPECT_EQ(state.units.unitCount(), 4);
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"alpha", "beta", "gamma", "delta"}));
    expectRowsMatchRecords();
    EXPECT_EQ(view->topLevelItem(0)->text(2), QStringLiteral("9094"));
    // Delta has no listen port set, so its port cell shows "----".
    EXPECT_EQ(view->topLevelItem(3)->text(2), QStringLiteral("----"));

    // 32778 (search) searches without touching the flag; 32776 (clear list) empties rows and units.
    fake.settings.clear();
    // An empty script means the search finds nothing, so the rows are emptied.
    fake.links.script({});
    router.dispatch(cmdid::SearchNoStore);
    EXPECT_FALSE(fake.settings.contains("ANnzu", "flag"));
    EXPECT_EQ(view->topLevelItemCount(), 0);
    addUnits(sampleUnits());
    router.dispatch(cmdid::ClearList);
    EXPECT_EQ(view->topLevelItemCount(), 0);
    EXPECT_EQ(state.units.unitCount(), 0);
}

// After a search, units whose address conflicts carry the warning icon in their first cell and
// the reasons as the tooltip of every cell; the marks follow their units through sorting and
// column changes, and a search without conflicts marks nothing.
TEST_F(ViewFixture, UnitsWithAddressConflictsAreMarkedAfterASearch) {
    StringTable texts = listTexts();
    // Each conflict reason is a numbered text with %1 and %2 filled in by the view.
    texts.parse("CONFLICT.shared\tshared %1 with %2\nCONFLICT.pc\tpc %1\nCONFLICT.outside\toutside %1 of %2\n");
    Services conflictServices = fake.withTexts(texts);
    COrvexView list(conflictServices, state, recent, router);
    router.target = &list;
    fake.platform.addresses = {0x0A000064u}; // 10.0.0.100, delta's address
    fake.platform.adapters = {{0x0A000001u, 0xFFFFFF00u}};
    fake.platform.source = 0x0A000001u; // the broadcast leaves through 10.0.0.1/24

    std::vector<UnitRecord> units = sampleUnits();                // alpha .20, beta .3, gamma 192.168.0.1, delta .100
    units.push_back(makeUnit('Q', "<b>eps</b>", 0x0A000014u, 5)); // shares alpha's address
    // All replies come at time 0 and go through the ordinary Search command, so the marks are set
    // as part of a search.
    auto search = [&](const std::vector<UnitRecord>& answering) {
        std::deque<test::ScriptedDatagram> replies;
        for (const UnitRecord& r : answering)
            replies.push_back({0, encodeSearchReply(r)});
        fake.links.script(replies);
        router.dispatch(cmdid::Search);
    };
    // Only the first cell of a marked row may carry the icon, and every cell must carry the same
    // tooltip. Results are keyed by unit name so they can be compared after rows move.
    auto marks = [&] {
        std::map<std::string, std::string> byName; // unit name -> tooltip of its row
        for (int row = 0; row < list.topLevelItemCount(); ++row) {
            QTreeWidgetItem* item = list.topLevelItem(row);
            const std::string tip = item->toolTip(0).toStdString();
            EXPECT_EQ(item->icon(0).isNull(), tip.empty()) << row;
            for (int pos = 1; pos < list.columnCount(); ++pos) {
                EXPECT_EQ(item->toolTip(pos).toStdString(), tip) << row;
                EXPECT_TRUE(item->icon(pos).isNull()) << row;
            }
            if (!tip.empty())
                byName[state.units.unitAt(row)->nameBytes()] = tip;
        }
        return byName;
    };
    auto contains = [](const std::string& text, const char* part) { return text.find(part) != std::string::npos; };

    search(units);
    std::map<std::string, std::string> marked = marks();
    ASSERT_EQ(marked.size(), 4u); // all but beta
    // Unit names are HTML-escaped inside the tooltip, so "<b>eps</b>" appears as
    // "&lt;b&gt;eps&lt;/b&gt;".
    EXPECT_TRUE(contains(marked["alpha"], "shared 10.0.0.20 with 00:C0:8F:12:34:05 (&lt;b&gt;eps&lt;/b&gt;)"))
        << marked["alpha"];
    EXPECT_TRUE(contains(marked["<b>eps</b>"], "shared 10.0.0.20 with 00:C0:8F:12:34:01 (alpha)"));
    EXPECT_TRUE(contains(marked["delta"], "pc 10.0.0.100"));
    EXPECT_TRUE(contains(marked["gamma"], "outside 192.168.0.1 of 10.0.0.0/24"));
    EXPECT_FALSE(contains(marked["gamma"], "shared"));
    // The view keeps its own list of conflicts, sized like the four marked units here.
    EXPECT_EQ(list.conflicts().size(), 4u);

    // Sorted, and with the unit-name column gone, the marks stay with their units.
    list.sortByColumn(list.layout().position(column::Ip));
    EXPECT_EQ(marks(), marked);
    router.dispatch(cmdid::ColumnName);
    EXPECT_EQ(marks(), marked);
    router.dispatch(cmdid::ColumnName);

    // A network without conflicts: nothing marked.
    search({units[0], units[1]});
    EXPECT_TRUE(marks().empty());
    EXPECT_TRUE(list.conflicts().empty());
    search(units);
    // Clearing the list drops the conflicts along with the rows.
    router.dispatch(cmdid::ClearList);
    EXPECT_TRUE(list.conflicts().empty());
}

TEST_F(ViewFixture, HeaderClicksSortAscendingThenDescendingKeepingRowsAndRecordsPaired) {
    router.target = view.get();
    router.dispatch(cmdid::ColumnName);
    // With the name and port columns hidden, the IP column is at position 0.
    router.dispatch(cmdid::ColumnPort); // IP now at position 0
    addUnits(sampleUnits());
    view->selectRow(1); // beta
    view->show();
    QHeaderView* header = view->header();
    // The click lands 5 pixels into the first section, halfway down the header.
    const QPoint ipSection(header->sectionViewportPosition(0) + 5, header->height() / 2);

    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, ipSection);
    EXPECT_EQ(view->sortColumn(), 0);
    // Addresses sort as numbers, not text: .3, .20, .100, then 192.168.0.1.
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"beta", "alpha", "delta", "gamma"})); // .3 before .20
    expectRowsMatchRecords();
    ASSERT_NE(view->selectedUnit(), nullptr);
    EXPECT_EQ(view->selectedUnit()->nameBytes(), "beta");
    // After an ascending sort, the next sort will descend.
    EXPECT_FALSE(view->sortAscendingNext());

    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, ipSection);
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"gamma", "delta", "alpha", "beta"}));
    expectRowsMatchRecords();
    EXPECT_EQ(view->selectedUnit()->nameBytes(), "beta");
    // The selection follows the unit, not the row: beta moves from row 0 to row 3 and stays
    // selected.
    EXPECT_EQ(view->selectedRow(), 3);

    // The direction alternates whichever header is clicked: the model type column now ascends.
    view->sortByColumn(view->layout().position(column::Model));
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"beta", "delta", "alpha", "gamma"}));
    expectRowsMatchRecords();
}

struct MenuEntry {
    int id; // command id; 0 for a separator, -1 for the popup
    bool checked;
    bool operator==(const MenuEntry&) const = default;
};

// A popup is checked for before the action's data, so the submenu entry becomes -1 and separators
// become 0.
std::vector<MenuEntry> entries(const QMenu& menu) {
    std::vector<MenuEntry> e;
    for (QAction* a : menu.actions())
        e.push_back({a->isSeparator() ? 0 : a->menu() ? -1 : a->data().toInt(), a->isChecked()});
    return e;
}

TEST_F(ViewFixture, ContextMenuIsCompletedForTheSelectedUnit) {
    EXPECT_EQ(view->prepareContextMenu(), nullptr); // no selection: no menu
    // The '&' in this path must appear doubled in the menu text, so Qt shows it literally instead
    // of as a mnemonic marker.
    fake.settings.writeString("OpenApp", "OpenApp1", "/opt/tools/R&D tool");
    fake.settings.writeString("OpenApp", "OpenApp3", "C:\\Tools\\kz.exe");
    recent.loadRecentTools(fake.settings); // as the launch commands read them at start-up
    addUnits(sampleUnits());
    // The enabled state of menu items comes from the router; with Print disabled, the last item is
    // expected disabled.
    router.disabled = {cmdid::Print};

    view->selectRow(0); // QM-Y
    std::unique_ptr<QMenu> menu = view->prepareContextMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(entries(*menu), (std::vector<MenuEntry>{{32772, false},
                                                      {32780, false},
                                                      {32795, false},
                                                      {-1, false},
                                                      {0, false},
                                                      {32773, false},
                                                      {0, false},
                                                      {32796, false},
                                                      {32797, false},
                                                      {32798, false}}));
    EXPECT_FALSE(menu->actions().at(9)->isEnabled());
    // The fourth entry is the recent-tools submenu, with five slots carrying ids 32809 to 32813;
    // unset slots have empty text.
    QMenu* recent = menu->actions().at(3)->menu();
    EXPECT_EQ(recent->title(), QString::fromStdString(listTexts().text(61269)));
    ASSERT_EQ(recent->actions().size(), 5);
    EXPECT_EQ(recent->actions().at(0)->data().toInt(), 32809);
    EXPECT_EQ(recent->actions().at(0)->text(), QStringLiteral("/opt/tools/R&&D tool"));
    EXPECT_EQ(recent->actions().at(1)->text(), QString());
    EXPECT_EQ(recent->actions().at(4)->data().toInt(), 32813);
    // The five paths are stored as the menu opens, empty ones too.
    EXPECT_EQ(fake.settings.writeCount("OpenApp", "OpenApp1"), 2);
    EXPECT_EQ(fake.settings.getString("OpenApp", "OpenApp1"), "/opt/tools/R&D tool");
    for (int n = 2; n <= 5; ++n)
        EXPECT_TRUE(fake.settings.contains("OpenApp", "OpenApp" + std::to_string(n))) << n;
    // The third slot dispatches its own id through the router.
    recent->actions().at(2)->trigger();
    EXPECT_EQ(router.dispatched, std::vector<int>{32811});

    // A JD-K4 with its output on: the checked item at 5 and a separator at 6; choosing it sends 0.
    view->selectRow(1);
    menu = view->prepareContextMenu();
    EXPECT_EQ(entries(*menu), (std::vector<MenuEntry>{{32772, false},
                                                      {32780, false},
                                                      {32795, false},
                                                      {-1, false},
                                                      {0, false},
                                                      {32823, true},
                                                      {0, false},
                                                      {32773, false},
                                                      {0, false},
                                                      {32796, false},
                                                      {32797, false},
                                                      {32798, false}}));
    EXPECT_TRUE(output->commandChecked(cmdid::ContinuousOutput));
    router.target = view.get();
    // With output running, choosing the item sends one 10-byte message ending in 0. The scripted
    // reply lets the exchange finish, and the number of the message shown afterwards is checked.
    fake.links.script({{20, {0x88, 0xE6, 0x00}}});
    menu->actions().at(5)->trigger();
    ASSERT_EQ(fake.links.log.sent.size(), 1u);
    EXPECT_EQ(fake.links.log.sent[0].bytes.back(), 0);
    EXPECT_EQ(fake.links.log.sent[0].bytes.size(), 10u);
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{10130});

    // Stopped output: unchecked.
    state.units.records()[1].operatingState = 0;
    EXPECT_FALSE(view->prepareContextMenu()->actions().at(5)->isChecked());
    EXPECT_FALSE(output->commandChecked(cmdid::ContinuousOutput));

    // The converter's own menu.
    std::unique_ptr<QMenu> conv = view->converterMenu();
    EXPECT_EQ(entries(*conv), (std::vector<MenuEntry>{{32817, false}, {32818, false}}));
}

// With nothing selected, and then with alpha selected, the command opens no link and shows no
// message.
TEST_F(ViewFixture, ContinuousOutputCommandIgnoresOtherUnitsAndNoSelection) {
    addUnits(sampleUnits());
    output->runCommand(cmdid::ContinuousOutput);
    view->selectRow(0);
    output->runCommand(cmdid::ContinuousOutput);
    EXPECT_EQ(fake.links.log.opened, 0);
    EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(ViewFixture, DoubleClickWithoutSelectionDoesNothing) {
    addUnits(sampleUnits());
    view->show();
    // The point is 5 pixels above the bottom of the viewport, in the empty area below the four
    // rows.
    const QPoint empty(20, view->viewport()->height() - 5); // below the four rows
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, empty);
    EXPECT_EQ(view->selectedUnit(), nullptr);
    EXPECT_TRUE(router.dispatched.empty());

    // On a unit that is not a converter the router gets the double-click.
    const QPoint firstRow = view->visualItemRect(view->topLevelItem(0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, firstRow); // the first click of the two selects
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, firstRow);
    EXPECT_EQ(router.dispatched, std::vector<int>{cmdid::ListDoubleClick});
}

// The selection mark stays on the row last clicked: the unit commands act on it.
TEST_F(ViewFixture, TheSelectionMarkStaysOnTheLastClickedRow) {
    addUnits(sampleUnits());
    view->show();
    int changes = 0;
    // Counts each emission of selectedUnitChanged, so a click on a new row must emit it exactly
    // once.
    QObject::connect(view.get(), &COrvexView::selectedUnitChanged, [&changes] { ++changes; });
    const QPoint secondRow = view->visualItemRect(view->topLevelItem(1)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, secondRow);
    ASSERT_EQ(view->selectedRow(), 1);
    EXPECT_EQ(changes, 1);

    struct Case {
        const char* what;
        Qt::KeyboardModifiers modifiers;
        QPoint at;
    };
    const QPoint below(20, view->viewport()->height() - 5); // the empty area below the four rows
    // Each of these clicks must leave the mark on row 1 and keep beta as the selected unit.
    const Case keep[] = {
        {"a click below the rows", {}, below},
        {"a Ctrl+click below the rows", Qt::ControlModifier, below},
        {"a Ctrl+click on the marked row", Qt::ControlModifier, secondRow},
        {"a click on the marked row", {}, secondRow},
    };
    for (const Case& c : keep) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, c.modifiers, c.at);
        EXPECT_EQ(view->selectedRow(), 1) << c.what;
        ASSERT_NE(view->selectedUnit(), nullptr) << c.what;
        EXPECT_EQ(view->selectedUnit()->nameBytes(), "beta") << c.what;
    }
    QTest::keyClick(view.get(), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(view->selectedRow(), 1) << "Ctrl+Space on the marked row";

    // Another row takes the mark, by click, Ctrl+click or the keyboard.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      view->visualItemRect(view->topLevelItem(3)).center());
    EXPECT_EQ(view->selectedRow(), 3);
    QTest::keyClick(view.get(), Qt::Key_Up);
    EXPECT_EQ(view->selectedRow(), 2);
    // There were at least three changes: the first click, the Ctrl+click on row 3, and Up to row
    // 2. Using GE tolerates extra emissions.
    EXPECT_GE(changes, 3);
}

TEST_F(ViewFixture, TheHeaderShowsTheSortedColumnAndItsDirection) {
    addUnits(sampleUnits());
    view->show();
    QHeaderView* header = view->header();
    EXPECT_FALSE(header->isSortIndicatorShown()) << "nothing sorted yet";
    const QPoint ipSection(header->sectionViewportPosition(1) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, ipSection);
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), 1);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, ipSection);
    EXPECT_EQ(header->sortIndicatorSection(), 1);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    // The direction alternates whichever header is clicked; the arrow follows it.
    view->sortByColumn(4);
    EXPECT_EQ(header->sortIndicatorSection(), 4);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    // A column shown or hidden moves the columns: no arrow on a column that was not sorted.
    router.target = view.get();
    // Hiding a column shifts the positions, so the arrow is removed rather than left on the wrong
    // column.
    router.dispatch(cmdid::ColumnName);
    EXPECT_FALSE(header->isSortIndicatorShown());
}

// Counts the menus that pop up and closes each one at once.
struct MenuWatcher : QObject {
    int shown = 0;
    std::vector<QPoint> at;
    MenuWatcher() { qApp->installEventFilter(this); }
    ~MenuWatcher() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* menu = qobject_cast<QMenu*>(watched);
        if (menu && event->type() == QEvent::Show && !menu->parentWidget()->inherits("QMenu")) {
            ++shown;
            at.push_back(menu->pos());
            QTimer::singleShot(0, menu, &QMenu::close);
        }
        // Returns false so every event still reaches the menu.
        return false;
    }
};

TEST_F(ViewFixture, ShiftF10AndTheMenuKeyOpenTheContextMenuOnce) {
    addUnits(sampleUnits());
    view->show();
    view->setFocus();
    MenuWatcher watcher;
    QTest::keyClick(view.get(), Qt::Key_F10, Qt::ShiftModifier);
    // Gives any queued popup time to appear; none must, because nothing is selected.
    QTest::qWait(20);
    EXPECT_EQ(watcher.shown, 0) << "no selected unit: no menu";

    view->selectRow(2);
    QTest::keyClick(view.get(), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return watcher.shown == 1; }, 2000));
    ASSERT_EQ(watcher.shown, 1);
    // The keyboard menu opens at the bottom-left corner of the selected row, within 2 pixels.
    const QPoint rowCorner = view->viewport()->mapToGlobal(view->visualItemRect(view->topLevelItem(2)).bottomLeft());
    EXPECT_LE((watcher.at.back() - rowCorner).manhattanLength(), 2) << "at the selected row";

    QTest::keyClick(view.get(), Qt::Key_Menu);
    EXPECT_TRUE(QTest::qWaitFor([&] { return watcher.shown == 2; }, 2000));

    // Where the platform also turns the key into a context-menu request, one menu still.
    QTest::keyClick(view.get(), Qt::Key_Menu);
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(1, 1), view->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(view.get(), &request);
    QTest::qWait(50);
    // The key press and the request together open a single menu, so the total rises to three, not
    // four.
    EXPECT_EQ(watcher.shown, 3);
    EXPECT_EQ(view->selectedRow(), 2) << "the keys leave the mark where it is";
}

TEST_F(ViewFixture, HiddenShortcutsNeedTheServiceFile) {
    test::TempDir tmp;
    const std::filesystem::path& dir = tmp.path();
    state.workingDirectory = dir;
    // Without the service file in the working directory, both shortcuts are ignored.
    QTest::keyClick(view.get(), Qt::Key_M, Qt::ControlModifier);
    QTest::keyClick(view.get(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_TRUE(router.dispatched.empty());

    // Only the file's presence matters; an empty file enables the shortcuts.
    std::ofstream(dir / "ox1374.ini") << "";
    QTest::keyClick(view.get(), Qt::Key_M, Qt::ControlModifier);
    QTest::keyClick(view.get(), Qt::Key_M); // without Ctrl: nothing
    QTest::keyClick(view.get(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(router.dispatched, (std::vector<int>{cmdid::SetMacKey, cmdid::DirectedAddress}));
}

TEST_F(ViewFixture, CommandsTheViewHandles) {
    // These are the commands about the list itself; the view claims each of them.
    for (int id : {32776, 32778, 32779, 32783, 32784, 32785, 32786, 32787, 32788, 32789, 32790, 32791})
        EXPECT_TRUE(view->handlesCommand(id)) << id;
    // The commands that are not about the list have targets of their own: continuous output
    // (32823) beside the view, dialogs 165 and 169 with the PC-address commands.
    for (int id : {32772, 32773, 32780, 32781, 32792, 32809, 32817, 32821, 32823, cmdid::ListDoubleClick,
                   cmdid::DirectedAddress})
        EXPECT_FALSE(view->handlesCommand(id)) << id;
    EXPECT_TRUE(output->handlesCommand(32823));
}

} // namespace
} // namespace orvex
