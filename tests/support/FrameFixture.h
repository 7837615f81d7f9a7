/*
 * Helpers for GUI tests that check the main frame's menu bar. FrameFixture builds a CMainFrame
 * over a string table, a memory settings store and a FakePlatform. expectMenu128 walks the menu
 * bar's popups in order against kMenu128. It checks each popup's title and item count, then each
 * separator, the columns submenu, and every command item's id, text and action. The texts are
 * looked up by the keys "M128.P<n>" and "M128.<id>".
 */
#pragma once
// A main frame over fakes, and what menu 128 (the main menu) must show (gui tests).
#include "FakeServices.h"
#include "ShellTexts.h"
#include "core/settings/MemorySettingsStore.h"
#include "gui/mainwnd/CMainFrame.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace orvex::test {

// Converts from UTF-8, so the built-in Japanese texts compare correctly against Qt strings.
inline QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// Menu 128 as it must appear: per popup, its items (0 = separator, -1 = the columns popup).
const std::vector<std::pair<std::string, std::vector<int>>> kMenu128 = {
    {"M128.P0", {32796, 32797, 32798, 0, 32830, 0, 57665}},
    {"M128.P1", {32779}},
    {"M128.P2", {32772, 32780, 32795, 0, 32773}},
    {"M128.P3", {-1, 59392, 59393, 32776}},
    {"M128.P4", {32792, 32821}},
    {"M128.P5", {57664, 32819}},
};
// Command ids of the columns popup, in the order its items must appear.
const std::vector<int> kColumns = {32783, 32784, 32791, 32786, 32785, 32787, 32788, 32789, 32790};

// Members are built in declaration order, so table, settings and platform exist before frame is
// constructed with them.
struct FrameFixture {
    explicit FrameFixture(const char* texts = test::kShellTextsJa, int language = 0)
        : table(test::shellTable(texts)), frame(table, language, settings, platform) {}
    StringTable table;
    MemorySettingsStore settings;
    FakePlatform platform;
    CMainFrame frame;
};

inline void expectMenu128(CMainFrame& frame, const StringTable& table) {
    QList<QAction*> popups = frame.menuBar()->actions();
    // An ASSERT failure returns from this void function, so the indexing below stays within the
    // checked sizes.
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
                // The -1 entry must be a submenu titled with "M128.P3.0" and holding one checkable
                // action per kColumns id.
                ASSERT_NE(a->menu(), nullptr);
                EXPECT_EQ(a->menu()->title(), q(table.text("M128.P3.0")));
                QList<QAction*> columns = a->menu()->actions();
                ASSERT_EQ(columns.size(), static_cast<qsizetype>(kColumns.size()));
                for (std::size_t c = 0; c < kColumns.size(); ++c) {
                    // Each column action carries its command id in data() and its text under
                    // "M128.<id>".
                    EXPECT_EQ(columns[static_cast<qsizetype>(c)]->data().toInt(), kColumns[c]);
                    EXPECT_EQ(columns[static_cast<qsizetype>(c)]->text(),
                              q(table.text("M128." + std::to_string(kColumns[c]))));
                    EXPECT_TRUE(columns[static_cast<qsizetype>(c)]->isCheckable());
                }
            } else {
                EXPECT_EQ(a->data().toInt(), ids[i]) << titleKey << " item " << i;
                EXPECT_EQ(a->text(), q(table.text("M128." + std::to_string(ids[i]))));
                // The menu item must be the same QAction that commandAction returns for that id,
                // not a copy.
                EXPECT_EQ(a, frame.commandAction(ids[i]));
            }
        }
    }
}

} // namespace orvex::test
