// The main frame, its status bar, the About dialog and the start-up sequence, offscreen.
#include "core/settings/MemorySettingsStore.h"
#include "ShellTexts.h"

#include "FakeServices.h"
#include "core/commands/CommandIds.h"
#include "core/commands/EnableRules.h"
#include "core/commands/UnitSelection.h"
#include "core/units/UnitList.h"
#include "gui/app/AboutDialog.h"
#include "gui/app/AppCommands.h"
#include "gui/widgets/ColorStatic.h"
#include "services/DesktopPlatform.h"
#include "gui/app/GuiPlatform.h"
#include "gui/app/GuiWaitUi.h"
#include "gui/app/OrvexApp.h"
#include "core/list/COrvexDoc.h"
#include "gui/app/QtMessages.h"
#include "services/QtSettingsStore.h"
#include "gui/mainwnd/COrvexView.h"
#include "gui/mainwnd/CMainFrame.h"
#include "gui/mainwnd/MessagePane.h"
#include "gui/mainwnd/StatusProgress.h"
#include "core/units/UnitRecord.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace orvex {
namespace {

namespace fs = std::filesystem;
using test::FakePlatform;

// Converts with QString::fromStdString, which reads the bytes as UTF-8, so table texts in either
// language compare equal to the QString that the frame built from the same table.
QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Returns null while `unit` is empty. Otherwise it returns a pointer to the value inside the
// optional, so a target holding this selection sees each later assignment to `unit` without being
// told.
class FixedSelection : public UnitSelection {
public:
    const UnitRecord* selectedUnit() const override { return unit ? &*unit : nullptr; }
    std::optional<UnitRecord> unit;
};

// A command target that records what it ran and answers from its fields. Like the targets of
// the areas it owns the enable rules of its commands, by the unit of its selection.
class FakeTarget : public CommandTarget {
public:
    // `ids` is the exact set of commands this target claims. Any other id, such as About, finds no
    // target and stays disabled.
    explicit FakeTarget(std::set<int> ids) : m_ids(std::move(ids)) {}
    bool handlesCommand(int id) const override { return m_ids.count(id) != 0; }
    // A command is enabled only if the test has not listed it in `disabled` and commandAllowedFor
    // accepts the selected unit. A missing selection object and an empty selection both pass null,
    // which rule A allows for SetIp and rule C refuses for Print.
    bool commandEnabled(int id) const override {
        return disabled.count(id) == 0 && commandAllowedFor(id, selection ? selection->selectedUnit() : nullptr);
    }
    bool commandChecked(int id) const override { return checked.count(id) != 0; }
    // Records ids in run order, so a test can compare both which commands ran and in what
    // sequence.
    void runCommand(int id) override { ran.push_back(id); }
    std::set<int> disabled, checked;
    std::vector<int> ran;
    const UnitSelection* selection = nullptr;

private:
    std::set<int> m_ids;
};

// Menu 128 as it must appear: per popup, its items (0 = separator, -1 = the columns popup).
const std::vector<std::pair<std::string, std::vector<int>>> kMenu128 = {
    {"M128.P0", {32796, 32797, 32798, 0, 57665}},
    {"M128.P1", {32779}},
    {"M128.P2", {32772, 32780, 32795, 0, 32773}},
    {"M128.P3", {-1, 59392, 59393, 32776}},
    {"M128.P4", {32792, 32821}},
    {"M128.P5", {57664, 32819}},
};
// The expected order of the columns popup. The check at 258 wants each item's data to be this id
// and its text to come from the key "M128.<id>".
const std::vector<int> kColumns = {32783, 32784, 32791, 32786, 32785, 32787, 32788, 32789, 32790};

// The members are initialised in declaration order, so the table, settings store and platform
// exist before `frame` is built with them and are destroyed after it. Moving `frame` above them
// would hand it references to unbuilt objects.
struct FrameFixture {
    explicit FrameFixture(const char* texts = test::kShellTextsJa, int language = 0)
        : table(test::shellTable(texts)), frame(table, language, settings, platform) {}
    StringTable table;
    MemorySettingsStore settings;
    FakePlatform platform;
    CMainFrame frame;
};

// Compares the live menu bar, item by item, with kMenu128 in the given table's language. A failing
// ASSERT here leaves only this helper, not the calling test.
void expectMenu128(CMainFrame& frame, const StringTable& table) {
    QList<QAction*> popups = frame.menuBar()->actions();
    ASSERT_EQ(popups.size(), static_cast<qsizetype>(kMenu128.size()));
    for (std::size_t p = 0; p < kMenu128.size(); ++p) {
        const auto& [titleKey, ids] = kMenu128[p];
        QMenu* menu = popups[static_cast<qsizetype>(p)]->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), q(table.text(titleKey)));
        QList<QAction*> items = menu->actions();
        ASSERT_EQ(items.size(), static_cast<qsizetype>(ids.size())) << titleKey;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            QAction* a = items[static_cast<qsizetype>(i)];
            if (ids[i] == 0) {
                EXPECT_TRUE(a->isSeparator()) << titleKey << " item " << i;
            } else if (ids[i] == -1) {
                ASSERT_NE(a->menu(), nullptr);
                EXPECT_EQ(a->menu()->title(), q(table.text("M128.P3.0")));
                QList<QAction*> columns = a->menu()->actions();
                ASSERT_EQ(columns.size(), static_cast<qsizetype>(kColumns.size()));
                for (std::size_t c = 0; c < kColumns.size(); ++c) {
                    EXPECT_EQ(columns[static_cast<qsizetype>(c)]->data().toInt(), kColumns[c]);
                    EXPECT_EQ(columns[static_cast<qsizetype>(c)]->text(),
                              q(table.text("M128." + std::to_string(kColumns[c]))));
                    EXPECT_TRUE(columns[static_cast<qsizetype>(c)]->isCheckable());
                }
            } else {
                EXPECT_EQ(a->data().toInt(), ids[i]) << titleKey << " item " << i;
                EXPECT_EQ(a->text(), q(table.text("M128." + std::to_string(ids[i]))));
                // The menu item must be the very QAction that commandAction returns, so enabling
                // or checking through the frame also changes the menu.
                EXPECT_EQ(a, frame.commandAction(ids[i]));
            }
        }
    }
}

TEST(MainFrame, Menu128InTheActiveLanguage) {
    // Each fixture builds a fresh frame, so both languages are checked from a clean start, with
    // the title fixed as "Orvex" in both.
    for (const char* texts : {test::kShellTextsJa, test::kShellTextsEn}) {
        FrameFixture f(texts);
        expectMenu128(f.frame, f.table);
        EXPECT_EQ(f.frame.windowTitle(), QStringLiteral("Orvex"));
    }
    FrameFixture en(test::kShellTextsEn);
    EXPECT_EQ(en.frame.menuBar()->actions()[0]->text(), QStringLiteral("&File"));
    // The '&' marks the mnemonic letter; the text goes through to the action unchanged.
    EXPECT_EQ(en.frame.commandAction(cmdid::About)->text(), QStringLiteral("&About Orvex..."));
}

// For Search, the status tip and tool tip come from the numbered texts, and its shortcut is
// Ctrl+F.
TEST(MainFrame, PromptsAndToolTipsComeFromTheNumberedTexts) {
    FrameFixture f;
    QAction* search = f.frame.commandAction(cmdid::Search);
    EXPECT_EQ(search->statusTip(), QStringLiteral("ユニットを検索します"));
    EXPECT_EQ(search->toolTip(), QStringLiteral("検索"));
    EXPECT_EQ(search->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    // Without a numbered text: no prompt, and the menu text serves as tool tip.
    QAction* about = f.frame.commandAction(cmdid::About);
    // About has no numbered text, so its status tip is empty and its tool tip falls back to the
    // menu text.
    EXPECT_TRUE(about->statusTip().isEmpty());
    EXPECT_EQ(about->toolTip(), QStringLiteral("Orvex のバージョン情報"));
}

TEST(MainFrame, ToolBar128) {
    FrameFixture f;
    QToolBar* bar = f.frame.toolBar();
    EXPECT_EQ(bar->iconSize(), QSize(32, 32));
    QList<QAction*> actions = bar->actions();
    ASSERT_EQ(actions.size(), 5);
    // 0 marks the position that must be a separator rather than a command action.
    const int expected[] = {cmdid::Search, 0, cmdid::SetIp, cmdid::FirmwareUpdate, cmdid::About};
    for (int i = 0; i < 5; ++i) {
        if (expected[i] == 0) {
            EXPECT_TRUE(actions[i]->isSeparator());
            continue;
        }
        EXPECT_EQ(actions[i], f.frame.commandAction(expected[i]));
        // Renders each icon at the toolbar's 32×32 size. An icon with nothing to draw gives a null
        // pixmap and fails here.
        QPixmap icon = actions[i]->icon().pixmap(QSize(32, 32));
        ASSERT_FALSE(icon.isNull()) << expected[i];
        // Drawn, not blank: some pixel is opaque.
        QImage image = icon.toImage();
        bool painted = false;
        // Stops at the first pixel with alpha above zero. An icon that is entirely transparent
        // leaves `painted` false.
        for (int y = 0; y < image.height() && !painted; ++y)
            for (int x = 0; x < image.width() && !painted; ++x)
                painted = qAlpha(image.pixel(x, y)) > 0;
        EXPECT_TRUE(painted) << expected[i];
    }
    EXPECT_FALSE(f.frame.windowIcon().isNull());
}

TEST(MainFrame, CommandsWithoutATargetAreDisabled) {
    FrameFixture f;
    // Every command id in menu 128 apart from About, plus the first column id, starts disabled
    // because no target has been added yet.
    for (int id : {32796, 32797, 32798, 57665, 32779, 32772, 32780, 32795, 32773, 32783, 59392, 59393, 32776, 32792,
                   32821, 57664, 32819})
        EXPECT_FALSE(f.frame.commandAction(id)->isEnabled()) << id;

    // About is left out of the handled set, so at 337 it shows that an unhandled command stays
    // disabled after targets exist.
    FakeTarget target({cmdid::Search, cmdid::SetIp, cmdid::ColumnName, cmdid::Print});
    target.checked = {cmdid::ColumnName};
    FixedSelection selection;
    target.selection = &selection;
    f.frame.addTarget(&target);
    // The enabled and checked states are read back only after this refresh asks the targets again.
    f.frame.updateCommandUi();
    EXPECT_TRUE(f.frame.commandAction(cmdid::Search)->isEnabled());
    EXPECT_TRUE(f.frame.commandAction(cmdid::SetIp)->isEnabled()) << "rule A: no selection, enabled";
    EXPECT_FALSE(f.frame.commandAction(cmdid::Print)->isEnabled()) << "rule C: no selection, disabled";
    EXPECT_TRUE(f.frame.commandAction(cmdid::ColumnName)->isChecked());
    EXPECT_FALSE(f.frame.commandAction(cmdid::About)->isEnabled());

    UnitRecord vision;
    // Model code 'V' is a vision system, which rule A refuses for SetIp. The empty disabled set
    // before this point showed that the refusal comes from the rule, not from the target.
    vision.modelCode = 'V';
    selection.unit = vision;
    // Search is still allowed by its rule, so its refusal at 346 comes only from the target's own
    // `disabled` set.
    target.disabled = {cmdid::Search};
    target.checked.clear();
    f.frame.updateCommandUi();
    EXPECT_FALSE(f.frame.commandAction(cmdid::SetIp)->isEnabled()) << "rule A: a vision system";
    EXPECT_FALSE(f.frame.commandAction(cmdid::Search)->isEnabled()) << "the target said no";
    EXPECT_FALSE(f.frame.commandAction(cmdid::ColumnName)->isChecked());
}

TEST(MainFrame, DispatchRunsEnabledCommandsOnly) {
    FrameFixture f;
    FakeTarget target({cmdid::Search, cmdid::SetIp});
    FixedSelection selection;
    target.selection = &selection;
    f.frame.addTarget(&target);
    // Triggering the action and calling dispatch must both reach the target; the expected `ran`
    // starts with Search from this trigger.
    f.frame.commandAction(cmdid::Search)->trigger();
    f.frame.dispatch(cmdid::SetIp);
    f.frame.dispatch(cmdid::About); // nobody handles it
    UnitRecord laser;
    // Model code '0' is a laser marker, which rule A refuses, so this second SetIp is dropped.
    // `ran` ends with the single SetIp from 357.
    laser.modelCode = '0';
    selection.unit = laser;
    f.frame.dispatch(cmdid::SetIp); // disabled for laser markers
    EXPECT_EQ(target.ran, (std::vector<int>{cmdid::Search, cmdid::SetIp}));
}

TEST(MainFrame, ApplicationCommands) {
    FrameFixture f;
    UnitList units;
    COrvexDoc doc(units);
    ASSERT_TRUE(doc.onNewDocument());
    // AppCommands is the target for the frame's own commands: showing or hiding the tool bar and
    // status bar, New and Exit.
    AppCommands app(f.frame, f.table, doc);
    f.frame.addTarget(&app);
    EXPECT_TRUE(f.frame.isChecked(cmdid::ViewToolBar));
    EXPECT_TRUE(f.frame.isChecked(cmdid::ViewStatusBar));
    // Each toggle flips both the bar's visibility and its action's check mark. A second dispatch
    // of each shows both bars again.
    f.frame.commandAction(cmdid::ViewToolBar)->trigger();
    EXPECT_FALSE(f.frame.toolBarShown());
    EXPECT_FALSE(f.frame.commandAction(cmdid::ViewToolBar)->isChecked());
    f.frame.dispatch(cmdid::ViewStatusBar);
    EXPECT_FALSE(f.frame.statusBarShown());
    EXPECT_FALSE(f.frame.commandAction(cmdid::ViewStatusBar)->isChecked());
    f.frame.dispatch(cmdid::ViewToolBar);
    f.frame.dispatch(cmdid::ViewStatusBar);
    EXPECT_TRUE(f.frame.toolBarShown());
    EXPECT_TRUE(f.frame.statusBarShown());

    units.addUnit(UnitRecord{});
    // The test expects the document's new count to be 1 afterwards and the unit added just before
    // to still be listed.
    f.frame.dispatch(cmdid::FileNew); // Ctrl+N
    EXPECT_EQ(doc.newCount(), 1);
    EXPECT_EQ(units.unitCount(), 1);

    f.frame.show();
    // Exit closes the visible frame, and the close writes the placement key exactly once.
    f.frame.dispatch(cmdid::Exit);
    EXPECT_FALSE(f.frame.isVisible());
    EXPECT_EQ(f.settings.writeCount("WindowPlacement", "FrameWnd Normal left"), 1) << "closing saves the placement";
}

TEST(MainFrame, StatusBarPanes) {
    FrameFixture f;
    f.platform.addresses = {0xC0A80105, 0x0A000001};
    f.settings.writeInt("SetOwnIP", "OwnIPCur", 1);
    f.frame.updateAddressPane();
    ASSERT_NE(f.frame.messagePane(), nullptr);
    EXPECT_EQ(f.frame.messagePane()->text(), QStringLiteral("ﾚﾃﾞｨ"));
    QLabel* pane105 = f.frame.addressPane();
    ASSERT_NE(pane105, nullptr);
    // The pane gets its width only after the window is shown and its layout events are processed,
    // so the 550-pixel check must come after processEvents.
    f.frame.resize(900, 600);
    f.frame.show();
    QApplication::processEvents();
    EXPECT_EQ(pane105->width(), 550);
    EXPECT_EQ(pane105->text(), QStringLiteral("コンピュータ : 10.0.0.1"));
    // The key is used as written, "Enviroment". With use_checkflg set to 1, the pane text gains 59
    // spaces and "UnicastMode" after the address.
    f.settings.writeInt("Enviroment", "use_checkflg", 1);
    f.frame.updateAddressPane();
    EXPECT_TRUE(pane105->text().endsWith(QString(59, u' ') + QStringLiteral("UnicastMode")));

    // Language index 1 with the English texts gives the English prefix and the English idle text
    // "Ready".
    FrameFixture en(test::kShellTextsEn, 1);
    EXPECT_TRUE(en.frame.addressPane()->text().startsWith(QStringLiteral("Computer : ")));
    EXPECT_EQ(en.frame.messagePane()->text(), QStringLiteral("Ready"));
}

TEST(StatusProgressTest, OneBarAtATimeAndIdleTextAfterwards) {
    FrameFixture f;
    f.frame.resize(900, 600);
    f.frame.show();
    MessagePane* pane = f.frame.messagePane();
    {
        // The inner scope makes both StatusProgress destructors run before the checks at 442.
        StatusProgress progress(&f.frame);
        ASSERT_TRUE(progress.create(QStringLiteral("ネットワークを検索中です..."), 150));
        progress.setRange(0, 20);
        progress.setPosition(5);
        EXPECT_EQ(pane->text(), QStringLiteral("ネットワークを検索中です..."));
        ASSERT_NE(progress.bar(), nullptr);
        EXPECT_EQ(progress.bar()->value(), 5);
        QApplication::processEvents();
        // The bar is no wider than the 150 pixels requested, and wider than 0 once the layout has
        // run.
        EXPECT_LE(progress.bar()->width(), 150);
        EXPECT_GT(progress.bar()->width(), 0);
        // The bar must start at or right of the message label's right edge, so the text stays
        // readable.
        EXPECT_GE(progress.bar()->x(), pane->findChild<QLabel*>()->geometry().right()) << "the bar follows the text";

        StatusProgress second(&f.frame);
        // A frame holds one bar at a time, so a second create fails whether it comes from another
        // object or from the same one.
        EXPECT_FALSE(second.create(QStringLiteral("x"), 150)) << "a bar already exists";
        EXPECT_FALSE(progress.create(QStringLiteral("x"), 150));
    } // `second` failed: destroying it must not take the first bar's place
    // After both destructors run, the bar is gone and the pane is back to its idle text "ﾚﾃﾞｨ".
    EXPECT_EQ(pane->progressBar(), nullptr);
    EXPECT_EQ(pane->text(), QStringLiteral("ﾚﾃﾞｨ"));

    // With a null frame there is no status bar to put a bar on, so create fails.
    StatusProgress noFrame(nullptr);
    EXPECT_FALSE(noFrame.create(QStringLiteral("x"), 150)) << "no main window, no status bar";
}

TEST(StatusProgressTest, FailedSecondBarLeavesTheFirstInPlace) {
    FrameFixture f;
    StatusProgress first(&f.frame);
    // A width of 0 is accepted for the first bar here.
    ASSERT_TRUE(first.create(QStringLiteral("a"), 0));
    {
        StatusProgress second(&f.frame);
        EXPECT_FALSE(second.create(QStringLiteral("b"), 0));
    }
    // The failed second object is destroyed inside the scope; the first bar and its text "a" must
    // still be there.
    EXPECT_NE(f.frame.messagePane()->progressBar(), nullptr);
    EXPECT_EQ(f.frame.messagePane()->text(), QStringLiteral("a"));
}

TEST(GuiWaitUiTest, ProgressCursorAndRepaint) {
    FrameFixture f;
    GuiWaitUi wait;
    wait.setFrame(&f.frame);
    // Begins a bar on the frame's message pane with the range 0 to 10.
    wait.beginProgress("検索中", 150, 0, 10);
    QProgressBar* bar = f.frame.messagePane()->progressBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), 10);
    wait.setProgress(3);
    EXPECT_EQ(bar->value(), 3);
    // Two sets followed by one unset leave no override cursor. Repeated sets therefore must not
    // push further entries on Qt's override-cursor stack.
    wait.setWaitCursor(true);
    wait.setWaitCursor(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    wait.repaint();
    wait.setWaitCursor(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "one restore for one set";
    wait.endProgress();
    EXPECT_EQ(f.frame.messagePane()->progressBar(), nullptr);
    EXPECT_EQ(f.frame.messagePane()->text(), QStringLiteral("ﾚﾃﾞｨ"));

    // Without a frame, each progress call runs with no bar. The test only needs them to return.
    GuiWaitUi noFrame;
    noFrame.beginProgress("x", 150, 0, 1); // runs without a bar
    noFrame.setProgress(1);
    noFrame.endProgress();
}

TEST(GuiWaitUiTest, TheWindowDoesNotCloseUnderARunningWait) {
    FrameFixture f;
    f.frame.show();
    GuiWaitUi wait;
    wait.setFrame(&f.frame);
    wait.setWaitCursor(true);
    // While the wait cursor is set, the frame refuses to close and stays visible. Once the wait
    // ends, the same request succeeds.
    EXPECT_FALSE(f.frame.close()) << "a close request during the wait is refused";
    EXPECT_TRUE(f.frame.isVisible());
    wait.setWaitCursor(false);
    EXPECT_TRUE(f.frame.close());
}

TEST(AboutDialog, ShowsTheVersion) {
    StringTable table = test::shellTable(test::kShellTextsJa);
    AboutDialog dialog(table);
    // Controls are found by object name: "c1124" for the version label, "c1" for OK and "icon128"
    // for the icon.
    auto* version = dialog.findChild<QLabel*>(QStringLiteral("c1124"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("Ver 1.740"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Orvexのﾊﾞｰｼﾞｮﾝ情報"));
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("c1"));
    ASSERT_NE(ok, nullptr);
    dialog.show();
    // Clicking OK must end the dialog with Accepted.
    ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    auto* icon = dialog.findChild<QLabel*>(QStringLiteral("icon128"));
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());
}

TEST(Placement, StoredPlacementIsAppliedAndReadBack) {
    struct Case {
        const char* label;
        WindowPlacement stored;
        Qt::WindowStates state;
    };
    // showCmd is 1 for normal, 2 for minimized and 3 for maximized. flags bit 2 together with
    // showCmd 2 means minimized from a maximized state. The rectangle is left, top, right, bottom:
    // 40, 30, 640, 430 gives a 600×400 window at (40, 30).
    const Case cases[] = {
        {"normal", {44, 0, 1, 0, 0, 0, 0, 40, 30, 640, 430}, Qt::WindowNoState},
        {"maximized", {44, 0, 3, 0, 0, 0, 0, 40, 30, 640, 430}, Qt::WindowMaximized},
        {"minimized", {44, 0, 2, 0, 0, 0, 0, 40, 30, 640, 430}, Qt::WindowMinimized},
        {"minimized from maximized",
         {44, 2, 2, 0, 0, 0, 0, 40, 30, 640, 430},
         Qt::WindowMinimized | Qt::WindowMaximized},
    };
    for (const Case& c : cases) {
        FrameFixture f;
        f.frame.applyPlacement(c.stored);
        EXPECT_EQ(f.frame.windowState(), c.state) << c.label;
        // A maximized or minimized frame keeps its restored rectangle in normalGeometry. A normal
        // one may not set that value, so its geometry is used instead.
        EXPECT_EQ(f.frame.normalGeometry().isValid() ? f.frame.normalGeometry() : f.frame.geometry(),
                  QRect(40, 30, 600, 400))
            << c.label;
        WindowPlacement back = f.frame.currentPlacement();
        EXPECT_EQ(back.showCmd, c.stored.showCmd) << c.label;
        // Only flags bit 2 must survive reading the placement back; the other flag bits are not
        // compared.
        EXPECT_EQ(back.flags & 2, c.stored.flags & 2) << c.label;
        EXPECT_EQ(back.left, 40);
        EXPECT_EQ(back.top, 30);
        EXPECT_EQ(back.right, 640);
        EXPECT_EQ(back.bottom, 430);
    }
}

TEST(Placement, NothingStoredCentresTheWindowAtTheDefaultSize) {
    FrameFixture f;
    // A default-built placement counts as nothing stored. The window then gets 900×600, cut to the
    // available screen.
    f.frame.applyPlacement(WindowPlacement{});
    QRect available = QApplication::primaryScreen()->availableGeometry();
    QRect g = f.frame.geometry();
    EXPECT_EQ(g.size(), QSize(900, 600).boundedTo(available.size()));
    // Centring with integer halves can be off by one pixel, hence the tolerance of 1.
    EXPECT_LE(std::abs(g.center().x() - available.center().x()), 1);
    EXPECT_LE(std::abs(g.center().y() - available.center().y()), 1);
    EXPECT_EQ(f.frame.windowState(), Qt::WindowNoState);
}

TEST(Controls, ColorStaticIsBlackUntilItsOwnerChoosesAColour) {
    ColorStatic label(QStringLiteral("alert"));
    EXPECT_EQ(label.textColor(), QColor(Qt::black));
    EXPECT_EQ(label.palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::black));
    // The background uses the application's Button colour, and autoFillBackground makes the label
    // paint it.
    EXPECT_EQ(label.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
    EXPECT_TRUE(label.autoFillBackground());
    label.setTextColor(QColor(255, 0, 0));
    EXPECT_EQ(label.palette().color(QPalette::Active, QPalette::WindowText), QColor(255, 0, 0));
    // Setting a new palette must not reset the text colour chosen with setTextColor.
    label.setPalette(QApplication::palette()); // a palette change keeps the chosen colour
    EXPECT_EQ(label.palette().color(QPalette::Active, QPalette::WindowText), QColor(255, 0, 0));
}

TEST(Controls, ShellOpenFailsForWhatCannotBeOpened) {
    GuiPlatform platform;
    // Empty text, blanks, a missing file, an unknown scheme and a javascript: URL all fail rather
    // than open anything.
    EXPECT_FALSE(platform.shellOpen(""));
    EXPECT_FALSE(platform.shellOpen("   "));
    EXPECT_FALSE(platform.shellOpen("/nonexistent/folder/Ladra_Basic.exe"));
    EXPECT_FALSE(platform.shellOpen("unknownscheme://unit/"));
    EXPECT_FALSE(platform.shellOpen("javascript:alert(1)"));
}

// Answers the next message box with the button of the given text, after recording what it showed.
struct BoxSeen {
    QString caption, text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};
// The zero-delay timer fires only once the event loop runs, which is inside the modal box's own
// loop. So this call must come before show. `seen` is captured by reference and must outlive the
// box; `press` is copied.
void answerNextBox(BoxSeen& seen, const QString& press) {
    QTimer::singleShot(0, [&seen, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only the lambda. If no box is active, nothing is clicked and the
        // test depends on the box being answered some other way.
        ASSERT_NE(box, nullptr);
        seen = BoxSeen{};
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        // Every button's text is recorded, including those after the one that was clicked.
        for (QAbstractButton* b : box->buttons()) {
            seen.buttons << b->text();
            if (b->text() == press)
                b->click();
        }
    });
}

TEST(Controls, MessageBoxesCarryTheCaptionOrvexAndTheTablesButtonTexts) {
    StringTable table = StringTable::builtinJapanese();
    QtMessages messages(table);
    BoxSeen seen;
    answerNextBox(seen, QString::fromUtf8(table.text("MB.no")));
    EXPECT_EQ(messages.show({61207, "変更しますか？", MsgIcon::Question, MsgButtons::YesNoCancel}), MsgAnswer::No);
    EXPECT_EQ(seen.caption, QStringLiteral("Orvex"));
    EXPECT_EQ(seen.text, QStringLiteral("変更しますか？"));
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    // The order of standard buttons depends on the platform style, so both lists are sorted before
    // they are compared.
    seen.buttons.sort();
    QStringList expected = {QStringLiteral("はい(&Y)"), QStringLiteral("いいえ(&N)"), QStringLiteral("キャンセル")};
    expected.sort();
    EXPECT_EQ(seen.buttons.join(u'|').toStdString(), expected.join(u'|').toStdString());

    answerNextBox(seen, QStringLiteral("キャンセル"));
    EXPECT_EQ(messages.show({0, "x", MsgIcon::Question, MsgButtons::YesNoCancel}), MsgAnswer::Cancel);

    answerNextBox(seen, QStringLiteral("OK"));
    // Only the number and text are given, and the test expects a warning box with a single OK
    // button.
    EXPECT_EQ(messages.show({10103, "リストからユニットを指定してください。"}), MsgAnswer::Ok);
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
}

// The start-up sequence with a settings file and a language-module folder of the test's own.
class StartUp : public ::testing::Test {
protected:
    // Each test gets a directory named after itself, so tests do not share a settings file.
    // Leftovers from an earlier run are removed before the modules folder is created.
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("orvex-startup-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "modules");
    }
    void TearDown() override { fs::remove_all(m_dir); }
    // The options are the settings-file path and the language-module folder, both inside the
    // test's own directory.
    OrvexApp::Options options() const { return {(m_dir / "Orvex.ini").string(), (m_dir / "modules").string()}; }
    fs::path m_dir;
};

TEST_F(StartUp, MissingModuleRunsOnTheBuiltInTextsWithAStatusBar) {
    OrvexApp app(options());
    ASSERT_TRUE(app.start(false));
    EXPECT_FALSE(app.languageModuleLoaded());
    // With no module file, text 57345 must equal the built-in Japanese text.
    EXPECT_EQ(app.texts().text(57345), StringTable::builtinJapanese().text(57345));
    CMainFrame* frame = app.mainFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->messagePane(), nullptr);
    ASSERT_NE(frame->addressPane(), nullptr);
    EXPECT_TRUE(frame->statusBarShown());
    EXPECT_EQ(frame->messagePane()->text(), QStringLiteral("ﾚﾃﾞｨ"));
    // Start-up creates exactly one new document.
    EXPECT_EQ(app.document().newCount(), 1);
    EXPECT_TRUE(frame->commandAction(cmdid::About)->isEnabled());
    // Every command whose work is built reaches its target; the others stay disabled.
    EXPECT_NE(qobject_cast<COrvexView*>(frame->centralWidget()), nullptr);
    for (int id : {cmdid::Search, cmdid::ClearList, cmdid::SetIp, cmdid::LaunchApp, cmdid::Environment,
                   cmdid::PcAddress, cmdid::Manual, cmdid::ColumnName})
        EXPECT_TRUE(frame->commandAction(id)->isEnabled()) << id;
    for (int id : {cmdid::FirmwareUpdate, cmdid::CommSettings})
        EXPECT_FALSE(frame->commandAction(id)->isEnabled()) << id;
    // currentFolder: the executable's folder with its separator; not written back.
    EXPECT_EQ(app.state().currentFolder, fs::path(DesktopPlatform().executablePath()).parent_path().string() + "/");
    QtSettingsStore store((m_dir / "Orvex.ini").string());
    EXPECT_EQ(store.getString("Settings", "Current Folder", "absent"), "absent");
    EXPECT_EQ(store.getInt("Lang", "Version", 0), 320);
}

TEST_F(StartUp, StoredEnglishLanguageAndPlacement) {
    {
        QtSettingsStore store((m_dir / "Orvex.ini").string());
        store.writeInt("Lang", "Version", 320);
        store.writeInt("Enviroment", "Language", 1);
        store.writeString("Settings", "Current Folder", "/srv/firmware/");
        saveWindowPlacement(store, WindowPlacement{44, 0, 3, 0, 0, 0, 0, 50, 60, 650, 460});
    }
    // The English module file under this name is what lets languageModuleLoaded return true and
    // the English menu appear.
    std::ofstream(m_dir / "modules" / "orvexlangen.lng", std::ios::binary) << test::kShellTextsEn;
    OrvexApp app(options());
    ASSERT_TRUE(app.start(false));
    EXPECT_TRUE(app.languageModuleLoaded());
    EXPECT_EQ(app.languageIndex(), 1);
    CMainFrame* frame = app.mainFrame();
    expectMenu128(*frame, app.texts());
    EXPECT_EQ(frame->messagePane()->text(), QStringLiteral("Ready"));
    EXPECT_TRUE(frame->addressPane()->text().startsWith(QStringLiteral("Computer : ")));
    EXPECT_EQ(app.state().currentFolder, "/srv/firmware/");
    // The stored showCmd of 3 starts the frame maximized, and its stored edges 50 and 460 are read
    // back unchanged.
    EXPECT_EQ(frame->windowState(), Qt::WindowMaximized);
    EXPECT_EQ(frame->currentPlacement().left, 50);
    EXPECT_EQ(frame->currentPlacement().bottom, 460);
}

TEST_F(StartUp, ClosingTheWindowSavesThePlacement) {
    OrvexApp app(options());
    ASSERT_TRUE(app.start(true));
    CMainFrame* frame = app.mainFrame();
    frame->setGeometry(70, 80, 500, 300);
    // Checks first that 500×300 is accepted. Otherwise the saved edges would reflect a size the
    // frame enforced, not the one set here.
    ASSERT_EQ(frame->geometry(), QRect(70, 80, 500, 300)) << "the frame can be made that small";
    frame->close();
    QtSettingsStore store((m_dir / "Orvex.ini").string());
    WindowPlacement saved = loadWindowPlacement(store);
    EXPECT_EQ(saved.left, 70);
    EXPECT_EQ(saved.top, 80);
    // Right and bottom are left plus width and top plus height: 70+500=570 and 80+300=380. showCmd
    // 1 is the normal state.
    EXPECT_EQ(saved.right, 570);
    EXPECT_EQ(saved.bottom, 380);
    EXPECT_EQ(saved.showCmd, 1);
}

} // namespace
} // namespace orvex
