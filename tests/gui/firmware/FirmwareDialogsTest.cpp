// The firmware update in the window, offscreen: dialog 177, the two file choosers with their
// panels, and command 32773 run through its command target with the choosers played by a runner.
#include "FakeServices.h"
#include "TempDir.h"
#include "TestFiles.h"
#include "core/commands/CommandIds.h"
#include "core/firmware/FirmwareCommand.h"
#include "core/firmware/FirmwareImage.h"
#include "core/settings/CurrentFolder.h"
#include "core/settings/Language.h"
#include "core/units/ModelCodes.h"
#include "core/units/UnitRecord.h"
#include "gui/firmware/CPwdChkDlg.h"
#include "gui/firmware/CUsrChkDlg.h"
#include "gui/firmware/FirmwareCommands.h"
#include "gui/firmware/ProgressDlg.h"
#include "gui/firmware/QtFirmwareDialogs.h"
#include "gui/widgets/QtTranslation.h"
#include "services/UserSettingsStore.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace orvex {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

struct FixedSelection : UnitSelection {
    const UnitRecord* unit = nullptr;
    const UnitRecord* selectedUnit() const override { return unit; }
};

UnitRecord unitOf(std::uint8_t code) {
    UnitRecord r;
    r.modelCode = code;
    r.ipAddress = 0xC0A8010A;
    r.macAddress = {0x02, 0x00, 0x0A, 0xBC, 0x02, 0xFF};
    return r;
}

std::string loaderImage(std::size_t size) {
    std::string image(size, '\x5A');
    std::copy(kJdK4Signature.begin(), kJdK4Signature.end(), image.begin() + kSignatureOffset);
    return image;
}

FirmwareChooser chooserIn(const fs::path& folder, std::string user, std::string password) {
    return {
        {folder.string() + "/", {{"Versionup firmware(*.bin)", "*.bin"}}, {}}, std::move(user), std::move(password)};
}

// The dialog is built for a total of 1000 bytes and must open ready, with its bar running from 0
// to that total and no close button in its frame.
TEST(ProgressDlg, CannotBeClosedOrEscapedBeforeTheEnd) {
    test::FakeServices fake;
    ProgressDlg dialog(fake.services.texts, 1000, nullptr);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(dialog.isReady());
    auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("c1149"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), 1000);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(dialog.windowTitle().toStdString(), fake.services.texts.text("D177.caption"));
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);

    // Escape, close() and reject() must all leave the dialog shown; close() reports the refusal by
    // returning false.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.close());
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());

    // Four steps of 256 add up to 1024, which is past the total of 1000, so the position and the
    // bar must stop at 1000.
    for (int i = 0; i < 4; ++i)
        dialog.advance(256);
    EXPECT_EQ(dialog.position(), 1000u) << "capped at the total";
    EXPECT_EQ(bar->value(), 1000);
    // The bytes label is searched for the count as the current locale formats it, so digit
    // grouping does not break the check.
    EXPECT_NE(dialog.findChild<QLabel*>(QStringLiteral("bytes"))->text().indexOf(QLocale().toString(1000)), -1);

    dialog.finish();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // A step of 0x80000000 is larger than the largest int, so the check only requires the bar to
    // show a positive value after it.
    ProgressDlg huge(fake.services.texts, 0xFFFFFFF0u, nullptr); // a bar counts in int
    huge.advance(0x80000000u);
    EXPECT_GT(huge.findChild<QProgressBar*>(QStringLiteral("c1149"))->value(), 0);
}

TEST(FirmwareChoosers, StandardDialogWithTheAccessPanelBeneath) {
    test::FakeServices fake;
    test::TempDir dir;
    test::writeAll(dir / "fw" / "a.bin", "x");
    test::writeAll(dir / "fw" / "b.txt", "x");

    // The login chooser must be the Qt-drawn dialog, because its access panel is placed into the
    // dialog's own grid layout.
    CPwdChkDlg login(fake.services.texts, chooserIn(dir / "fw", "admin", "qxv"), nullptr);
    EXPECT_TRUE(login.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(login.fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(login.acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(login.windowTitle().toStdString(), fake.services.texts.text(10020));
    EXPECT_EQ(login.nameFilters(), QStringList{QStringLiteral("Versionup firmware(*.bin)")});
    // Both sides are compared as canonical paths because the chooser was given a folder ending in
    // a slash, and the temporary folder may be reached through a link.
    EXPECT_EQ(QDir(login.directory()).canonicalPath(), QDir(q((dir / "fw").string())).canonicalPath());
    auto* user = login.findChild<QLineEdit*>(QStringLiteral("c1010"));
    auto* password = login.findChild<QLineEdit*>(QStringLiteral("c1011"));
    ASSERT_NE(user, nullptr);
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(user->text(), QStringLiteral("admin"));
    EXPECT_EQ(user->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(password->text(), QStringLiteral("qxv"));
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    auto* panel = login.findChild<QGroupBox*>(QStringLiteral("group_access"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title().toStdString(), fake.services.texts.text("D136.group_access"));
    // The panel spans the last row of the dialog's grid, beneath the standard controls.
    auto* grid = qobject_cast<QGridLayout*>(login.layout());
    ASSERT_NE(grid, nullptr);
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(panel), &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(row, grid->rowCount() - 1);
    EXPECT_EQ(columnSpan, grid->columnCount());

    // Each field takes 16 bytes of the units' code page.
    user->clear();
    user->setFocus();
    // Nineteen letters are typed; only the first sixteen fit, so the field keeps "a" through "p".
    QTest::keyClicks(user, QStringLiteral("abcdefghijklmnopqrs"));
    EXPECT_EQ(user->text(), QStringLiteral("abcdefghijklmnop"));
    // Ten two-byte characters are inserted one at a time; sixteen bytes hold eight of them, so the
    // last two are dropped.
    password->clear();
    for (QChar ch : QString::fromUtf8("あいうえおかきくけこ")) // two bytes each
        password->insert(ch);
    EXPECT_EQ(password->text(), QString::fromUtf8("あいうえおかきく"));

    // The password chooser has no user field; its password comes preset from the chooser data, is
    // masked, and sits under a panel with its own title key.
    CUsrChkDlg loader(fake.services.texts, chooserIn(dir / "fw", "", "JD-K4"), nullptr);
    EXPECT_EQ(loader.findChild<QLineEdit*>(QStringLiteral("c1010")), nullptr);
    auto* preset = loader.findChild<QLineEdit*>(QStringLiteral("c1011"));
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->echoMode(), QLineEdit::Password);
    EXPECT_EQ(preset->text(), QStringLiteral("JD-K4"));
    EXPECT_NE(preset->displayText(), QStringLiteral("JD-K4")) << "shown masked";
    EXPECT_EQ(loader.findChild<QGroupBox*>(QStringLiteral("group_access"))->title().toStdString(),
              fake.services.texts.text("D176.group_access"));
}

// Command 32773 through its command target, the choosers played by a runner.
class FirmwareCommandInTheWindow : public ::testing::Test {
protected:
    // The members are built in the order they are declared, so fake exists before dialogs and
    // commands take its services. The runner replaces each modal run with play, and the start
    // folder is created so the chooser can open there.
    FirmwareCommandInTheWindow() : dialogs(fake.services, nullptr), commands(fake.services, state, selection, dialogs) {
        state.currentFolder = (dir / "start").string() + "/";
        fs::create_directories(dir / "start");
        dialogs.setRunner([this](QDialog& d) { return play(d); });
    }

    // Progress dialogs really run their event loop, and duringProgress is queued to run inside
    // that loop once it starts. Choosers record the folder they opened in; they cancel when no
    // file is set, and otherwise get the file and credentials filled in and are accepted. Any
    // other dialog counts as refused.
    bool play(QDialog& d) {
        if (auto* progress = qobject_cast<ProgressDlg*>(&d)) {
            ++progressDialogs;
            if (duringProgress)
                QTimer::singleShot(0, progress, [this, progress] { duringProgress(*progress); });
            return progress->exec() == QDialog::Accepted;
        }
        auto* chooser = qobject_cast<FirmwareChooserDialog*>(&d);
        if (!chooser)
            return false;
        openedIn.push_back(QDir(chooser->directory()).canonicalPath());
        if (!file)
            return false;
        chooser->selectFile(q(*file));
        // The password chooser has no user field, so only the password is set in that case.
        if (chooser->userField())
            chooser->userField()->setText(q(user));
        chooser->passwordField()->setText(q(password));
        static_cast<QDialog*>(chooser)->accept(); // QFileDialog's own check of the file runs
        // The result is read back rather than assumed, since QFileDialog's check can refuse the
        // selected file and leave the dialog unaccepted.
        return chooser->result() == QDialog::Accepted;
    }

    test::TempDir dir;
    test::FakeServices fake;
    RunState state;
    FixedSelection selection;
    QtFirmwareDialogs dialogs;
    FirmwareCommands commands;
    // Left empty, every chooser is cancelled.
    std::optional<std::string> file;
    std::string user = "admin", password = "qxv";
    // Runs on the UI thread inside dialog 177's event loop.
    std::function<void(ProgressDlg&)> duringProgress;
    int progressDialogs = 0;
    // One canonical folder for each chooser shown, in order.
    QStringList openedIn;
};

TEST_F(FirmwareCommandInTheWindow, TargetOwnsRuleB) {
    EXPECT_TRUE(commands.handlesCommand(cmdid::FirmwareUpdate));
    EXPECT_FALSE(commands.handlesCommand(cmdid::SetIp));
    // Shown in the first rule check: with nothing selected the command stays enabled and reports
    // the problem itself.
    EXPECT_TRUE(commands.commandEnabled(cmdid::FirmwareUpdate)) << "no selection: the command reports it";
    const UnitRecord px5n = unitOf(model::Px5nA), kz = unitOf(model::Kz300);
    selection.unit = &px5n;
    // A Px5nA unit disables the command outright.
    EXPECT_FALSE(commands.commandEnabled(cmdid::FirmwareUpdate));
    selection.unit = &kz;
    EXPECT_TRUE(commands.commandEnabled(cmdid::FirmwareUpdate)) << "offered, then refused with 10128";
    // A Kz300 unit is refused with message 10128 before any chooser opens.
    commands.runCommand(cmdid::FirmwareUpdate);
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{10128});
    EXPECT_TRUE(openedIn.isEmpty());
}

TEST_F(FirmwareCommandInTheWindow, FtpUpdateThroughTheChooser) {
    const UnitRecord unit = unitOf(model::QmyNc8);
    selection.unit = &unit;
    const fs::path image = dir / "images" / "QMY_V2.bin";
    test::writeAll(image, std::string(3000, 'x'));
    file = image.string();
    user = "admin";
    password = "";
    // One scripted reply with status 200 answers the command frame sent after the upload.
    fake.links.script({{200, {0x88, 0xC3, 0x00}}});
    commands.runCommand(cmdid::FirmwareUpdate);

    ASSERT_EQ(openedIn.size(), 1);
    EXPECT_EQ(openedIn[0], QDir(q((dir / "start").string())).canonicalPath());
    ASSERT_EQ(fake.firmwareLinks.ftp.connects.size(), 1u);
    // The FTP login name is a fixed pair; it is not the user typed in the chooser.
    EXPECT_EQ(fake.firmwareLinks.ftp.connects[0].login, (FtpLogin{"AnNzu", ""}));
    EXPECT_EQ(fake.firmwareLinks.ftp.puts, std::vector<std::string>{image.string()});
    // The upload ran on its worker with its progress in the status bar.
    EXPECT_EQ(fake.waitUi.progressBegun, 1);
    EXPECT_EQ(fake.waitUi.progressText, fake.services.texts.text("FW.uploading"));
    EXPECT_EQ(fake.waitUi.progressHigh, 1000);
    EXPECT_EQ(fake.waitUi.progressEnded, 2); // the upload's, then the reply wait's
    // The 3000-byte upload reports two positions against a high value of 1000.
    EXPECT_EQ(fake.waitUi.positions, (std::vector<int>{500, 1000}));
    EXPECT_GE(fake.waitUi.repaints, 1);
    ASSERT_EQ(fake.links.log.sent.size(), 1u);
    EXPECT_EQ(fake.links.log.sent[0].bytes[9], 5);  // "admin" as typed
    EXPECT_EQ(fake.links.log.sent[0].bytes[15], 0); // the cleared password
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{10120});
    // The FTP path shows no dialog 177; its progress goes to the status bar.
    EXPECT_EQ(progressDialogs, 0);
    // The last cursor state is the normal one, so the wait cursor was taken down.
    EXPECT_FALSE(fake.waitUi.cursor.back());
    // The current folder follows the chosen file's folder and keeps its trailing slash.
    EXPECT_EQ(state.currentFolder, (dir / "images").string() + "/");
}

// The loader on its worker thread behind dialog 177: Esc and the close button do nothing while
// the unit has not answered; the dialog closes itself when the transfer ends.
TEST_F(FirmwareCommandInTheWindow, LoaderBehindTheProgressDialogIgnoresEsc) {
    const UnitRecord unit = unitOf(model::JdK4);
    selection.unit = &unit;
    const fs::path image = dir / "k4.bin";
    test::writeAll(image, loaderImage(1000));
    file = image.string();
    password = "JD-K4";

    // These flags are atomic because the peer writes and reads them on the worker while the UI
    // thread reads and writes them.
    std::atomic<bool> answer{false};
    std::atomic<bool> heldOnTheWorker{false};
    const std::thread::id ui = std::this_thread::get_id();
    // The fake unit holds any request whose byte at index 1 is 0x60 until duringProgress sets
    // answer. It also records whether that request arrived off the UI thread. Every request is
    // then answered as an accepting unit would.
    fake.firmwareLinks.loaderPeer = [&](const Bytes& request) {
        if (request[1] == 0x60) {
            heldOnTheWorker = std::this_thread::get_id() != ui;
            for (int i = 0; i < 10000 && !answer; ++i) // bounded: ten seconds at most
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return test::FakeFirmwareLinks::acceptingUnit(request);
    };
    bool stayedOpen = false;
    duringProgress = [&](ProgressDlg& p) {
        QTest::keyClick(&p, Qt::Key_Escape);
        p.close();
        // The result is taken while the peer is still held: the dialog must still be visible,
        // refuse to close, and show position 0.
        stayedOpen = p.isVisible() && !p.closeAllowed() && p.position() == 0;
        answer = true;
    };
    commands.runCommand(cmdid::FirmwareUpdate);

    // Exactly one dialog 177 is shown for the whole transfer.
    EXPECT_EQ(progressDialogs, 1);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(heldOnTheWorker);
    EXPECT_EQ(fake.firmwareLinks.loader.sent.size(), 6u); // start, four chunks, end
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{10120});
}

TEST_F(FirmwareCommandInTheWindow, LinkErrorsOfTheWorkerReachTheOperatorAfterwards) {
    const UnitRecord unit = unitOf(model::Qm9Cnx2);
    selection.unit = &unit;
    std::string image(1024, '\0');
    std::copy(kQm9Cnx2Signature.begin(), kQm9Cnx2Signature.end(), image.begin() + kSignatureOffset);
    test::writeAll(dir / "s.bin", image);
    file = (dir / "s.bin").string();
    // One receive error is injected on the loader link.
    fake.firmwareLinks.loaderReceiveErrors = 1;
    commands.runCommand(cmdid::FirmwareUpdate);
    // After the worker ends, both messages reach the operator in this order.
    EXPECT_EQ(fake.messages.numbers(), (std::vector<int>{10102, 10135}));
}

// "Settings"/"Current Folder" in the settings file: the next run's chooser opens where the last
// choice was made.
TEST(FirmwareChoosers, TheFolderIsRememberedAcrossARestart) {
    test::TempDir dir;
    const std::string settingsFile = (dir / "Orvex.ini").string();
    test::writeAll(dir / "D" / "empty.bin", "");
    const UnitRecord unit = unitOf(model::QmyNc8);
    QStringList openedIn;
    // Each run builds fresh services around a new store on the same settings file, so the second
    // run sees only what the first one saved.
    auto runOnce = [&](std::optional<fs::path> choice) {
        test::FakeServices fake;
        UserSettingsStore store(settingsFile);
        const Services services{store,         fake.messages,      fake.clock,          fake.links,
                                fake.platform, fake.waitUi,        fake.services.texts, fake.files,
                                fake.printer,  fake.firmwareLinks, fake.changeLog};
        RunState state;
        // With nothing saved yet, the start folder comes from the executable's path, so the first
        // chooser opens in dir/exe.
        state.currentFolder = initialCurrentFolder(store, (dir / "exe" / "orvex").string());
        QtFirmwareDialogs dialogs(services, nullptr);
        dialogs.setRunner([&](QDialog& d) {
            auto& chooser = static_cast<FirmwareChooserDialog&>(d);
            openedIn.push_back(QDir(chooser.directory()).absolutePath());
            if (!choice)
                return false;
            chooser.selectFile(q(choice->string()));
            static_cast<QDialog&>(chooser).accept();
            return chooser.result() == QDialog::Accepted;
        });
        runFirmwareUpdate(services, state, &unit, dialogs);
    };
    fs::create_directories(dir / "exe");
    runOnce(dir / "D" / "empty.bin"); // an empty file: nothing done, the folder still moves
    // The second run cancels; it only records where its chooser opened.
    runOnce(std::nullopt);
    ASSERT_EQ(openedIn.size(), 2);
    EXPECT_EQ(openedIn[0], QDir(q((dir / "exe").string())).absolutePath());
    EXPECT_EQ(openedIn[1], QDir(q((dir / "D").string())).absolutePath());
    // The saved folder keeps its trailing slash.
    EXPECT_EQ(UserSettingsStore(settingsFile).getString("Settings", "Current Folder"), (dir / "D").string() + "/");
}

// Pictures of the two choosers and dialog 177 in both languages, for people to look at; each must
// fit its texts.
TEST(FirmwareScreenshots, ChoosersAndProgressInBothLanguages) {
    test::TempDir dir;
    test::writeAll(dir / "fw" / "QMY_V2.bin", "x");
    test::writeAll(dir / "fw" / "JDK4_0120.bin", "x");
    // The output folder comes from a build-time macro and is created if it is missing.
    const fs::path out = fs::path(ORVEX_SCREENSHOT_DIR);
    fs::create_directories(out);
    // Each language loads its own string table and Qt translation, so every picture uses one
    // language throughout.
    for (const char* language : {"jp", "en"}) {
        SCOPED_TRACE(language);
        StringTable texts;
        ASSERT_TRUE(texts.loadFile(std::string(ORVEX_LANG_DIR) + "/orvexlang" + language + ".lng"));
        QTranslator qtTexts; // Qt's own labels in the language, as the application installs them
        installQtTranslation(qtTexts, std::string(language) == "jp" ? kLanguageJapanese : kLanguageEnglish);
        // save shows the widget and lets its layout settle. Each visible label must then be at
        // least as wide as its size hint, so no text is clipped, and the grab is saved as
        // name_language.png.
        auto save = [&](QWidget& w, const std::string& name) {
            w.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
            QApplication::processEvents();
            for (QLabel* label : w.findChildren<QLabel*>())
                if (label->isVisible()) {
                    EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
                }
            const QString path = q((out / (name + "_" + language + ".png")).string());
            EXPECT_TRUE(w.grab().save(path)) << path.toStdString();
            w.hide();
        };
        CPwdChkDlg login(texts, chooserIn(dir / "fw", "admin", "qxv"), nullptr);
        save(login, "firmware_chooser_login");
        CUsrChkDlg loader(texts, chooserIn(dir / "fw", "", "JD-K4"), nullptr);
        save(loader, "firmware_chooser_password");
        ProgressDlg progress(texts, 1048576, nullptr);
        // 393216 of 1048576 bytes puts the bar at 37.5 percent in the picture.
        progress.advance(393216);
        save(progress, "firmware_progress");
    }
}

} // namespace
} // namespace orvex
