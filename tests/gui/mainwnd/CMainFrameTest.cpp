// The main frame: menu 128 (the main menu), tool bar, command routing, status bar and placement, offscreen.
#include "FrameFixture.h"
#include "core/settings/MemorySettingsStore.h"

#include "FakeServices.h"
#include "core/commands/CommandIds.h"
#include "core/commands/EnableRules.h"
#include "core/commands/UnitSelection.h"
#include "core/list/COrvexDoc.h"
#include "core/units/UnitList.h"
#include "core/units/UnitRecord.h"
#include "gui/app/AboutDialog.h"
#include "gui/app/AppCommands.h"
#include "gui/app/GuiPlatform.h"
#include "gui/app/GuiWaitUi.h"
#include "gui/app/OrvexApp.h"
#include "gui/app/QtMessages.h"
#include "gui/mainwnd/CMainFrame.h"
#include "gui/mainwnd/COrvexView.h"
#include "gui/mainwnd/MessagePane.h"
#include "gui/mainwnd/StatusProgress.h"
#include "gui/widgets/ColorStatic.h"
#include "services/DesktopPlatform.h"
#include "services/QtSettingsStore.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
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
#include <limits>
#include <set>

namespace orvex {
namespace {

using test::expectMenu128;
using test::FrameFixture;
using test::q;

// A selection whose unit is whatever the test stores in `unit`; while the optional is empty it
// reports no unit, so the enable rules see a null selection.
class FixedSelection : public UnitSelection {
public:
    // Points into the optional itself, so assigning a new record to `unit` changes what every
    // later enable check sees, with no need to reattach the selection.
    const UnitRecord* selectedUnit() const override { return unit ? &*unit : nullptr; }
    std::optional<UnitRecord> unit;
};

// A command target that records what it ran and answers from its fields. Like the targets of
// the areas it owns the enable rules of its commands, by the unit of its selection.
class FakeTarget : public CommandTarget {
public:
    explicit FakeTarget(std::set<int> ids) : m_ids(std::move(ids)) {}
    bool handlesCommand(int id) const override { return m_ids.count(id) != 0; }
    // A command counts as enabled only when the test has not listed it in `disabled` and
    // commandAllowedFor accepts it for the selected unit. With no selection attached, nullptr is
    // passed, the same as nothing selected.
    bool commandEnabled(int id) const override {
        return disabled.count(id) == 0 && commandAllowedFor(id, selection ? selection->selectedUnit() : nullptr);
    }
    bool commandChecked(int id) const override { return checked.count(id) != 0; }
    // Records commands in the order they ran, so the dispatch test can prove that refused or
    // unhandled commands never arrive here.
    void runCommand(int id) override { ran.push_back(id); }
    std::set<int> disabled, checked;
    std::vector<int> ran;
    const UnitSelection* selection = nullptr;

private:
    std::set<int> m_ids;
};

// The frame is built once with each language table, and each build must produce the same menu 128
// and the same title. Only the English frame is then checked for its literal texts, '&' mnemonic
// markers included.
TEST(MainFrame, Menu128InTheActiveLanguage) {
    for (const char* texts : {test::kShellTextsJa, test::kShellTextsEn}) {
        FrameFixture f(texts);
        expectMenu128(f.frame, f.table);
        EXPECT_EQ(f.frame.windowTitle(), QStringLiteral("Orvex"));
    }
    FrameFixture en(test::kShellTextsEn);
    EXPECT_EQ(en.frame.menuBar()->actions()[0]->text(), QStringLiteral("&File"));
    EXPECT_EQ(en.frame.commandAction(cmdid::About)->text(), QStringLiteral("&About Orvex..."));
}

TEST(MainFrame, PromptsAndToolTipsComeFromTheNumberedTexts) {
    FrameFixture f;
    // Search has a numbered text, so its prompt and tool tip come from that text rather than from
    // the menu entry.
    QAction* search = f.frame.commandAction(cmdid::Search);
    EXPECT_EQ(search->statusTip(), QStringLiteral("ユニットを検索します"));
    EXPECT_EQ(search->toolTip(), QStringLiteral("検索"));
    EXPECT_EQ(search->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    // Without a numbered text: no prompt, and the menu text serves as tool tip.
    QAction* about = f.frame.commandAction(cmdid::About);
    EXPECT_TRUE(about->statusTip().isEmpty());
    EXPECT_EQ(about->toolTip(), QStringLiteral("Orvex のバージョン情報"));
}

// The tool bar holds five entries at 32-pixel icon size, and each command entry must be the
// frame's own action for that command, not a copy.
TEST(MainFrame, ToolBar128) {
    FrameFixture f;
    QToolBar* bar = f.frame.toolBar();
    EXPECT_EQ(bar->iconSize(), QSize(32, 32));
    QList<QAction*> actions = bar->actions();
    ASSERT_EQ(actions.size(), 5);
    // A 0 here marks the position where a separator is expected rather than a command.
    const int expected[] = {cmdid::Search, 0, cmdid::SetIp, cmdid::FirmwareUpdate, cmdid::About};
    for (int i = 0; i < 5; ++i) {
        if (expected[i] == 0) {
            EXPECT_TRUE(actions[i]->isSeparator());
            continue;
        }
        EXPECT_EQ(actions[i], f.frame.commandAction(expected[i]));
        QPixmap icon = actions[i]->icon().pixmap(QSize(32, 32));
        ASSERT_FALSE(icon.isNull()) << expected[i];
        // Drawn, not blank: some pixel is opaque.
        QImage image = icon.toImage();
        bool painted = false;
        for (int y = 0; y < image.height() && !painted; ++y)
            for (int x = 0; x < image.width() && !painted; ++x)
                painted = qAlpha(image.pixel(x, y)) > 0;
        EXPECT_TRUE(painted) << expected[i];
    }
    EXPECT_FALSE(f.frame.windowIcon().isNull());
}

// A new frame has no command targets, so every listed command starts disabled.
TEST(MainFrame, CommandsWithoutATargetAreDisabled) {
    FrameFixture f;
    for (int id : {32796, 32797, 32798, 57665, 32779, 32772, 32780, 32795, 32773, 32783, 59392, 59393, 32776, 32792,
                   32821, 57664, 32819})
        EXPECT_FALSE(f.frame.commandAction(id)->isEnabled()) << id;

    // The target claims only four commands; About is not among them, so About stays disabled even
    // after the update.
    FakeTarget target({cmdid::Search, cmdid::SetIp, cmdid::ColumnName, cmdid::Print});
    target.checked = {cmdid::ColumnName};
    // The selection starts empty, so commandAllowedFor receives nullptr: SetIp is allowed with
    // nothing selected, Print is not.
    FixedSelection selection;
    target.selection = &selection;
    f.frame.addTarget(&target);
    // Enabled and checked states are read after updateCommandUi, which is what asks the targets
    // again after they or their selection change.
    f.frame.updateCommandUi();
    EXPECT_TRUE(f.frame.commandAction(cmdid::Search)->isEnabled());
    EXPECT_TRUE(f.frame.commandAction(cmdid::SetIp)->isEnabled()) << "rule A: no selection, enabled";
    EXPECT_FALSE(f.frame.commandAction(cmdid::Print)->isEnabled()) << "rule C: no selection, disabled";
    EXPECT_TRUE(f.frame.commandAction(cmdid::ColumnName)->isChecked());
    EXPECT_FALSE(f.frame.commandAction(cmdid::About)->isEnabled());

    // A unit with model code 'V' makes SetIp disallowed, while the target itself still claims the
    // command.
    UnitRecord vision;
    vision.modelCode = 'V';
    selection.unit = vision;
    // Search is still allowed by the rules but refused by the target; clearing `checked` must also
    // remove the mark on ColumnName.
    target.disabled = {cmdid::Search};
    target.checked.clear();
    f.frame.updateCommandUi();
    EXPECT_FALSE(f.frame.commandAction(cmdid::SetIp)->isEnabled()) << "rule A: a vision system";
    EXPECT_FALSE(f.frame.commandAction(cmdid::Search)->isEnabled()) << "the target said no";
    EXPECT_FALSE(f.frame.commandAction(cmdid::ColumnName)->isChecked());
}

// Triggering an action and calling dispatch take the same path. About has no handler, and SetIp is
// refused once a unit with model code '0' is selected, so exactly two commands reach the target.
TEST(MainFrame, DispatchRunsEnabledCommandsOnly) {
    FrameFixture f;
    FakeTarget target({cmdid::Search, cmdid::SetIp});
    FixedSelection selection;
    target.selection = &selection;
    f.frame.addTarget(&target);
    f.frame.commandAction(cmdid::Search)->trigger();
    f.frame.dispatch(cmdid::SetIp);
    f.frame.dispatch(cmdid::About); // nobody handles it
    UnitRecord laser;
    laser.modelCode = '0';
    selection.unit = laser;
    f.frame.dispatch(cmdid::SetIp); // disabled for laser markers
    EXPECT_EQ(target.ran, (std::vector<int>{cmdid::Search, cmdid::SetIp}));
}

TEST(MainFrame, ApplicationCommands) {
    FrameFixture f;
    UnitList units;
    COrvexDoc doc(units);
    // The document must be initialised before AppCommands uses it; the later FileNew count starts
    // from here.
    ASSERT_TRUE(doc.onNewDocument());
    AppCommands app(f.frame, f.table, doc);
    f.frame.addTarget(&app);
    EXPECT_TRUE(f.frame.isChecked(cmdid::ViewToolBar));
    EXPECT_TRUE(f.frame.isChecked(cmdid::ViewStatusBar));
    // Each toggle flips both the bar's visibility and the check mark, whether it arrives through
    // the action or through dispatch; two more dispatches restore both bars.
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

    // The unit added before FileNew is still in the list afterwards; only the document's new count
    // changes.
    units.addUnit(UnitRecord{});
    f.frame.dispatch(cmdid::FileNew); // Ctrl+N
    EXPECT_EQ(doc.newCount(), 1);
    EXPECT_EQ(units.unitCount(), 1);

    // The frame is shown first so that Exit has a visible window to close. Closing writes the
    // placement exactly once, which writeCount records.
    f.frame.show();
    f.frame.dispatch(cmdid::Exit);
    EXPECT_FALSE(f.frame.isVisible());
    EXPECT_EQ(f.settings.writeCount("WindowPlacement", "FrameWnd Normal left"), 1) << "closing saves the placement";
}

TEST(MainFrame, StatusBarPanes) {
    FrameFixture f;
    // With OwnIPCur set to 1, the pane is expected to show the second of the two addresses, which
    // it renders as 10.0.0.1.
    f.platform.addresses = {0xC0A80105, 0x0A000001};
    f.settings.writeInt("SetOwnIP", "OwnIPCur", 1);
    // The address pane is rebuilt only when updateAddressPane runs, so it is called again after
    // every settings change below.
    f.frame.updateAddressPane();
    ASSERT_NE(f.frame.messagePane(), nullptr);
    EXPECT_EQ(f.frame.messagePane()->text(), QStringLiteral("ﾚﾃﾞｨ"));
    QLabel* pane105 = f.frame.addressPane();
    ASSERT_NE(pane105, nullptr);
    // Pane widths are checked only after show and processEvents, once the status bar has laid out
    // its widgets.
    f.frame.resize(900, 600);
    f.frame.show();
    QApplication::processEvents();
    EXPECT_EQ(pane105->width(), 550);
    EXPECT_EQ(pane105->text(), QStringLiteral("コンピュータ : 10.0.0.1"));
    // The section name is used as it stands. With this flag set, the address text gains 59 spaces
    // followed by UnicastMode.
    f.settings.writeInt("Enviroment", "use_checkflg", 1);
    f.frame.updateAddressPane();
    EXPECT_TRUE(pane105->text().endsWith(QString(59, u' ') + QStringLiteral("UnicastMode")));

    // The English table gives the same panes English labels.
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
        StatusProgress progress(&f.frame);
        // The 150 passed here is an upper limit; after layout the bar must be wider than zero and
        // no wider than 150.
        ASSERT_TRUE(progress.create(QStringLiteral("ネットワークを検索中です..."), 150));
        progress.setRange(0, 20);
        progress.setPosition(5);
        EXPECT_EQ(pane->text(), QStringLiteral("ネットワークを検索中です..."));
        ASSERT_NE(progress.bar(), nullptr);
        EXPECT_EQ(progress.bar()->value(), 5);
        QApplication::processEvents();
        EXPECT_LE(progress.bar()->width(), 150);
        EXPECT_GT(progress.bar()->width(), 0);
        EXPECT_GE(progress.bar()->x(), pane->findChild<QLabel*>()->geometry().right()) << "the bar follows the text";

        // Only one bar may exist at a time. A second object fails, and so does a second create on
        // the object that already owns the bar.
        StatusProgress second(&f.frame);
        EXPECT_FALSE(second.create(QStringLiteral("x"), 150)) << "a bar already exists";
        EXPECT_FALSE(progress.create(QStringLiteral("x"), 150));
    } // `second` failed: destroying it must not take the first bar's place
    EXPECT_EQ(pane->progressBar(), nullptr);
    EXPECT_EQ(pane->text(), QStringLiteral("ﾚﾃﾞｨ"));

    // With no frame there is no status bar to hold a bar, so create fails.
    StatusProgress noFrame(nullptr);
    EXPECT_FALSE(noFrame.create(QStringLiteral("x"), 150)) << "no main window, no status bar";
}

TEST(StatusProgressTest, FailedSecondBarLeavesTheFirstInPlace) {
    FrameFixture f;
    StatusProgress first(&f.frame);
    // A width of 0 is still accepted. The failed second bar in the inner scope must leave both
    // this bar and its text "a" in place when it is destroyed.
    ASSERT_TRUE(first.create(QStringLiteral("a"), 0));
    {
        StatusProgress second(&f.frame);
        EXPECT_FALSE(second.create(QStringLiteral("b"), 0));
    }
    EXPECT_NE(f.frame.messagePane()->progressBar(), nullptr);
    EXPECT_EQ(f.frame.messagePane()->text(), QStringLiteral("a"));
}

TEST(Placement, StoredPlacementIsAppliedAndReadBack) {
    struct Case {
        const char* label;
        WindowPlacement stored;
        Qt::WindowStates state;
    };
    // The second field is the flags and the third is the show command: 1, 3 and 2 give normal,
    // maximized and minimized. Flags 2 together with minimized keeps the maximized state beside
    // it. The last four fields are left, top, right and bottom.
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
        // Right and bottom are edges, so 40,30,640,430 becomes a 600 by 400 rectangle. For
        // maximized or minimized windows the normal geometry carries it.
        EXPECT_EQ(f.frame.normalGeometry().isValid() ? f.frame.normalGeometry() : f.frame.geometry(),
                  QRect(40, 30, 600, 400))
            << c.label;
        // Reading the placement back must reproduce the stored show command, the flag bit and the
        // original edges.
        WindowPlacement back = f.frame.currentPlacement();
        EXPECT_EQ(back.showCmd, c.stored.showCmd) << c.label;
        EXPECT_EQ(back.flags & 2, c.stored.flags & 2) << c.label;
        EXPECT_EQ(back.left, 40);
        EXPECT_EQ(back.top, 30);
        EXPECT_EQ(back.right, 640);
        EXPECT_EQ(back.bottom, 430);
    }
}

TEST(Placement, NothingStoredCentresTheWindowAtTheDefaultSize) {
    FrameFixture f;
    // An all-default placement falls back to 900 by 600, shrunk to fit the available area, and
    // centred; the 1-pixel tolerance allows for rounding when the centre is found.
    f.frame.applyPlacement(WindowPlacement{});
    QRect available = QApplication::primaryScreen()->availableGeometry();
    QRect g = f.frame.geometry();
    EXPECT_EQ(g.size(), QSize(900, 600).boundedTo(available.size()));
    EXPECT_LE(std::abs(g.center().x() - available.center().x()), 1);
    EXPECT_LE(std::abs(g.center().y() - available.center().y()), 1);
    EXPECT_EQ(f.frame.windowState(), Qt::WindowNoState);
}

// The two screens of tests/support/TwoScreens.json, which ctest gives this test.
void expectTwoScreens() {
    // The primary screen sits at the origin and the second one lies to its right, starting at x
    // 1920. The placement cases below rely on that layout.
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2) << "run through ctest, which gives the offscreen platform two screens";
    ASSERT_EQ(screens[0]->availableGeometry(), QRect(0, 0, 1920, 1080));
    ASSERT_EQ(screens[1]->availableGeometry(), QRect(1920, 0, 1280, 1024));
}

// Stored rectangles are restored only where they can be seen and used; anything else, extreme
// values from a damaged settings file included, gives the default placement (computed without
// overflow: the sanitizer build runs this too).
TEST(Placement, OnlyAVisibleUsableRectangleIsRestored) {
    expectTwoScreens();
    // Subtracting kMin from kMax overflows int, so these cases exercise width and height
    // arithmetic that must not overflow.
    constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    struct Case {
        const char* what;
        int left, top, right, bottom;
        bool restored;
    };
    // Worked edges: -450 to 150 leaves 150 pixels on the primary screen and is restored, while
    // -550 to 50 leaves 50 and is not. 1500 to 2300 crosses x 1920 onto the second screen.
    // 40,30,114,60 gives a 74 by 30 window, which is too small to use.
    const Case cases[] = {
        {"on the primary screen", 40, 30, 640, 430, true},
        {"on the second screen", 2000, 100, 2800, 700, true},
        {"across both screens", 1500, 100, 2300, 700, true},
        {"partly off the left edge, 150 pixels showing", -450, 100, 150, 500, true},
        {"the whole primary screen", 0, 0, 1920, 1080, true},
        {"extreme left and right", kMin, 30, kMax, 430, false},
        {"extreme everything", kMin, kMin, kMax, kMax, false},
        {"extreme right only", 40, 30, kMax, 430, false},
        {"beyond every screen", 5000, 100, 5600, 500, false},
        {"below every screen", 40, 2000, 640, 2400, false},
        {"top edge above the screens", 40, -300, 640, 100, false},
        {"only 50 pixels showing", -550, 100, 50, 500, false},
        {"too small to use", 40, 30, 114, 60, false},
        {"inverted", 640, 30, 40, 430, false},
        {"larger than any screen", 0, 0, 4000, 3000, false},
    };
    for (const Case& c : cases) {
        FrameFixture f;
        // Every case uses the normal show command, so only the rectangle decides between restore
        // and default.
        f.frame.applyPlacement(WindowPlacement{44, 0, 1, 0, 0, 0, 0, c.left, c.top, c.right, c.bottom});
        const QRect g = f.frame.geometry();
        if (c.restored) {
            EXPECT_EQ(g, QRect(c.left, c.top, c.right - c.left, c.bottom - c.top)) << c.what;
        } else {
            // A rejected rectangle yields the default size centred on the primary screen, never a
            // clamped version of the stored one.
            EXPECT_EQ(g.size(), f.frame.defaultSize()) << c.what;
            EXPECT_EQ(g.center(), QRect(0, 0, 1920, 1080).center()) << c.what;
        }
        EXPECT_EQ(f.frame.windowState(), Qt::WindowNoState) << c.what;
    }
    // A maximized window whose rectangle is lost still comes back maximized.
    FrameFixture f;
    // The maximized state survives a rectangle that is thrown away; the default size becomes its
    // normal geometry, so un-maximizing still gives a usable window.
    f.frame.applyPlacement(WindowPlacement{44, 0, 3, 0, 0, 0, 0, kMin, kMin, kMax, kMax});
    EXPECT_EQ(f.frame.windowState(), Qt::WindowMaximized);
    EXPECT_EQ(f.frame.normalGeometry().size(), f.frame.defaultSize());
}

} // namespace
} // namespace orvex
