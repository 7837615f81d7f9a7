#pragma once
#include "core/commands/CommandRouter.h"
#include "core/commands/CommandTarget.h"

#include "core/settings/WindowPlacement.h"

#include <QMainWindow>
#include <QPointer>

#include <map>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QTimer;
class QToolBar;

namespace orvex {

class MessagePane;
class Platform;
class SettingsStore;
class StringTable;

// The main window: menu 128 (the main menu), tool bar 128 and the status bar with the message pane
// and pane 105 (the PC address), around the central list. Every menu item, tool-bar button and accelerator
// carries a command id and goes through dispatch(); enabled and checked states come from the
// registered command targets and are refreshed when a menu opens and on a short timer.
class CMainFrame : public QMainWindow, public CommandRouter {
    Q_OBJECT
public:
    static constexpr int kDefaultWidth = 900, kDefaultHeight = 600;

    CMainFrame(const StringTable& texts, int languageIndex, SettingsStore& settings, Platform& platform,
               QWidget* parent = nullptr);
    ~CMainFrame() override;

    void addTarget(CommandTarget* target);
    // While a reply wait runs, the window keeps painting but must not close under the command
    // that waits: a close request is refused until the wait is over.
    void setWaiting(bool waiting) { m_waiting = waiting; }
    bool waiting() const { return m_waiting; }

    void dispatch(int id) override;
    bool isEnabled(int id) const override;
    bool isChecked(int id) const override;

    // Refreshes every command's enabled and checked state.
    void updateCommandUi();
    // Recomputes the text of pane 105 (the PC address).
    void updateAddressPane();

    QAction* commandAction(int id) const;
    QToolBar* toolBar() const { return m_toolBar; }
    MessagePane* messagePane() const { return m_messagePane; }
    QLabel* addressPane() const { return m_addressPane; }
    const StringTable& texts() const { return m_texts; }

    bool toolBarShown() const;
    bool statusBarShown() const;
    void setToolBarShown(bool shown);
    void setStatusBarShown(bool shown);

    // Applies a stored placement before the window is shown, and reads the current one back. The
    // stored rectangle is restored only where it is visible on a screen that is present, at a
    // usable size; otherwise (and when none is stored) the window is centred on the primary
    // screen at the default size. The stored show state (maximized, minimized) is kept.
    void applyPlacement(const WindowPlacement& placement);
    WindowPlacement currentPlacement() const;
    // The first-run size: wide enough for the list's columns, at least 900 x 600.
    QSize defaultSize() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    QMenu* createPopupMenu() override { return nullptr; }

private:
    bool m_waiting = false;
    QAction* makeAction(int id, bool checkable = false);
    void buildMenu();
    void buildToolBar();
    void buildStatusBar();
    void updateMenuUi(QMenu* menu);

    const StringTable& m_texts;
    int m_languageIndex;
    SettingsStore& m_settings;
    Platform& m_platform;
    std::vector<CommandTarget*> m_targets;
    std::map<int, QAction*> m_actions;
    QToolBar* m_toolBar = nullptr;
    QStatusBar* m_statusBar = nullptr;
    MessagePane* m_messagePane = nullptr;
    QLabel* m_addressPane = nullptr;
    QTimer* m_idleTimer = nullptr;
    WindowPlacement m_loadedPlacement;
};

} // namespace orvex
