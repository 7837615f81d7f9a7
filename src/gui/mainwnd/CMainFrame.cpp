/*
 * Builds the menu bar, tool bar and status bar around one QAction per command id, and each action
 * triggers dispatch(). dispatch(), isEnabled() and isChecked() all ask the first registered target
 * that handles the id. Action states are refreshed by a 300 ms timer, by each menu's aboutToShow
 * and after every dispatch, and the timer also recomputes the PC address pane. The placement is
 * loaded from settings at construction, checked against the present screens by applyPlacement(),
 * and saved from currentPlacement() when a close is accepted.
 */
#include "gui/mainwnd/CMainFrame.h"

#include "core/commands/CommandIds.h"
#include "gui/mainwnd/MessagePane.h"

#include "core/list/PcAddressText.h"
#include "core/settings/SettingsStore.h"
#include "core/util/Platform.h"
#include "gui/widgets/QtText.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <cstdint>

// Qt resources compiled into a static library are registered by name from outside any namespace.
static void initIconResources() {
    Q_INIT_RESOURCE(icons);
}

namespace orvex {

namespace {
constexpr int kAddressPaneWidth = 550;
constexpr int kIdleUpdateMs = 300;

// Tool tip of a command whose table has none: its menu text without mnemonic and shortcut.
QString plainMenuText(QString text) {
    // Drops everything from the first tab on, which is the shortcut column: "&Search...\tCtrl+F"
    // becomes "&Search..." and, after the steps below, "Search".
    text = text.section(u'\t', 0, 0);
    // Removes a bracketed mnemonic such as "(&F)" whole, so "Find(&F)" becomes "Find"; any
    // remaining bare '&' is removed next.
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)"));
    text.remove(mnemonic);
    text.remove(u'&');
    if (text.endsWith(QStringLiteral("...")))
        text.chop(3);
    return text.trimmed();
}
// Pane 105 (the PC address): 550 pixels wide while the window has room, narrower rather than holding the window wide.
class AddressPane : public QLabel {
public:
    using QLabel::QLabel;
    // The wide hint lets the status bar give the pane 550 pixels when there is room,
    QSize sizeHint() const override { return {kAddressPaneWidth, QLabel::sizeHint().height()}; }
    // while a zero minimum width lets the layout squeeze the pane instead of forcing a wider
    // window.
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
};
} // namespace

CMainFrame::CMainFrame(const StringTable& texts, int languageIndex, SettingsStore& settings, Platform& platform,
                       QWidget* parent)
    : QMainWindow(parent), m_texts(texts), m_languageIndex(languageIndex), m_settings(settings), m_platform(platform) {
    // Registered first, because the window icon just below and the tool-bar buttons load from
    // ":/icons/" paths.
    initIconResources();
    setObjectName(QStringLiteral("CMainFrame"));
    // The caption is the application's name alone; the document has no name to show.
    setWindowTitle(QStringLiteral("Orvex"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/orvex.svg")));
    // Kept so that currentPlacement() starts from the stored record and carries over the fields it
    // does not recompute.
    m_loadedPlacement = loadWindowPlacement(settings);

    // The menu must be built before the tool bar: buildToolBar() looks its commands up in
    // m_actions with at(), which throws for an id the menu did not create.
    buildMenu();
    buildToolBar();
    setDockOptions(dockOptions() | QMainWindow::AnimatedDocks);
    // The status bar is created even when no language module could be loaded: the reply wait
    // needs pane 0 for its progress bar.
    buildStatusBar();

    // Ctrl+N has no action of its own, but it still passes through dispatch(), so it does nothing
    // unless a target handles and enables cmdid::FileNew.
    auto* newDocument = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this);
    connect(newDocument, &QShortcut::activated, this, [this] { dispatch(cmdid::FileNew); });

    m_idleTimer = new QTimer(this);
    m_idleTimer->setInterval(kIdleUpdateMs);
    connect(m_idleTimer, &QTimer::timeout, this, [this] {
        updateCommandUi();
        updateAddressPane();
    });
    m_idleTimer->start();
    updateCommandUi();
    updateAddressPane();
}

CMainFrame::~CMainFrame() = default;

QAction* CMainFrame::makeAction(int id, bool checkable) {
    // The menu text comes from key "M128." plus the decimal id, so id 32773 reads "M128.32773".
    auto* action = new QAction(uiText(m_texts, "M128." + std::to_string(id)), this);
    action->setObjectName(QStringLiteral("m%1").arg(id));
    action->setData(id);
    action->setCheckable(checkable);
    action->setIconVisibleInMenu(false);
    auto [prompt, tip] = commandPrompt(m_texts, id);
    action->setStatusTip(prompt);
    // When the table has no tool tip, the menu text is cleaned by plainMenuText(), so
    // "&Search...\tCtrl+F" shows as "Search".
    action->setToolTip(tip.isEmpty() ? plainMenuText(action->text()) : tip);
    connect(action, &QAction::triggered, this, [this, id] { dispatch(id); });
    m_actions[id] = action;
    return action;
}

void CMainFrame::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menu128"));
    auto popup = [&](QWidget* owner, const std::string& key) {
        auto* menu = new QMenu(uiText(m_texts, key), owner);
        menu->setObjectName(QString::fromStdString(key));
        // Each menu refreshes its own items just before it opens, so a state changed since the
        // last timer tick is not shown stale.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { updateMenuUi(menu); });
        return menu;
    };
    auto items = [&](QMenu* menu, std::initializer_list<int> ids) {
        for (int id : ids) {
            // An id of 0 stands for a separator; an id that already has an action reuses it, so a
            // command in several places has one shared state.
            if (id == 0)
                menu->addSeparator();
            else
                menu->addAction(m_actions.count(id) ? m_actions[id] : makeAction(id));
        }
    };

    QMenu* file = popup(bar, "M128.P0");
    items(file, {cmdid::SaveSettings, cmdid::WriteSettings, cmdid::Print, 0, cmdid::ExportList, 0, cmdid::Exit});
    QMenu* search = popup(bar, "M128.P1");
    items(search, {cmdid::Search});
    m_actions[cmdid::Search]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    QMenu* edit = popup(bar, "M128.P2");
    items(edit, {cmdid::SetIp, cmdid::LaunchApp, cmdid::CommSettings, 0, cmdid::FirmwareUpdate});
    QMenu* view = popup(bar, "M128.P3");
    QMenu* columns = popup(view, "M128.P3.0");
    for (int id : {cmdid::ColumnName, cmdid::ColumnIp, cmdid::ColumnPort, cmdid::ColumnModel, cmdid::ColumnDhcp,
                   cmdid::ColumnMac, cmdid::ColumnFirmware, cmdid::ColumnState, cmdid::ColumnStatus})
        columns->addAction(makeAction(id, true));
    view->addMenu(columns);
    view->addAction(makeAction(cmdid::ViewToolBar, true));
    view->addAction(makeAction(cmdid::ViewStatusBar, true));
    items(view, {cmdid::ClearList});
    QMenu* environment = popup(bar, "M128.P4");
    items(environment, {cmdid::Environment, cmdid::PcAddress});
    QMenu* help = popup(bar, "M128.P5");
    items(help, {cmdid::About, cmdid::Manual});

    for (QMenu* menu : {file, search, edit, view, environment, help})
        bar->addMenu(menu);
}

void CMainFrame::buildToolBar() {
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("toolbar128"));
    m_toolBar->setWindowTitle(plainMenuText(uiText(m_texts, "M128.59392")));
    m_toolBar->setIconSize(QSize(32, 32));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toolBar->setMovable(true);
    m_toolBar->setFloatable(true);
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    // A pair with id 0 stands for a separator; every other id must already have an action from
    // buildMenu().
    const std::pair<int, const char*> buttons[] = {{cmdid::Search, ":/icons/search.svg"},
                                                   {0, nullptr},
                                                   {cmdid::SetIp, ":/icons/ipsettings.svg"},
                                                   {cmdid::FirmwareUpdate, ":/icons/firmware.svg"},
                                                   {cmdid::About, ":/icons/about.svg"}};
    for (const auto& [id, icon] : buttons) {
        if (id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* action = m_actions.at(id);
        action->setIcon(QIcon(QString::fromLatin1(icon)));
        m_toolBar->addAction(action);
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);
}

void CMainFrame::buildStatusBar() {
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("statusBar"));
    m_statusBar->setStyleSheet(QStringLiteral("QStatusBar::item { border: none; }"));
    m_messagePane = new MessagePane(uiText(m_texts, 57345), m_statusBar);
    m_statusBar->addWidget(m_messagePane, 1);
    m_addressPane = new AddressPane(m_statusBar);
    m_addressPane->setObjectName(QStringLiteral("pane105"));
    m_addressPane->setMaximumWidth(kAddressPaneWidth);
    m_addressPane->setFrameShape(QFrame::NoFrame);
    m_addressPane->setTextFormat(Qt::PlainText);
    m_statusBar->addPermanentWidget(m_addressPane);
    setStatusBar(m_statusBar);
}

void CMainFrame::addTarget(CommandTarget* target) {
    // A null target is ignored; a new target's states are put into the actions at once rather than
    // on the next tick.
    if (target) {
        m_targets.push_back(target);
        updateCommandUi();
    }
}

void CMainFrame::dispatch(int id) {
    // Every path (menu, button, shortcut) is gated here, so a command the targets disable does
    // nothing even while its action still looks enabled.
    if (!isEnabled(id))
        return;
    // The first target in registration order that handles the id runs it, so the order of
    // addTarget() calls decides between targets claiming the same id.
    for (CommandTarget* target : m_targets) {
        if (target->handlesCommand(id)) {
            target->runCommand(id);
            break;
        }
    }
    updateCommandUi();
}

bool CMainFrame::isEnabled(int id) const {
    for (CommandTarget* target : m_targets)
        if (target->handlesCommand(id))
            return target->commandEnabled(id);
    return false;
}

bool CMainFrame::isChecked(int id) const {
    for (CommandTarget* target : m_targets)
        if (target->handlesCommand(id))
            return target->commandChecked(id);
    return false;
}

void CMainFrame::updateCommandUi() {
    for (auto& [id, action] : m_actions) {
        action->setEnabled(isEnabled(id));
        if (action->isCheckable())
            action->setChecked(isChecked(id));
    }
}

void CMainFrame::updateMenuUi(QMenu* menu) {
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu()) {
            updateMenuUi(sub);
            continue;
        }
        if (action->isSeparator())
            continue;
        int id = action->data().toInt();
        action->setEnabled(isEnabled(id));
        if (action->isCheckable())
            action->setChecked(isChecked(id));
    }
}

void CMainFrame::updateAddressPane() {
    if (!m_addressPane)
        return;
    QString text = toQString(pcAddressText(m_settings, m_platform.pcAddresses(), m_languageIndex));
    // The text is set only when it changes, so the 300 ms timer does not reset the label on every
    // tick.
    if (m_addressPane->text() != text)
        m_addressPane->setText(text);
}

QAction* CMainFrame::commandAction(int id) const {
    auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

bool CMainFrame::toolBarShown() const {
    return !m_toolBar->isHidden();
}
bool CMainFrame::statusBarShown() const {
    return m_statusBar && !m_statusBar->isHidden();
}
void CMainFrame::setToolBarShown(bool shown) {
    m_toolBar->setVisible(shown);
}
void CMainFrame::setStatusBarShown(bool shown) {
    if (m_statusBar)
        m_statusBar->setVisible(shown);
}

QSize CMainFrame::defaultSize() const {
    // The central list asks for the width of its columns; the frame adds its own margins.
    return {std::max(kDefaultWidth, sizeHint().width()), kDefaultHeight};
}

namespace {
// Smallest restored size worth showing, and how much of the window's top edge must lie on a
// screen for the operator to reach it.
constexpr std::int64_t kMinUsableWidth = 200, kMinUsableHeight = 150;
constexpr std::int64_t kMinVisibleWidth = 100, kTopStrip = 30;

// True when the rectangle (64-bit: stored values are whatever the settings hold) can be shown on
// `screen`: not larger than its available area, at a usable size, with its top edge on it.
bool restorableOn(const QRect& available, std::int64_t left, std::int64_t top, std::int64_t width,
                  std::int64_t height) {
    if (width < kMinUsableWidth || height < kMinUsableHeight || width > available.width() ||
        height > available.height())
        return false;
    // The top edge must lie on the screen with 30 pixels to spare: on an area running from y 0 to
    // 1040, top may range from 0 to 1010.
    if (top < available.top() || top + kTopStrip > std::int64_t{available.top()} + available.height())
        return false;
    // The horizontal overlap must reach 100 pixels, or the whole width if the window is narrower.
    // On an area 1920 wide, an 800-wide window at left 1850 overlaps 70 and fails, while at left
    // 1800 it overlaps 120 and passes.
    const std::int64_t from = std::max<std::int64_t>(left, available.left());
    const std::int64_t to = std::min<std::int64_t>(left + width, std::int64_t{available.left()} + available.width());
    return to - from >= std::min(width, kMinVisibleWidth);
}
} // namespace

void CMainFrame::applyPlacement(const WindowPlacement& p) {
    m_loadedPlacement = p;
    const std::int64_t left = p.left, top = p.top;
    // Sizes are taken in 64 bits so that a stored right minus left cannot overflow int.
    const std::int64_t width = std::int64_t{p.right} - p.left, height = std::int64_t{p.bottom} - p.top;
    bool restorable = false;
    if (hasStoredPlacement(p))
        for (const QScreen* screen : QGuiApplication::screens())
            restorable = restorable || restorableOn(screen->availableGeometry(), left, top, width, height);
    if (restorable) {
        setGeometry(
            QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height)));
    } else {
        const QScreen* primary = QGuiApplication::primaryScreen();
        const QRect available = primary ? primary->availableGeometry() : QRect(0, 0, 1024, 768);
        // The default size is cut down to the available area before centring, so a large default
        // does not extend off a small screen.
        QRect centred(QPoint(0, 0), defaultSize().boundedTo(available.size()));
        centred.moveCenter(available.center());
        setGeometry(centred);
    }
    if (!hasStoredPlacement(p)) {
        setWindowState(Qt::WindowNoState);
        return;
    }
    Qt::WindowStates state = Qt::WindowNoState;
    if (p.showCmd == WindowPlacement::kShowMaximized)
        state = Qt::WindowMaximized;
    else if (p.showCmd == WindowPlacement::kShowMinimized)
        state = Qt::WindowMinimized |
                ((p.flags & WindowPlacement::kRestoreToMaximized) ? Qt::WindowMaximized : Qt::WindowNoState);
    setWindowState(state);
}

WindowPlacement CMainFrame::currentPlacement() const {
    WindowPlacement p = m_loadedPlacement;
    // For a maximized or minimized window, normalGeometry() gives the restored rectangle;
    // geometry() is the fallback when it is invalid.
    QRect r = normalGeometry().isValid() ? normalGeometry() : geometry();
    p.length = 44;
    p.left = r.left();
    p.top = r.top();
    // Right and bottom are stored as left + width and top + height, one past QRect::right() and
    // bottom(), and applyPlacement() subtracts them back to width and height.
    p.right = r.left() + r.width();
    p.bottom = r.top() + r.height();
    Qt::WindowStates state = windowState();
    if (state & Qt::WindowMinimized) {
        p.showCmd = WindowPlacement::kShowMinimized;
        p.flags = (state & Qt::WindowMaximized) ? WindowPlacement::kRestoreToMaximized : 0;
    } else {
        p.showCmd = (state & Qt::WindowMaximized) ? WindowPlacement::kShowMaximized : WindowPlacement::kShowNormal;
        p.flags = 0;
    }
    return p;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // During a reply wait the close is ignored and nothing, not even the placement, is saved.
    if (m_waiting) {
        event->ignore();
        return;
    }
    // The placement is saved before the base handler accepts the close, and the idle timer is
    // stopped so it no longer refreshes the closing window.
    saveWindowPlacement(m_settings, currentPlacement());
    m_idleTimer->stop();
    QMainWindow::closeEvent(event);
}

} // namespace orvex
