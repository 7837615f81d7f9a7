// Dialog 140 and command 32792 (environment settings), offscreen.
#include "gui/environment/EnvironmentSettingDlg.h"
#include "FakeServices.h"
#include "core/commands/CommandIds.h"
#include "gui/app/QtFileChooser.h"
#include "gui/environment/EnvironmentCommands.h"
#include "gui/environment/QtEnvironmentDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <memory>

using namespace orvex;

namespace {

// The store section used for every key read and written in these tests, spelled exactly as the
// code under test uses it.
constexpr const char* kSec = "Enviroment";

// The two file-error texts the browse cases show, as the Japanese table has them.
constexpr const char* kErrorTexts = "61858\t%1 が見つかりませんでした。\n"
                                    "61861\t%1 へのｱｸｾｽは拒否されました。\n";

// Holds one fake service set, one string table and the RunState that both the dialog and the
// command work on. Members are initialised in declaration order, so fake and texts already exist
// when services is built from them.
class EnvironmentDialogTest : public ::testing::Test {
protected:
    // Two entries are enough for the browse cases. Each text starts with %1, which the dialog
    // replaces by the chosen path: for example "C:\x.exe" plus the tail of 61858.
    EnvironmentDialogTest() { texts.parse(kErrorTexts); }

    // Start-up: the application's record from the store as it stands.
    void startUp() { loadEnvironment(fake.settings, state.env); }

    // Builds a dialog directly on the current record without going through the command, so nothing
    // reaches the store unless a test saves it. Each call sees the record as it stands at that
    // moment.
    std::unique_ptr<EnvironmentSettingDlg> open() {
        return std::make_unique<EnvironmentSettingDlg>(state.env, services);
    }

    // Runs command 32792 (environment settings); `drive` plays the operator and ends the dialog like the operator
    // would.
    void runCommand(const std::function<void(EnvironmentSettingDlg&)>& drive) {
        QtEnvironmentDialogs dialogs(services, nullptr);
        // The runner stands in for the modal loop. The result is preset to -1, which is neither
        // Accepted (1) nor Rejected (0), so the check after drive shows that OK, Cancel or the
        // close box really ended the dialog. Only Accepted counts as success.
        dialogs.setRunner([&](QDialog& dialog) {
            auto& dlg = static_cast<EnvironmentSettingDlg&>(dialog);
            dlg.setResult(-1);
            drive(dlg);
            EXPECT_NE(dlg.result(), -1) << "the dialog was not ended";
            return dlg.result() == QDialog::Accepted;
        });
        EnvironmentCommands commands(services, state, dialogs);
        // The routing is asserted before the run, so a command id that is not handled here fails
        // at once instead of silently doing nothing.
        ASSERT_TRUE(commands.handlesCommand(cmdid::Environment));
        commands.runCommand(cmdid::Environment);
    }

    test::FakeServices fake;
    StringTable texts;
    Services services = fake.withTexts(texts);
    RunState state;
};

// Finds the child whose object name is "c" followed by the id, for example 1020 giving "c1020". A
// missing control is reported, and null is returned.
template <typename T> T* control(QWidget& dlg, int id) {
    T* w = dlg.findChild<T*>(QStringLiteral("c%1").arg(id));
    EXPECT_NE(w, nullptr) << "control " << id;
    return w;
}

// The five controls of one row in the table of tools.
struct RowView {
    QCheckBox* search;
    QLineEdit* path;
    QPushButton* browse;
    QPushButton* defaults;
    QCheckBox* option;
};

// Control ids come from the row's table entry. Rows that share an id, such as the two converter
// channels sharing search box 1062, yield views holding the same box.
RowView rowView(QWidget& dlg, EnvRow row) {
    const EnvRowControls& c = environmentRow(row).controls;
    return {control<QCheckBox>(dlg, c.searchBox), control<QLineEdit>(dlg, c.pathEdit),
            control<QPushButton>(dlg, c.browseButton), control<QPushButton>(dlg, c.defaultButton),
            control<QCheckBox>(dlg, c.optionBox)};
}

// The search box itself is not checked here, only the four controls it governs. The option box
// additionally stays off for rows marked optionAlwaysDisabled, even when the row is on.
void expectRowEnabled(QWidget& dlg, EnvRow row, bool enabled) {
    SCOPED_TRACE(environmentRow(row).labelKey);
    const RowView v = rowView(dlg, row);
    EXPECT_EQ(v.path->isEnabled(), enabled);
    EXPECT_EQ(v.browse->isEnabled(), enabled);
    EXPECT_EQ(v.defaults->isEnabled(), enabled);
    EXPECT_EQ(v.option->isEnabled(), enabled && !environmentRow(row).optionAlwaysDisabled);
}

// Buttons 1 and 2 are the dialog's OK and Cancel, found by id like every other control.
void pressOk(QWidget& dlg) {
    control<QPushButton>(dlg, 1)->click();
}
void pressCancel(QWidget& dlg) {
    control<QPushButton>(dlg, 2)->click();
}

std::string editText(QWidget& dlg, EnvRow row) {
    return rowView(dlg, row).path->text().toStdString();
}

// In a fresh store, Other is the only row that starts unticked and disabled. Every other row is
// ticked and enabled, and every path shows that row's loaded default.
TEST_F(EnvironmentDialogTest, FreshStoreShowsTheDefaults) {
    startUp();
    auto dlg = open();
    for (const EnvRowInfo& info : environmentRows()) {
        SCOPED_TRACE(info.labelKey);
        const bool other = info.row == EnvRow::Other;
        const RowView v = rowView(*dlg, info.row);
        EXPECT_EQ(v.search->isChecked(), !other);
        expectRowEnabled(*dlg, info.row, !other);
        EXPECT_EQ(v.path->text().toStdString(), info.loadedDefault.value());
        // Loaded option defaults, with Logmini and SQ forced off and MR/TW starting off.
        const bool optionOn = info.optionKey.defaultValue == 1 && info.row != EnvRow::Logmini && info.row != EnvRow::Sq;
        // For example, a row whose option default is 1 still expects an unticked box when it is
        // Logmini or SQ.
        EXPECT_EQ(v.option->isChecked(), optionOn);
    }
    // Both NC8 rows load the same Ladra Basic path. Loglynx loads a URL rather than a file path.
    EXPECT_EQ(editText(*dlg, EnvRow::Loglynx), "http://default");
    const std::string ladra = defaultToolPath(Tool::LadraBasic);
    EXPECT_NE(ladra.find("Ladra_Basic"), std::string::npos);
    EXPECT_EQ(editText(*dlg, EnvRow::QmyNc8), ladra);
    EXPECT_EQ(editText(*dlg, EnvRow::RzNc8), ladra);
    EXPECT_EQ(control<QComboBox>(*dlg, 1020)->currentIndex(), 0);
    // Opening the dialog writes LangCheck 2 without any button being pressed. The fresh store had
    // no such key, so the -7 fallback would show if nothing had been written.
    EXPECT_EQ(fake.settings.getInt(kSec, "LangCheck", -7), 2);
}

TEST_F(EnvironmentDialogTest, ControlsCarryTheirIdsAndEveryRowIsReachable) {
    startUp();
    auto dlg = open();
    // The dialog must be shown so that visibility and geometry are real before each widget is
    // scrolled into view.
    dlg->show();
    auto* scroll = dlg->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    for (const EnvRowInfo& info : environmentRows()) {
        SCOPED_TRACE(info.labelKey);
        const RowView v = rowView(*dlg, info.row);
        ASSERT_TRUE(v.search && v.path && v.browse && v.defaults && v.option);
        // QLineEdit's own default limit is 32767 characters. A maximum of at least 1048576
        // therefore shows the limit was raised on purpose.
        EXPECT_GE(v.path->maxLength(), 1 << 20); // no length limit of its own
        for (QWidget* w : std::initializer_list<QWidget*>{v.search, v.path, v.browse, v.defaults, v.option}) {
            EXPECT_TRUE(w->isVisible());
            ASSERT_TRUE(scroll->isAncestorOf(w));
            scroll->ensureWidgetVisible(w);
            const QRect shown(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
            // After ensureWidgetVisible, the widget's whole rectangle, mapped into the viewport,
            // must fit inside it. A row cut off at the scroll area's edge fails here.
            EXPECT_TRUE(scroll->viewport()->rect().contains(shown)) << w->objectName().toStdString();
        }
    }
    // The converter's two channel rows share one search box.
    EXPECT_EQ(dlg->findChildren<QCheckBox*>(QStringLiteral("c1062")).size(), 1);
    auto* combo = control<QComboBox>(*dlg, 1020);
    // The language combo has exactly two entries. Index 0 is Japanese and index 1 is English,
    // matching the record's language values used below.
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Japanese"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("English"));
    EXPECT_NE(control<QPushButton>(*dlg, 1), nullptr);
    EXPECT_NE(control<QPushButton>(*dlg, 2), nullptr);
}

// Options the dialog shows cleared and disabled, and saves as 0, whatever the store held.
TEST_F(EnvironmentDialogTest, ForcedOffOptionsAreShownClearedAndSavedAsZero) {
    struct Case {
        EnvRow row;
        const char* key;
    };
    for (const Case& c : {Case{EnvRow::Logmini, "Lgm Option"}, Case{EnvRow::Sq, "SQ2 Option"},
                          Case{EnvRow::MrTw, "MR Series Option"}}) {
        SCOPED_TRACE(c.key);
        // Clearing gives each case a store holding only its own option key set to 1, and startUp
        // reloads the record from that store.
        fake.settings.clear();
        fake.settings.writeInt(kSec, c.key, 1);
        startUp();
        runCommand([&](EnvironmentSettingDlg& dlg) {
            const RowView v = rowView(dlg, c.row);
            EXPECT_FALSE(v.option->isChecked());
            EXPECT_FALSE(v.option->isEnabled());
            pressOk(dlg);
        });
        // OK writes 0 even though the store held 1, and the row's changeSettings field in the
        // record agrees with it.
        EXPECT_EQ(fake.settings.getInt(kSec, c.key, -7), 0);
        EXPECT_EQ(state.env[c.row].changeSettings, 0);
    }
}

// One dialog is used for every case. Each search box is clicked twice, so it ends as it started
// and the later cases see the rows as they were at opening.
TEST_F(EnvironmentDialogTest, SearchBoxEnablesAndDisablesItsRows) {
    struct Case {
        int searchBox;
        std::vector<EnvRow> rows;
    };
    startUp();
    auto dlg = open();
    for (const Case& c :
         {Case{1096, {EnvRow::Kz300}}, Case{1021, {EnvRow::QmyNc8}}, Case{1062, {EnvRow::ChgCom1, EnvRow::ChgCom2}}}) {
        SCOPED_TRACE(c.searchBox);
        auto* box = control<QCheckBox>(*dlg, c.searchBox);
        box->click();
        for (EnvRow r : c.rows)
            expectRowEnabled(*dlg, r, false);
        box->click();
        for (EnvRow r : c.rows)
            expectRowEnabled(*dlg, r, true);
    }
    // The row of "その他" starts off; ticking it enables it, option box included.
    control<QCheckBox>(*dlg, 1024)->click();
    expectRowEnabled(*dlg, EnvRow::Other, true);

    control<QCheckBox>(*dlg, 1062)->click();
    control<QCheckBox>(*dlg, 1096)->click();
    // The test accepts directly, without the command, so only the dialog's record changes. Box
    // 1062 clears both converter channels at once, and ticking 1024 earlier gives Other a 1.
    dlg->accept();
    EXPECT_EQ(dlg->record()[EnvRow::ChgCom1].search, 0);
    EXPECT_EQ(dlg->record()[EnvRow::ChgCom2].search, 0);
    EXPECT_EQ(dlg->record()[EnvRow::Kz300].search, 0);
    EXPECT_EQ(dlg->record()[EnvRow::Other].search, 1);
}

TEST_F(EnvironmentDialogTest, StoredSwitchOffDisablesTheRowAtOpening) {
    // A stored 0 under the CHG key disables both converter rows through their shared box. JdK4
    // stays enabled as a control, showing the effect stays within the affected rows.
    fake.settings.writeInt(kSec, "Filter CHG", 0);
    fake.settings.writeInt(kSec, "Filter PX5N", 0);
    startUp();
    auto dlg = open();
    for (EnvRow r : {EnvRow::ChgCom1, EnvRow::ChgCom2, EnvRow::Px5n})
        expectRowEnabled(*dlg, r, false);
    EXPECT_FALSE(control<QCheckBox>(*dlg, 1062)->isChecked());
    expectRowEnabled(*dlg, EnvRow::JdK4, true);
}

// Every row first gets "typed", then its default button is clicked. Clicking a disabled button
// does nothing, so only Other keeps the typed text.
TEST_F(EnvironmentDialogTest, DefaultButtonsFillTheirRowAndBothPaths) {
    startUp();
    auto dlg = open();
    for (const EnvRowInfo& info : environmentRows()) {
        const RowView v = rowView(*dlg, info.row);
        v.path->setText(QStringLiteral("typed"));
        v.defaults->click();
    }
    dlg->accept();
    for (const EnvRowInfo& info : environmentRows()) {
        if (info.row == EnvRow::Other)
            continue; // its row is disabled, so its default button does nothing
        SCOPED_TRACE(info.labelKey);
        EXPECT_EQ(editText(*dlg, info.row), info.buttonDefault.value());
        // On accept, the edit's text goes to both toolPath and launchPath.
        EXPECT_EQ(dlg->record()[info.row].toolPath, info.buttonDefault.value());
        EXPECT_EQ(dlg->record()[info.row].launchPath, info.buttonDefault.value());
    }
    // The KZ rows' loaded default is empty, yet their buttons give the KZSTUDIO paths.
    EXPECT_EQ(dlg->record()[EnvRow::Kz300].toolPath, defaultToolPath(Tool::KzStudio));
    EXPECT_EQ(dlg->record()[EnvRow::Kz100].toolPath, defaultToolPath(Tool::KzStudio100));
    EXPECT_FALSE(defaultToolPath(Tool::KzStudio).empty());
    EXPECT_EQ(dlg->record()[EnvRow::Other].toolPath, "typed");
    EXPECT_EQ(dlg->record()[EnvRow::Other].launchPath, "typed");
}

// Each click inverts the stored value: COM2 goes 0 to 1, while Ampo and QM-Y go 1 to 0. The KZ300
// box ignores its click, so its key stays at 0.
TEST_F(EnvironmentDialogTest, EveryOptionBoxThatIsEnabledToggles) {
    // COM2 and Ampo toggle like their neighbours.
    startUp();
    runCommand([&](EnvironmentSettingDlg& dlg) {
        control<QCheckBox>(dlg, 1070)->click(); // COM2: stored 0
        control<QCheckBox>(dlg, 1074)->click(); // Ampo: stored 1
        control<QCheckBox>(dlg, 1047)->click(); // QM-Y: stored 1
        control<QCheckBox>(dlg, 1100)->click(); // KZ300: always disabled, ignores the click
        pressOk(dlg);
    });
    EXPECT_EQ(fake.settings.getInt(kSec, "CHG COM2 Option", -7), 1);
    EXPECT_EQ(fake.settings.getInt(kSec, "AMPO Option", -7), 0);
    EXPECT_EQ(fake.settings.getInt(kSec, "Qm Option", -7), 0);
    EXPECT_EQ(fake.settings.getInt(kSec, "Kz Option", -7), 0);
}

// The open check is replaced by a lambda that returns an errno value. EACCES must show 61861 and
// ENOENT must show 61858, each with a stop icon and the path in front of the text. The path edit
// and the record keep their earlier value.
TEST_F(EnvironmentDialogTest, BrowseThatCannotOpenTheFileShowsItsCauseAndChangesNothing) {
    struct Case {
        int error;
        int message;
        const char* text;
    };
    startUp();
    // The throwaway dialog is destroyed at the end of this statement; only its Hv text is kept as
    // the baseline.
    const std::string before = editText(*open(), EnvRow::Hv);
    const QString chosen = QDir::toNativeSeparators(QDir::homePath() + QStringLiteral("/tools/hv.exe"));
    for (const Case& c :
         {Case{EACCES, 61861, "へのｱｸｾｽは拒否されました。"}, Case{ENOENT, 61858, "が見つかりませんでした。"}}) {
        SCOPED_TRACE(c.message);
        // Messages are cleared per case, so numbers() holds exactly this case's single message.
        fake.messages.shown.clear();
        auto dlg = open();
        std::string checked;
        // The fake chooser hands back this path for the next browse. The check must receive it
        // unchanged, in native separators.
        fake.files.answers = {chosen.toStdString()};
        dlg->setOpenCheck([&](const std::string& path) {
            checked = path;
            return c.error;
        });
        rowView(*dlg, EnvRow::Hv).browse->click();
        EXPECT_EQ(checked, chosen.toStdString());
        ASSERT_EQ(fake.messages.numbers(), std::vector<int>{c.message});
        EXPECT_EQ(fake.messages.shown[0].icon, MsgIcon::Stop);
        EXPECT_EQ(fake.messages.shown[0].text, chosen.toStdString() + " " + c.text);
        EXPECT_EQ(editText(*dlg, EnvRow::Hv), before);
        dlg->accept();
        EXPECT_EQ(dlg->record()[EnvRow::Hv].toolPath, before);
        EXPECT_EQ(dlg->record()[EnvRow::Hv].launchPath, before);
    }
}

// This test uses the dialog's own open check against real files. Messages are not cleared between
// clicks, so the expected list grows: 61858 for the missing file, then 61859 for the folder. The
// path stays empty until a readable file is chosen.
TEST_F(EnvironmentDialogTest, BrowseWithTheRealOpenCheck) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString readable = dir.filePath(QStringLiteral("tool.exe"));
    // One byte is written so the file exists and opens for reading.
    std::ofstream(readable.toStdString()) << "x";
    startUp();
    auto dlg = open();
    auto answer = [&](const QString& path) { fake.files.answers = {path.toStdString()}; };
    const RowView v = rowView(*dlg, EnvRow::JdK4);

    answer(dir.filePath(QStringLiteral("missing.exe")));
    v.browse->click();
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{61858});
    answer(dir.path()); // a folder does not open as a file
    v.browse->click();
    EXPECT_EQ(fake.messages.numbers(), (std::vector<int>{61858, 61859}));
    EXPECT_EQ(v.path->text(), QString());

    fake.files.answers = {std::nullopt}; // chooser cancelled
    v.browse->click();
    EXPECT_EQ(v.path->text(), QString());

    answer(readable);
    v.browse->click();
    // A successful browse adds no message, so the count stays at the two failures above.
    EXPECT_EQ(fake.messages.shown.size(), 2u);
    // The accepted path is shown with native separators and stored in both paths exactly as shown.
    EXPECT_EQ(v.path->text(), QDir::toNativeSeparators(readable));
    dlg->accept();
    EXPECT_EQ(dlg->record()[EnvRow::JdK4].toolPath, QDir::toNativeSeparators(readable).toStdString());
    EXPECT_EQ(dlg->record()[EnvRow::JdK4].launchPath, dlg->record()[EnvRow::JdK4].toolPath);
}

// In these cases, LangCheck 0 (or an absent key) shows Japanese even over record 1, and LangCheck
// 1 shows English over record 0. Under 2 the record decides, with an out-of-range 5 showing index
// 0. Every opening leaves LangCheck at 2.
TEST_F(EnvironmentDialogTest, LanguageShownFollowsLangCheckThenTheRecord) {
    struct Case {
        int langCheck; // -1: absent
        int recordLanguage;
        int shown;
    };
    for (const Case& c :
         {Case{-1, 1, 0}, Case{0, 1, 0}, Case{1, 0, 1}, Case{2, 1, 1}, Case{2, 0, 0}, Case{7, 1, 1}, Case{2, 5, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.langCheck << "/" << c.recordLanguage);
        fake.settings.clear();
        if (c.langCheck >= 0)
            fake.settings.writeInt(kSec, "LangCheck", c.langCheck);
        startUp();
        // Set after startUp so that it overrides the language just loaded, while LangCheck in the
        // store stays as written.
        state.env.language = c.recordLanguage;
        auto dlg = open();
        EXPECT_EQ(control<QComboBox>(*dlg, 1020)->currentIndex(), c.shown);
        EXPECT_EQ(fake.settings.getInt(kSec, "LangCheck", -7), 2);
    }
}

// With LangCheck 1 the first opening shows English even though the record holds 0. Cancel writes
// only LangCheck 2, so the second opening follows the record and shows Japanese, and OK then
// writes Language 0.
TEST_F(EnvironmentDialogTest, FirstRunEnglishThenCancelThenReopen) {
    // First run on an English system: the record still holds the default 0.
    fake.settings.writeInt(kSec, "LangCheck", 1);
    startUp();
    const EnvironmentSettings loaded = state.env;
    runCommand([&](EnvironmentSettingDlg& dlg) {
        EXPECT_EQ(control<QComboBox>(dlg, 1020)->currentIndex(), 1);
        rowView(dlg, EnvRow::Hv).path->setText(QStringLiteral("edited"));
        pressCancel(dlg);
    });
    EXPECT_EQ(fake.settings.getInt(kSec, "LangCheck", -7), 2);
    // Cancel leaves the record equal to the loaded one, including the edited Hv path.
    EXPECT_EQ(state.env, loaded);
    EXPECT_FALSE(fake.settings.contains(kSec, "Language"));
    EXPECT_FALSE(fake.settings.contains(kSec, "HvEdit"));

    runCommand([&](EnvironmentSettingDlg& dlg) {
        EXPECT_EQ(control<QComboBox>(dlg, 1020)->currentIndex(), 0);
        pressOk(dlg);
    });
    EXPECT_EQ(fake.settings.getInt(kSec, "Language", -7), 0);
    EXPECT_EQ(fake.settings.getInt(kSec, "LangCheck", -7), 2);
}

TEST_F(EnvironmentDialogTest, BrowseUsesTheFileTypesOfTheOpeningLanguage) {
    struct Case {
        int langCheck;
        int comboChangedTo;
        QString filter;
    };
    // The filter texts must match the chooser's join exactly, including the ";;" separators and
    // the half-width Japanese.
    const QString ja = QStringLiteral("全て(*.*);;ﾃｷｽﾄ(*.txt);;ﾍｯﾀﾞ(*.h);;ｿｰｽ(*.cpp)");
    const QString en = QStringLiteral("All(*.*);;Text(*.txt);;Head(*.h);;Source(*.cpp)");
    for (const Case& c : {Case{0, 1, ja}, Case{1, 0, en}}) {
        fake.settings.writeInt(kSec, "LangCheck", c.langCheck);
        startUp();
        auto dlg = open();
        // The combo is switched away before browsing. The filter must still follow the language
        // the dialog opened with, while the record takes the new combo value on accept.
        control<QComboBox>(*dlg, 1020)->setCurrentIndex(c.comboChangedTo);
        fake.files.opened.clear();
        rowView(*dlg, EnvRow::QmyNc8).browse->click();
        ASSERT_EQ(fake.files.opened.size(), 1u);
        const QString filter = QtFileChooser::filterText(fake.files.opened[0].filters);
        const QString folder = QString::fromStdString(fake.files.opened[0].folder);
        EXPECT_EQ(filter, c.filter);
#ifndef _WIN32
        // The starting folder is checked as the home folder on platforms other than Windows only.
        EXPECT_EQ(folder, QDir::homePath());
#endif
        dlg->accept();
        EXPECT_EQ(dlg->record().language, c.comboChangedTo);
    }
}

TEST_F(EnvironmentDialogTest, OkWritesEveryKeyOnceAndTheRecordTakesEffect) {
    startUp();
    // OK in one run changes a path, turns Loglynx's search off and switches to English. The record
    // and the store must then agree on all three changes.
    runCommand([&](EnvironmentSettingDlg& dlg) {
        rowView(dlg, EnvRow::Px5n).path->setText(QStringLiteral("C:\\px5n\\tool.exe"));
        control<QCheckBox>(dlg, 1022)->click(); // Loglynx search off
        control<QComboBox>(dlg, 1020)->setCurrentIndex(1);
        pressOk(dlg);
    });
    EXPECT_EQ(state.env[EnvRow::Px5n].toolPath, "C:\\px5n\\tool.exe");
    EXPECT_EQ(state.env[EnvRow::Px5n].launchPath, "C:\\px5n\\tool.exe");
    EXPECT_EQ(state.env[EnvRow::Loglynx].search, 0);
    EXPECT_EQ(state.env.language, 1);
    EXPECT_EQ(fake.settings.getString(kSec, "PX5N Place"), "C:\\px5n\\tool.exe");
    EXPECT_EQ(fake.settings.getInt(kSec, "Filter Loglynx", -7), 0);
    EXPECT_EQ(fake.settings.getInt(kSec, "Language", -7), 1);

    EnvironmentSettings reloaded;
    // Reloading into a fresh record shows that the store alone reproduces what OK left in
    // state.env.
    loadEnvironment(fake.settings, reloaded);
    EXPECT_EQ(reloaded, state.env);

    for (const EnvRowInfo& info : environmentRows()) {
        SCOPED_TRACE(info.labelKey);
        // Rows whose search key has no name have no key of their own to count. The tool, launch
        // and option keys of every row must each be written exactly once.
        if (info.searchKey.name) {
            EXPECT_EQ(fake.settings.writeCount(kSec, info.searchKey.name), 1);
        }
        EXPECT_EQ(fake.settings.writeCount(kSec, info.toolKey.name), 1);
        EXPECT_EQ(fake.settings.writeCount(kSec, info.launchKey.name), 1);
        EXPECT_EQ(fake.settings.writeCount(kSec, info.optionKey.name), 1);
    }
    EXPECT_EQ(fake.settings.writeCount(kSec, "Language"), 1);
    EXPECT_EQ(fake.settings.writeCount(kSec, "LangCheck"), 1);
}

// Box 1170 (fast search) shows the stored "FastSearch" and hands the operator's choice back on OK
// only; the record then makes the next search the fast one.
TEST_F(EnvironmentDialogTest, FastSearchBoxShowsAndSavesItsOwnKey) {
    struct Case {
        int stored;
        bool click;
        bool ok;
        int expected;
    };
    const Case cases[] = {
        {0, false, true, 0}, {0, true, true, 1}, {1, false, true, 1}, {1, true, true, 0}, {0, true, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << c.click << c.ok);
        // No clear is done between cases; each case overwrites the key with its own stored value
        // before startUp reloads it.
        fake.settings.writeInt(kSec, "FastSearch", c.stored);
        startUp();
        runCommand([&](EnvironmentSettingDlg& dlg) {
            QCheckBox* box = control<QCheckBox>(dlg, 1170);
            EXPECT_EQ(box->isChecked(), c.stored == 1);
            EXPECT_TRUE(box->isEnabled());
            if (c.click)
                box->click();
            c.ok ? pressOk(dlg) : pressCancel(dlg);
        });
        EXPECT_EQ(state.env.fastSearch, c.expected);
        EXPECT_EQ(fake.settings.getInt(kSec, "FastSearch", -7), c.expected);
    }
}

TEST_F(EnvironmentDialogTest, CancelAndCloseWriteNothingButLangCheck) {
    startUp();
    const EnvironmentSettings loaded = state.env;
    // Both endings are tried. Closing a shown QDialog rejects it, so the runner sees Rejected just
    // as it does for Cancel.
    for (bool closeBox : {false, true}) {
        runCommand([&](EnvironmentSettingDlg& dlg) {
            rowView(dlg, EnvRow::Hv).defaults->click();
            rowView(dlg, EnvRow::Hv).path->setText(QStringLiteral("changed"));
            control<QCheckBox>(dlg, 1023)->click();
            control<QComboBox>(dlg, 1020)->setCurrentIndex(1);
            if (closeBox) {
                dlg.show();
                dlg.close();
            } else {
                pressCancel(dlg);
            }
        });
    }
    EXPECT_EQ(state.env, loaded);
    for (const SettingInfo& s : allSettings()) {
        SCOPED_TRACE(s.name);
        // Each of the two openings writes LangCheck once, giving 2 writes. Every other known
        // setting must have 0 writes, even after a default button, an edit, a box click and a
        // language change.
        EXPECT_EQ(fake.settings.writeCount(s.section, s.name), s.name == "LangCheck" ? 2 : 0);
    }
}

// Every visible text of the dialog, but the paths (the operator's data).
std::vector<QString> visibleTexts(QWidget& dlg) {
    // Collects the window title, the texts of every button including check boxes, labels, group
    // titles and combo entries. Line edits are left out, so paths are never collected.
    std::vector<QString> out{dlg.windowTitle()};
    for (auto* b : dlg.findChildren<QAbstractButton*>())
        out.push_back(b->text());
    for (auto* l : dlg.findChildren<QLabel*>())
        out.push_back(l->text());
    for (auto* g : dlg.findChildren<QGroupBox*>())
        out.push_back(g->title());
    for (auto* c : dlg.findChildren<QComboBox*>())
        for (int i = 0; i < c->count(); ++i)
            out.push_back(c->itemText(i));
    return out;
}

bool hasJapanese(const QString& s) {
    for (QChar ch : s) {
        const char16_t u = ch.unicode();
        // These are the Unicode blocks for CJK punctuation, hiragana and katakana, for CJK unified
        // ideographs, and for half- and full-width forms. The last block holds half-width katakana
        // such as the ｱｸｾｽ in the error texts.
        if ((u >= 0x3000 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF))
            return true;
    }
    return false;
}

// The language modules are built next to the executables; the dialog must find every text it
// shows in both, and the English one must carry no Japanese.
TEST(EnvironmentDialogLanguages, ModulesHoldEveryTextOfTheDialog) {
    for (const char* module : {"orvexlangjp.lng", "orvexlangen.lng"}) {
        SCOPED_TRACE(module);
        // Only the English module is checked for Japanese characters; both modules are checked for
        // texts shown as bracketed keys.
        const bool english = std::string(module) == "orvexlangen.lng";
        StringTable table;
        ASSERT_TRUE(table.loadFile(std::string(ORVEX_LANG_DIR) + "/" + module));
        test::FakeServices fake;
        Services services = fake.withTexts(table);
        EnvironmentSettings env;
        loadEnvironment(fake.settings, env);
        EnvironmentSettingDlg dlg(env, services);
        for (const QString& t : visibleTexts(dlg)) {
            // A text wrapped in brackets is what the dialog shows for a key the table lacks.
            EXPECT_FALSE(t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) << t.toStdString();
            if (english) {
                EXPECT_FALSE(hasJapanese(t)) << t.toStdString();
            }
        }
        // The file-error messages of the browse buttons.
        for (int n = 61857; n <= 61870; ++n) {
            // All fourteen entries from 61857 to 61870 must exist and carry %1, where the dialog
            // puts the path.
            EXPECT_TRUE(table.has(std::to_string(n))) << n;
            const std::string text = table.text(n);
            EXPECT_NE(text.find("%1"), std::string::npos) << n;
            if (english) {
                EXPECT_FALSE(hasJapanese(QString::fromStdString(text))) << n << " " << text;
            }
        }
    }
}

} // namespace
