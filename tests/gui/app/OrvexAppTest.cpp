// The application's start-up, its services in the GUI (wait display, messages, shell, About),
// offscreen.
#include "gui/app/OrvexApp.h"
#include "FrameFixture.h"
#include "ListTestTexts.h"
#include "TempDir.h"
#include "core/commands/CommandIds.h"
#include "core/settings/WindowPlacement.h"
#include "gui/app/AboutDialog.h"
#include "gui/app/GuiPlatform.h"
#include "gui/app/GuiWaitUi.h"
#include "gui/app/QtMessages.h"
#include "gui/mainwnd/COrvexView.h"
#include "gui/mainwnd/MessagePane.h"
#include "gui/mainwnd/StatusProgress.h"
#include "services/DesktopPlatform.h"
#include "services/QtSettingsStore.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace orvex {
namespace {

namespace fs = std::filesystem;
using test::expectMenu128;
using test::FrameFixture;
using test::q;

TEST(GuiWaitUiTest, ProgressCursorAndRepaint) {
    FrameFixture f;
    GuiWaitUi wait;
    wait.setFrame(&f.frame);
    wait.beginProgress("検索中", 150, 0, 10);
    QProgressBar* bar = f.frame.messagePane()->progressBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), 10);
    wait.setProgress(3);
    EXPECT_EQ(bar->value(), 3);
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

    GuiWaitUi noFrame;
    noFrame.beginProgress("x", 150, 0, 1); // runs without a bar
    noFrame.setProgress(1);
    noFrame.endProgress();
}

// Dropped over-long datagrams are reported once, after the wait, in the status bar.
TEST(GuiWaitUiTest, TheNoticeOfDroppedDatagramsStaysInTheStatusBar) {
    FrameFixture f;
    GuiWaitUi wait;
    wait.setFrame(&f.frame);
    wait.beginProgress("検索中", 150, 0, 10);
    wait.endProgress();
    wait.waitEnded(WaitEnd{false, false, 3, "3 dropped"});
    EXPECT_EQ(f.frame.messagePane()->text(), QStringLiteral("3 dropped"));
    wait.waitEnded(WaitEnd{}); // nothing to report leaves the pane as it is
    EXPECT_EQ(f.frame.messagePane()->text(), QStringLiteral("3 dropped"));
}

TEST(GuiWaitUiTest, TheWindowDoesNotCloseUnderARunningWait) {
    FrameFixture f;
    f.frame.show();
    GuiWaitUi wait;
    wait.setFrame(&f.frame);
    wait.setWaitCursor(true);
    EXPECT_FALSE(f.frame.close()) << "a close request during the wait is refused";
    EXPECT_TRUE(f.frame.isVisible());
    wait.setWaitCursor(false);
    EXPECT_TRUE(f.frame.close());
}

// A command target that counts what it ran.
struct CountingTarget : CommandTarget {
    bool handlesCommand(int id) const override { return id == cmdid::About; }
    void runCommand(int id) override { ran.push_back(id); }
    std::vector<int> ran;
};

// During a wait the status bar says what the window waits for; keys and clicks made meanwhile
// are dropped, also those the window system still holds when the wait ends: Alt+H pressed during a
// search must not open the Help menu after it, nor a click run a command.
TEST(GuiWaitUiTest, InputDuringTheWaitIsDroppedAndTheStatusSaysWhatItWaitsFor) {
    FrameFixture f;
    CountingTarget target;
    f.frame.addTarget(&target);
    f.frame.show();
    f.frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.frame));
    QWidget* aboutButton = f.frame.toolBar()->widgetForAction(f.frame.commandAction(cmdid::About));
    ASSERT_NE(aboutButton, nullptr);
    GuiWaitUi wait;
    wait.setFrame(&f.frame);

    wait.setWaitCursor(true);
    wait.showWaitText("ユニットの応答を待っています...");
    EXPECT_EQ(f.frame.messagePane()->text(), QStringLiteral("ユニットの応答を待っています..."));
    QTest::keyClick(&f.frame, Qt::Key_H, Qt::AltModifier);
    QTest::mouseClick(aboutButton, Qt::LeftButton);
    QTest::keyClick(&f.frame, Qt::Key_F, Qt::ControlModifier);
    wait.repaint(); // the wait's poll: paints, takes no input
    // A key the window system still holds when the wait ends.
    QCoreApplication::postEvent(f.frame.menuBar(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_H, Qt::AltModifier, QStringLiteral("h")));
    wait.setWaitCursor(false);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no menu opened by a key typed during the wait";
    EXPECT_TRUE(target.ran.empty()) << "no command run by a click during the wait";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(f.frame.messagePane()->text(), QStringLiteral("ﾚﾃﾞｨ")) << "the idle text is back";

    // After the wait the same keys and clicks work again.
    QTest::mouseClick(aboutButton, Qt::LeftButton);
    EXPECT_EQ(target.ran, std::vector<int>{cmdid::About});
    QTest::keyClick(&f.frame, Qt::Key_H, Qt::AltModifier);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr) << "Alt+H opens the Help menu outside a wait";
    popup->close();
}

TEST(AboutDialog, ShowsTheVersion) {
    StringTable table = test::shellTable(test::kShellTextsJa);
    AboutDialog dialog(table);
    auto* version = dialog.findChild<QLabel*>(QStringLiteral("c1124"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("Ver 1.740"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Orvexのﾊﾞｰｼﾞｮﾝ情報"));
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("c1"));
    ASSERT_NE(ok, nullptr);
    dialog.show();
    ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    auto* icon = dialog.findChild<QLabel*>(QStringLiteral("icon128"));
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull());
}

TEST(Controls, ShellOpenFailsForWhatCannotBeOpened) {
    GuiPlatform platform;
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
void answerNextBox(BoxSeen& seen, const QString& press) {
    QTimer::singleShot(0, [&seen, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = BoxSeen{};
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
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
    seen.buttons.sort();
    QStringList expected = {QStringLiteral("はい(&Y)"), QStringLiteral("いいえ(&N)"), QStringLiteral("キャンセル")};
    expected.sort();
    EXPECT_EQ(seen.buttons.join(u'|').toStdString(), expected.join(u'|').toStdString());

    answerNextBox(seen, QStringLiteral("キャンセル"));
    EXPECT_EQ(messages.show({0, "x", MsgIcon::Question, MsgButtons::YesNoCancel}), MsgAnswer::Cancel);

    // A Yes/No question has no Cancel button; Esc answers No.
    answerNextBox(seen, QString::fromUtf8(table.text("MB.yes")));
    EXPECT_EQ(messages.show({61242, "x", MsgIcon::Question, MsgButtons::YesNo}), MsgAnswer::Yes);
    EXPECT_EQ(seen.buttons.size(), 2);
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(messages.show({61242, "x", MsgIcon::Question, MsgButtons::YesNo}), MsgAnswer::No);

    answerNextBox(seen, QStringLiteral("OK"));
    EXPECT_EQ(messages.show({10103, "リストからユニットを指定してください。"}), MsgAnswer::Ok);
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
}

// The start-up sequence with a settings file and a language-module folder of the test's own.
class StartUp : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(m_dir / "modules"); }
    OrvexApp::Options options() const { return {(m_dir / "Orvex.ini").string(), (m_dir / "modules").string()}; }
    test::TempDir m_tmp;
    const fs::path& m_dir = m_tmp.path();
};

TEST_F(StartUp, MissingModuleRunsOnTheBuiltInTextsWithAStatusBar) {
    OrvexApp app(options());
    ASSERT_TRUE(app.start(false));
    EXPECT_FALSE(app.languageModuleLoaded());
    EXPECT_EQ(app.texts().text(57345), StringTable::builtinJapanese().text(57345));
    CMainFrame* frame = app.mainFrame();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->messagePane(), nullptr);
    ASSERT_NE(frame->addressPane(), nullptr);
    EXPECT_TRUE(frame->statusBarShown());
    EXPECT_EQ(frame->messagePane()->text(), QStringLiteral("ﾚﾃﾞｨ"));
    EXPECT_EQ(app.document().newCount(), 1);
    EXPECT_TRUE(frame->commandAction(cmdid::About)->isEnabled());
    // Every command whose work is built reaches its target; the others stay disabled.
    EXPECT_NE(qobject_cast<COrvexView*>(frame->centralWidget()), nullptr);
    for (int id : {cmdid::Search, cmdid::ClearList, cmdid::SetIp, cmdid::FirmwareUpdate, cmdid::LaunchApp,
                   cmdid::Environment, cmdid::PcAddress, cmdid::Manual, cmdid::ColumnName, cmdid::CommSettings})
        EXPECT_TRUE(frame->commandAction(id)->isEnabled()) << id;
    // 32795 is enabled without a selection (it answers 10123); printing needs a unit.
    for (int id : {cmdid::Print})
        EXPECT_FALSE(frame->commandAction(id)->isEnabled()) << id;
    // currentFolder: the executable's folder with its separator; not written back.
    EXPECT_EQ(app.state().currentFolder, fs::path(DesktopPlatform().executablePath()).parent_path().string() + "/");
    QtSettingsStore store((m_dir / "Orvex.ini").string());
    EXPECT_EQ(store.getString("Settings", "Current Folder", "absent"), "absent");
    EXPECT_EQ(store.getInt("Lang", "Version", 0), 320);
}

// Qt's own texts (its file dialog's labels and buttons) follow the language of the run.
TEST_F(StartUp, QtsOwnTextsFollowTheLanguage) {
    const QString english = QStringLiteral("&Open");
    auto storeLanguage = [this](int language) {
        QtSettingsStore store((m_dir / "Orvex.ini").string());
        store.writeInt("Lang", "Version", 320);
        store.writeInt("Enviroment", "Language", language);
    };
    storeLanguage(0);
    {
        OrvexApp app(options());
        ASSERT_TRUE(app.start(false));
        EXPECT_NE(QCoreApplication::translate("QFileDialog", "&Open"), english);
    }
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), english) << "removed with the application";
    storeLanguage(1);
    std::ofstream(m_dir / "modules" / "orvexlangen.lng", std::ios::binary) << test::kShellTextsEn;
    OrvexApp app(options());
    ASSERT_TRUE(app.start(false));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), english);
}

// A settings path that names a FIFO would block start-up for ever: it is refused with a message
// and the window comes up on the defaults.
TEST_F(StartUp, SettingsPathThatIsNoFileIsRefusedWithAMessage) {
    const fs::path fifo = m_dir / "Orvex.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    OrvexApp app(options());
    BoxSeen seen;
    answerNextBox(seen, QStringLiteral("OK"));
    ASSERT_TRUE(app.start(false));
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_TRUE(seen.text.contains(QString::fromStdString(fifo.string()))) << seen.text.toStdString();
    ASSERT_NE(app.mainFrame(), nullptr);
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(StartUp, StoredEnglishLanguageAndPlacement) {
    {
        QtSettingsStore store((m_dir / "Orvex.ini").string());
        store.writeInt("Lang", "Version", 320);
        store.writeInt("Enviroment", "Language", 1);
        store.writeString("Settings", "Current Folder", "/srv/firmware/");
        saveWindowPlacement(store, WindowPlacement{44, 0, 3, 0, 0, 0, 0, 50, 60, 650, 460});
    }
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
    EXPECT_EQ(frame->windowState(), Qt::WindowMaximized);
    EXPECT_EQ(frame->currentPlacement().left, 50);
    EXPECT_EQ(frame->currentPlacement().bottom, 460);
}

TEST_F(StartUp, ClosingTheWindowSavesThePlacement) {
    OrvexApp app(options());
    ASSERT_TRUE(app.start(true));
    CMainFrame* frame = app.mainFrame();
    frame->setGeometry(70, 80, 500, 300);
    ASSERT_EQ(frame->geometry(), QRect(70, 80, 500, 300)) << "the frame can be made that small";
    frame->close();
    QtSettingsStore store((m_dir / "Orvex.ini").string());
    WindowPlacement saved = loadWindowPlacement(store);
    EXPECT_EQ(saved.left, 70);
    EXPECT_EQ(saved.top, 80);
    EXPECT_EQ(saved.right, 570);
    EXPECT_EQ(saved.bottom, 380);
    EXPECT_EQ(saved.showCmd, 1);
}

// The tool bar and the menus follow the selected unit at once: right after a KZ300 (whose IP
// setting is not allowed) is selected, 32772 is disabled, before any idle update could run.
TEST_F(StartUp, CommandStatesFollowTheSelectionAtOnce) {
    OrvexApp app(options());
    ASSERT_TRUE(app.start(false));
    CMainFrame* frame = app.mainFrame();
    auto* view = qobject_cast<COrvexView*>(frame->centralWidget());
    ASSERT_NE(view, nullptr);
    for (const UnitRecord& r : {test::makeUnit('%', "qmy", 0x0A000001u, 1), test::makeUnit('\'', "kz", 0x0A000002u, 2),
                                test::makeUnit('X', "px5n", 0x0A000003u, 3)})
        app.state().units.addUnit(r);
    view->refill();
    QAction* setIp = frame->commandAction(cmdid::SetIp);
    QAction* firmware = frame->commandAction(cmdid::FirmwareUpdate);
    ASSERT_TRUE(setIp->isEnabled());
    struct Case {
        int row;
        bool setIpEnabled;
    };
    for (const Case& c : {Case{1, false}, Case{0, true}, Case{1, false}, Case{2, true}}) {
        view->selectRow(c.row); // no event processed in between
        EXPECT_EQ(setIp->isEnabled(), c.setIpEnabled) << "row " << c.row;
        EXPECT_EQ(setIp->isEnabled(), frame->isEnabled(cmdid::SetIp)) << "row " << c.row;
        EXPECT_EQ(firmware->isEnabled(), frame->isEnabled(cmdid::FirmwareUpdate)) << "row " << c.row;
    }
}

// The first run opens the window wide enough for the list's nine default columns (ctest gives
// this test a 1920-pixel screen, tests/support/TwoScreens.json).
TEST_F(StartUp, FirstRunWindowShowsEveryDefaultColumn) {
    ASSERT_GE(QGuiApplication::primaryScreen()->availableGeometry().width(), 1400)
        << "run through ctest, which gives the offscreen platform a larger screen";
    OrvexApp app(options());
    ASSERT_TRUE(app.start(true));
    auto* view = qobject_cast<COrvexView*>(app.mainFrame()->centralWidget());
    ASSERT_NE(view, nullptr);
    QApplication::processEvents();
    int columns = 0;
    for (int i = 0; i < view->columnCount(); ++i)
        columns += view->columnWidth(i);
    EXPECT_EQ(columns, 9 * 120);
    EXPECT_GE(view->viewport()->width(), columns) << "every column fits without scrolling";
    EXPECT_EQ(app.mainFrame()->windowState(), Qt::WindowNoState);
}

// Qt's own dialogs (the file chooser, the standard buttons) follow the window's language: the
// built-in Japanese texts, or the English module.
TEST_F(StartUp, StandardDialogsSpeakTheWindowsLanguage) {
    const QLocale before;
    struct Case {
        bool english;
        const char* cancel;
        const char* fileName;
    };
    for (const Case& c : {Case{false, "キャンセル", "ファイル名"}, Case{true, "Cancel", "File name"}}) {
        {
            QtSettingsStore store((m_dir / "Orvex.ini").string());
            store.writeInt("Lang", "Version", 320);
            store.writeInt("Enviroment", "Language", c.english ? 1 : 0);
        }
        if (c.english)
            std::ofstream(m_dir / "modules" / "orvexlangen.lng", std::ios::binary) << test::kShellTextsEn;
        OrvexApp app(options());
        ASSERT_TRUE(app.start(false));
        EXPECT_TRUE(app.qtTextsLoaded()) << "Qt's translations (qt6-translations-l10n) are installed";
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), c.cancel);
        QFileDialog chooser(app.mainFrame());
        chooser.setOption(QFileDialog::DontUseNativeDialog);
        const QString label = chooser.labelText(QFileDialog::FileName).remove(u'&');
        EXPECT_TRUE(label.startsWith(QString::fromUtf8(c.fileName))) << label.toStdString();
    }
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"))
        << "Qt's texts go with the application";
    QLocale::setDefault(before);
}

} // namespace
} // namespace orvex
