/*
 * Tests Launcher on LaunchFixture: how the selected unit's model code picks what opens (an env
 * row's launch path, a fixed web page, or "Orvex.ini" followed by message 61237), when the
 * hand-off question is asked, and how shell failures and missing files are reported. The fakes
 * record every opened path and every message number, and each test reads its outcome from them.
 * state() holds lastLaunched, recentTools and converterChannel, which launches update; recentTools
 * is a five-slot list that successful launches reorder, written back to settings only by
 * storeRecentTools.
 */
#include "core/launch/Launcher.h"
#include "LaunchFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace orvex::test {
namespace {

// Opened for model codes 'X' and 'Y'; the host is the selected unit's address in this fixture.
constexpr const char* kPx5nPage = "http://192.168.1.5:8080/setup/index.htm";

// Each case names one outcome: the row's path, else url, else nothing opens. For '@' only the
// converter channel picks the row, and with C::None nothing opens.
struct TableCase {
    std::uint8_t code;
    ConverterChannel channel;
    std::optional<EnvRow> row; // the row whose launch path opens
    const char* url;           // or this address
    bool launchIni;            // or nothing opens (61237), after "Orvex.ini" when set
};

class LauncherTest : public LaunchFixture {};

// One case for each model code that launchUnitTool handles, grouped by the family row it opens.
TEST_F(LauncherTest, LaunchTableCoversEveryFamily) {
    using C = ConverterChannel;
    const TableCase cases[] = {
        {'%', C::None, EnvRow::QmyNc8, nullptr, false},  {'-', C::None, EnvRow::RzNc8, nullptr, false},
        {'$', C::None, EnvRow::Loglynx, nullptr, false}, {',', C::None, EnvRow::Logmini, nullptr, false},
        {'.', C::None, EnvRow::Sq, nullptr, false},      {'&', C::None, EnvRow::Hv, nullptr, false},
        {'[', C::None, EnvRow::Hv5, nullptr, false},     {'\\', C::None, EnvRow::Hv5, nullptr, false},
        {'@', C::Com1, EnvRow::ChgCom1, nullptr, false}, {'@', C::Com2, EnvRow::ChgCom2, nullptr, false},
        {'@', C::None, std::nullopt, nullptr, false},    {'\'', C::None, EnvRow::Kz300, nullptr, false},
        {'+', C::None, EnvRow::Kz300, nullptr, false},   {'V', C::None, EnvRow::Kz300, nullptr, false},
        {'W', C::None, EnvRow::Kz300, nullptr, false},   {'0', C::None, EnvRow::MrTw, nullptr, false},
        {'5', C::None, EnvRow::MrTw, nullptr, false},    {':', C::None, EnvRow::MrTw, nullptr, false},
        {'T', C::None, EnvRow::JdK4, nullptr, false},    {'Q', C::None, EnvRow::Qm9, nullptr, false},
        {'R', C::None, EnvRow::Qm9, nullptr, false},     {'S', C::None, EnvRow::Qm9, nullptr, false},
        {'U', C::None, EnvRow::Ampo, nullptr, false},    {'X', C::None, std::nullopt, kPx5nPage, false},
        {'Y', C::None, std::nullopt, kPx5nPage, false},  {'(', C::None, std::nullopt, nullptr, true},
        {')', C::None, std::nullopt, nullptr, true},     {'*', C::None, std::nullopt, nullptr, true},
        {'Z', C::None, std::nullopt, nullptr, true},     {'/', C::None, std::nullopt, nullptr, true},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(std::string("model code ") + static_cast<char>(c.code));
        fake.platform.opened.clear();
        fake.messages.shown.clear();
        // Removed before each case so fs::exists at the end reflects this case's launch alone.
        fs::remove(tmp / "bin" / "Orvex.ini");
        select(c.code);
        // Set after select() so each case starts from its own channel; only the '@' cases depend
        // on it.
        state().converterChannel = c.channel;
        launcher().launchUnitTool(selection.selectedUnit());

        std::optional<std::string> expected;
        if (c.row)
            expected = rowPath(*c.row);
        else if (c.url)
            expected = c.url;
        // A successful open records the path both as lastLaunched and at the front of recentTools,
        // and shows no message.
        if (expected) {
            EXPECT_EQ(fake.platform.opened, std::vector<std::string>{*expected});
            EXPECT_TRUE(fake.messages.shown.empty());
            EXPECT_EQ(state().lastLaunched, *expected);
            EXPECT_EQ(state().recentTools[0], *expected);
        } else {
            EXPECT_TRUE(fake.platform.opened.empty());
            EXPECT_EQ(fake.messages.numbers(), std::vector<int>{61237});
        }
        // The INI is written only for '(' ')' '*' 'Z' '/', and those cases also end in 61237 with
        // nothing opened.
        EXPECT_EQ(fs::exists(tmp / "bin" / "Orvex.ini"), c.launchIni);
    }
}

// '(' is character 40, so Model=40. The existing LF file keeps its [Other] section and gets
// [Application] after a blank line, in LF. launchUnitTool returns false because nothing was
// opened.
TEST_F(LauncherTest, Kz330GetsTheLaunchIniAndThen61237) {
    writeAll(tmp / "bin" / "Orvex.ini", "[Other]\nKeep=1\n");
    select('(');
    EXPECT_FALSE(launcher().launchUnitTool(selection.selectedUnit()));
    EXPECT_EQ(readAll(tmp / "bin" / "Orvex.ini"),
              "[Other]\nKeep=1\n\n[Application]\nModel=40\nIP=192.168.1.5\nMode=3\n");
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{61237});
    EXPECT_TRUE(fake.platform.opened.empty());
}

TEST_F(LauncherTest, DataLoggerDefaultOpensTheUnitsPageWithoutEnteringRecentTools) {
    for (EnvRow row : {EnvRow::Loglynx, EnvRow::Logmini, EnvRow::Sq})
        run.env[row].launchPath = "http://default";
    state().recentTools = {"a", "b", "c", "d", "e"};
    fake.platform.openSucceeds = false; // the shell's answer is not looked at
    for (std::uint8_t code : {'$', ',', '.'}) {
        fake.platform.opened.clear();
        select(code);
        EXPECT_TRUE(launcher().launchUnitTool(selection.selectedUnit()));
        EXPECT_EQ(fake.platform.opened, std::vector<std::string>{"http://192.168.1.5/setup/"});
        EXPECT_EQ(state().lastLaunched, "http://192.168.1.5/setup/");
    }
    EXPECT_EQ(state().recentTools, (std::array<std::string, 5>{"a", "b", "c", "d", "e"}));
    EXPECT_TRUE(fake.messages.shown.empty());

    // Any other family opens the keyword as it stands.
    run.env[EnvRow::JdK4].launchPath = "http://default";
    fake.platform.openSucceeds = true;
    select('T');
    launcher().launchUnitTool(selection.selectedUnit());
    EXPECT_EQ(fake.platform.opened.back(), "http://default");
}

// An entry already in the list moves to the front and the rest keep their order: {a,b,c,d,e}
// becomes {c,a,b,d,e}. A new entry goes to the front and pushes the last one out: {c,a,b,d,e}
// becomes {f,c,a,b,d}.
TEST_F(LauncherTest, LaunchedPathMovesToTheFrontOfRecentTools) {
    state().recentTools = {"a", "b", "c", "d", "e"};
    run.env[EnvRow::JdK4].launchPath = "c";
    select('T');
    launcher().launchUnitTool(selection.selectedUnit());
    EXPECT_EQ(state().recentTools, (std::array<std::string, 5>{"c", "a", "b", "d", "e"}));

    run.env[EnvRow::JdK4].launchPath = "f";
    launcher().launchUnitTool(selection.selectedUnit());
    EXPECT_EQ(state().recentTools, (std::array<std::string, 5>{"f", "c", "a", "b", "d"}));
}

// When the shell fails, a path with a drive letter (even a bare "D:") gives 10125 and a URL or
// bare name gives 10107; an absolute path without a drive letter differs by platform. The text is
// the message text, a blank line, then the path.
TEST_F(LauncherTest, ShellFailureNamesAFileOrABrowser) {
#ifdef _WIN32
    constexpr int kAbsolutePathMessage = 10107;
#else
    constexpr int kAbsolutePathMessage = 10125; // an absolute path is a file where there are no drive letters
#endif
    struct Case {
        const char* path;
        int message;
    } cases[] = {{"C:\\Veltrix\\tool.exe", 10125},
                 {"D:", 10125},
                 {"http://192.168.1.5/", 10107},
                 {"/opt/veltrix/tool", kAbsolutePathMessage},
                 {"tool.exe", 10107}};
    // missing is left empty, so every failure here comes from the shell's answer rather than a
    // file check.
    fake.platform.openSucceeds = false;
    state().recentTools = {"a", "b", "c", "d", "e"};
    select('T');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        fake.messages.shown.clear();
        run.env[EnvRow::JdK4].launchPath = c.path;
        EXPECT_FALSE(launcher().launchUnitTool(selection.selectedUnit()));
        EXPECT_EQ(fake.messages.numbers(), std::vector<int>{c.message});
        ASSERT_FALSE(fake.messages.shown.empty());
        EXPECT_EQ(fake.messages.shown[0].text, fake.services.texts.text(c.message) + "\n\n" + c.path)
            << "the message names what could not be opened";
        // lastLaunched is set even on failure, while recentTools stays unchanged across all cases.
        EXPECT_EQ(state().lastLaunched, c.path);
    }
    EXPECT_EQ(state().recentTools, (std::array<std::string, 5>{"a", "b", "c", "d", "e"}));
}

// Without a selected unit nothing opens and no message is shown, not even 61237.
TEST_F(LauncherTest, NoSelectedUnitLaunchesNothingSilently) {
    launcher().launchUnitTool(selection.selectedUnit());
    EXPECT_TRUE(fake.platform.opened.empty());
    EXPECT_TRUE(fake.messages.shown.empty());
}

// Only the two exact driver-tool paths ask 61207; the match is case-sensitive, so differently
// cased spellings open without a question. Answer No still opens the entry.
TEST_F(LauncherTest, RecentToolAsksOnlyForTheDriverToolsCaseSensitively) {
    struct Case {
        const char* entry;
        bool asks;
    } cases[] = {{"C:\\LADRA Basic\\Ladra_Basic.exe", true},
                 {"C:\\HVSTUDIO\\HVSTUDIO.EXE", true},
                 {"C:\\LADRA Basic\\ladra_basic.exe", false},
                 {"C:\\HVSTUDIO\\HvStudio.exe", false},
                 {"C:\\LADRA Expert\\ladraexpert.exe", false}};
    select('%');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        fake.messages.shown.clear();
        fake.platform.opened.clear();
        fake.messages.answers = {MsgAnswer::No};
        state().recentTools = {"a", "b", c.entry, "d", "e"};
        // The index is 1-based: 3 picks recentTools[2], the case's entry, which then moves to the
        // front.
        launcher().launchRecent(3, selection.selectedUnit());
        EXPECT_EQ(fake.messages.numbers(), c.asks ? std::vector<int>{61207} : std::vector<int>{});
        EXPECT_EQ(fake.platform.opened, std::vector<std::string>{c.entry});
        EXPECT_EQ(state().lastLaunched, c.entry);
        EXPECT_EQ(state().recentTools, (std::array<std::string, 5>{c.entry, "a", "b", "d", "e"}));
        fake.messages.answers.clear();
    }
}

// Launching a recent driver tool follows the double-click rules: Yes writes DAT and INI and opens,
// No writes only the DAT and opens, Cancel does neither.
TEST_F(LauncherTest, RecentToolAnswersDecideTheHandoff) {
    const std::string tool = "C:\\LADRA Basic\\Ladra_Basic.exe";
    run.env[EnvRow::QmyNc8].launchPath = tool;
    struct Case {
        MsgAnswer answer;
        bool dat, ini, opened;
    } cases[] = {{MsgAnswer::Yes, true, true, true},
                 {MsgAnswer::No, true, false, true},
                 {MsgAnswer::Cancel, false, false, false}};
    select('%');
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        removeHandoffFiles();
        fake.platform.opened.clear();
        fake.messages.answers = {c.answer};
        state().recentTools = {"a", tool, "", "", ""};
        // Index 2 picks recentTools[1]; the entry moves to the front even on Cancel.
        launcher().launchRecent(2, selection.selectedUnit());
        EXPECT_EQ(datWritten(), c.dat);
        EXPECT_EQ(iniWritten(), c.ini);
        EXPECT_EQ(fake.platform.opened.size(), c.opened ? 1u : 0u);
        // Moved to the front whatever the answer.
        EXPECT_EQ(state().recentTools, (std::array<std::string, 5>{tool, "a", "", "", ""}));
    }
}

// An empty slot launches nothing: the list keeps its order and lastLaunched stays empty.
TEST_F(LauncherTest, EmptyRecentEntryDoesNothing) {
    state().recentTools = {"a", "", "", "", ""};
    select('%');
    launcher().launchRecent(2, selection.selectedUnit());
    EXPECT_TRUE(fake.platform.opened.empty());
    EXPECT_EQ(state().recentTools, (std::array<std::string, 5>{"a", "", "", "", ""}));
    EXPECT_TRUE(state().lastLaunched.empty());
}

// state() reads recentTools from the "OpenApp" section, keys "OpenApp1" to "OpenApp5"; absent keys
// read as "". A launch changes only the list held in memory until storeRecentTools writes all five
// keys.
TEST_F(LauncherTest, RecentToolsComeFromAndGoBackToTheStore) {
    fake.settings.writeString("OpenApp", "OpenApp1", "x");
    fake.settings.writeString("OpenApp", "OpenApp3", "y");
    EXPECT_EQ(state().recentTools, (std::array<std::string, 5>{"x", "", "y", "", ""}));
    select('T');
    launcher().launchUnitTool(selection.selectedUnit());
    // Nothing reaches the store until the context menu stores the list.
    EXPECT_EQ(fake.settings.getString("OpenApp", "OpenApp1"), "x");
    state().storeRecentTools(fake.settings); // what the list does when its context menu opens
    const std::array<std::string, 5> expected{rowPath(EnvRow::JdK4), "x", "", "y", ""};
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(fake.settings.getString("OpenApp", "OpenApp" + std::to_string(n)),
                  expected[static_cast<std::size_t>(n - 1)]);
}

// The manual file depends on the Language setting: 0 opens OXUMJ.pdf and 1 opens ZEZID.udu, both
// in tmp. A failed open gives 10125 with the manual's path after a blank line.
TEST_F(LauncherTest, ManualFollowsTheLanguage) {
    fake.settings.writeInt("Enviroment", "Language", 0);
    launcher().openManual();
    fake.settings.writeInt("Enviroment", "Language", 1);
    launcher().openManual();
    EXPECT_EQ(fake.platform.opened,
              (std::vector<std::string>{(tmp / "OXUMJ.pdf").string(), (tmp / "ZEZID.udu").string()}));
    EXPECT_TRUE(fake.messages.shown.empty());

    fake.platform.openSucceeds = false;
    launcher().openManual();
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{10125});
    EXPECT_TRUE(fake.messages.shown[0].text.ends_with("\n\n" + (tmp / "ZEZID.udu").string())) << "names the manual";
}

// A tool that is not there (a file path with nothing at it) is named in one message 10125 before
// anything else happens: no question, no hand-off file, no shell.
TEST_F(LauncherTest, AMissingToolEndsInOneMessageNamingIt) {
    const std::string tool = "C:\\LADRA Basic\\Ladra_Basic.exe";
    // The fake reports these paths as absent. A drive-letter path and an absolute path are checked
    // before anything else, so each launch route below stops at 10125.
    fake.platform.missing = {tool, "/opt/veltrix/tool"};
    struct Case {
        const char* what;
        std::string path;
        std::function<void(Launcher&, const UnitRecord*)> launch;
    };
    const Case cases[] = {
        {"launch command", tool, [](Launcher& l, const UnitRecord* u) { l.launchUnitTool(u); }},
        {"absolute path", "/opt/veltrix/tool", [](Launcher& l, const UnitRecord* u) { l.launchUnitTool(u); }},
        {"double-click that would ask", tool, [](Launcher& l, const UnitRecord* u) { l.launchFromList(u); }},
        {"recent driver tool that would ask", tool, [](Launcher& l, const UnitRecord* u) { l.launchRecent(1, u); }},
    };
    select('%');
    // With changeSettings 1 the double-click and recent-tool routes would ask 61207; the expected
    // messages prove the question never comes.
    run.env[EnvRow::QmyNc8].changeSettings = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        removeHandoffFiles();
        fake.messages.shown.clear();
        fake.messages.answers = {MsgAnswer::Yes};
        run.env[EnvRow::QmyNc8].launchPath = c.path;
        // The path sits in slot 1, so launchRecent(1, …) picks it.
        state().recentTools = {c.path, "", "", "", ""};
        c.launch(launcher(), selection.selectedUnit());
        EXPECT_EQ(fake.messages.numbers(), std::vector<int>{10125});
        ASSERT_FALSE(fake.messages.shown.empty());
        EXPECT_TRUE(fake.messages.shown[0].text.ends_with("\n\n" + c.path)) << fake.messages.shown[0].text;
        EXPECT_FALSE(datWritten());
        EXPECT_FALSE(iniWritten());
        EXPECT_TRUE(fake.platform.opened.empty());
        fake.messages.answers.clear();
    }
    // A URL or a bare name is the shell's to judge.
    fake.messages.shown.clear();
    // These are listed as missing too, yet both launch: a URL or bare name is never checked for
    // existence, only passed to the shell.
    fake.platform.missing = {"http://192.168.1.5/", "tool.exe"};
    for (const char* path : {"http://192.168.1.5/", "tool.exe"}) {
        run.env[EnvRow::QmyNc8].launchPath = path;
        run.env[EnvRow::QmyNc8].changeSettings = 0;
        EXPECT_TRUE(launcher().launchUnitTool(selection.selectedUnit())) << path;
    }
    EXPECT_TRUE(fake.messages.shown.empty());
}

} // namespace
} // namespace orvex::test
