/*
 * Tests how HandoffFiles writes the files a tool reads before it connects to a unit. It picks and
 * merges a driver INI block from the unit code, the configured tool paths and the converter
 * channel, and it appends timestamped lines to the DAT file. It also finds the driver folder from
 * the user's "Path" value or, failing that, from the system version, and it places the manager INI
 * by probing the install folder. Each fixture builds HandoffFiles over fakes with an injected
 * clock, so stamps are fixed. When a write fails, a numbered message is shown whose text ends with
 * the path of the file.
 */
#include "core/launch/HandoffFiles.h"
#include "LaunchFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>

#include <sys/stat.h>
#include <unistd.h>

namespace orvex::test {
namespace {

// The expected lines of each family's block in file order, with "{port}" left for block() to fill
// in.
constexpr const char* kBlockE = "[NU-LAN_Control LADRA Expert]\nET_SETTING_TITLE=Default\nIPAUTO=1\n"
                                "COMP_IP=192.168.0.100\nCOMP_PORT=0\nCOMP_STATION=64\nPLC_IP=192.168.1.5\n"
                                "PLC_PORT={port}\nPLC_STATION=1\nHEADER=2\nUSE_VORLAN=0\nNULAN_TIMEOUT=15\n"
                                "CONTIME=60\nTHREAD=16\n[THROUGH_ETHERNET_Control LADRA Expert]\nTARGETPORTNO=0\n";
constexpr const char* kBlockB = "[SOFTNAME]\nLADRA Basic=15\n[NU-LAN_LADRA Basic]\nET_SETTING_TITLE=No.4\n"
                                "IPAUTO=1\nCOMP_IP=192.168.1.100\nCOMP_PORT=0\nCOMP_STATION=64\n"
                                "PLC_IP=192.168.1.5\nPLC_PORT={port}\nPLC_STATION=1\nHEADER=2\nUSE_VORLAN=0\n"
                                "NULAN_TIMEOUT=15\nCONTIME=60\nTHREAD=16\n";
constexpr const char* kBlockH = "[NU-LAN_H]\nET_SETTING_TITLE=No.4\nIPAUTO=1\nCOMP_IP=192.168.1.100\n"
                                "COMP_STATION=64\nCOMP_PORT=0\nPLC_IP=192.168.1.5\nPLC_PORT={port}\n"
                                "PLC_STATION=1\nHEADER=2\nUSE_VORLAN=0\nNULAN_TIMEOUT=15\nCONTIME=60\nTHREAD=16\n";
constexpr const char* kBlockB9 = "[SOFTNAME]\nLADRA Basic9=15\n[NU-LAN_LADRA Basic9]\nET_SETTING_TITLE=Default\n"
                                 "IPAUTO=1\nCOMP_IP=192.168.1.100\nCOMP_PORT=0\nCOMP_STATION=999\n"
                                 "PLC_IP=192.168.1.5\nPLC_PORT={port}\nPLC_STATION=1\nHEADER=2\nUSE_VORLAN=0\n"
                                 "NULAN_TIMEOUT=15\nCONTIME=60\nTHREAD=16\n";

// This replaces only the first "{port}", which is enough because each block above holds exactly
// one.
std::string block(const char* text, int port) {
    std::string s = text;
    s.replace(s.find("{port}"), 6, std::to_string(port));
    return s;
}

// The values of a new file in their order, "\n"-separated; where the INI writer puts blank lines
// and which line endings it uses is not the block's business.
std::string filledLines(const std::string& content) {
    std::string out, line;
    for (char c : content) {
        // Carriage returns are dropped so CRLF and LF files compare equal. A line that is only
        // "\n" is skipped, and a last line without a break is kept by the return, so "A\r\n\r\nB"
        // gives "A\nB".
        if (c == '\r')
            continue;
        line += c;
        if (c == '\n') {
            if (line != "\n")
                out += line;
            line.clear();
        }
    }
    return out + line;
}

class HandoffTest : public ::testing::Test {
protected:
    // The driver INI's folder is created up front because writeDriverIni refuses to write, and
    // shows 61208, when that folder is missing.
    HandoffTest() { fs::create_directories(locations.driverIni.parent_path()); }

    HandoffFiles makeFiles() {
        // The clock lambda reads now through this, so a test that changes now between two writes
        // gets a new stamp on the second line.
        return HandoffFiles(fake.platform, fake.messages, fake.services.texts, locations, [this] { return now; });
    }

    TempDir tmp;
    FakeServices fake;
    HandoffLocations locations = handoffLocationsUnder(tmp / "handoff");
    // This time appears in DAT lines as "2024/3/7 9:5:2", with no zero padding.
    LocalDateTime now{2024, 3, 7, 9, 5, 2};
    EnvironmentSettings env;
};

// The tool paths that decide the block; only the QM-Y NC8 and converter rows matter.
struct IniCase {
    const char* name;
    std::uint8_t code;
    const char* qmyPath;
    const char* rzPath;
    const char* com1Path;
    const char* com2Path;
    ConverterChannel channel;
    const char* block; // null: nothing is written
    int port;
};

TEST_F(HandoffTest, EachFamilyGetsItsBlockWithItsPort) {
    const char* expert = "C:\\Veltrix\\LADRA Expert\\ladraexpert.exe";
    const char* basic = "C:\\Veltrix\\LADRA Basic\\Ladra_Basic.exe";
    const char* hmi = "C:\\Veltrix\\HVSTUDIO\\HVSTUDIO.EXE";
    // The code picks the family. RZ ('-') takes its tool from the QM-Y row, and HV ('&', '\\')
    // always gets the H block. A converter ('@') reads ChgCom1 on Com1 and ChgCom2 otherwise,
    // which moves its port from 8080 to 502. A QM-Y tool that is not recognised falls back to
    // Basic, while an unrecognised or differently cased converter tool writes nothing, as does
    // 'T'.
    const IniCase cases[] = {
        {"QM-Y with LADRA Expert", '%', expert, "", "", "", ConverterChannel::None, kBlockE, 8080},
        {"QM-Y with another tool", '%', "C:\\tool.exe", "", "", "", ConverterChannel::None, kBlockB, 8080},
        {"RZ follows the QM-Y row, not its own", '-', basic, expert, "", "", ConverterChannel::None, kBlockB, 8080},
        {"RZ with LADRA Expert in the QM-Y row", '-', expert, "", "", "", ConverterChannel::None, kBlockE, 8080},
        {"HV display", '&', "", "", "", "", ConverterChannel::None, kBlockH, 8080},
        {"HV5 display", '\\', "", "", "", "", ConverterChannel::None, kBlockH, 8080},
        {"converter COM1 Expert", '@', "", "", expert, basic, ConverterChannel::Com1, kBlockE, 8080},
        {"converter COM1 HMI", '@', "", "", hmi, "", ConverterChannel::Com1, kBlockH, 8080},
        {"converter COM2 Basic uses port 2", '@', "", "", hmi, basic, ConverterChannel::Com2, kBlockB, 502},
        {"converter without channel uses COM2", '@', "", "", "", hmi, ConverterChannel::None, kBlockH, 502},
        {"converter tool names are case-sensitive", '@', "", "", "C:\\x\\ladra_basic.exe", "", ConverterChannel::Com1,
         nullptr, 0},
        {"converter with another tool", '@', "", "", "C:\\x\\LadraExpert.exe", "", ConverterChannel::Com1, nullptr, 0},
        {"JD-K4 gets nothing", 'T', expert, "", "", "", ConverterChannel::None, nullptr, 0},
    };
    for (const IniCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is removed so each case starts without one. The call must still return true for
        // the cases that write nothing.
        fs::remove(locations.driverIni);
        env[EnvRow::QmyNc8].launchPath = c.qmyPath;
        env[EnvRow::RzNc8].launchPath = c.rzPath;
        env[EnvRow::ChgCom1].launchPath = c.com1Path;
        env[EnvRow::ChgCom2].launchPath = c.com2Path;
        HandoffFiles files = makeFiles();
        EXPECT_TRUE(files.writeDriverIni(unitWithCode(c.code), env, c.channel));
        if (c.block)
            EXPECT_EQ(filledLines(readAll(locations.driverIni)), block(c.block, c.port));
        else
            EXPECT_FALSE(fs::exists(locations.driverIni));
    }
    // No case, not even one that writes nothing, shows a message.
    EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(HandoffTest, ExistingDriverIniKeepsEveryOtherByte) {
    // A file as the driver leaves it: CRLF lines, a comment, other sections and keys, a stale unit
    // in the block's section with one key of its own, and no line break at the end.
    const std::string before = "; driver settings\r\n[SOFTNAME]\r\nLADRA Expert=15\r\n\r\n"
                               "[NU-LAN_LADRA Basic]\r\nPLC_IP=10.0.0.9\r\nRETRY=3\r\nPLC_PORT=9999\r\n\r\n"
                               "[OTHER]\r\nX=1";
    // In the expected text, "LADRA Basic=15" joins [SOFTNAME] after its existing key. PLC_IP and
    // PLC_PORT change in place and the foreign RETRY stays between them. The block's missing keys
    // follow the section's last key, CRLF is kept, and the final "X=1" gets no line break.
    writeAll(locations.driverIni, before);
    env[EnvRow::QmyNc8].launchPath = "C:\\Ladra_Basic.exe";
    HandoffFiles files = makeFiles();
    ASSERT_TRUE(files.writeDriverIni(unitWithCode('%'), env, ConverterChannel::None));
    const std::string expected = "; driver settings\r\n[SOFTNAME]\r\nLADRA Expert=15\r\nLADRA Basic=15\r\n\r\n"
                                 "[NU-LAN_LADRA Basic]\r\nPLC_IP=192.168.1.5\r\nRETRY=3\r\nPLC_PORT=8080\r\n"
                                 "ET_SETTING_TITLE=No.4\r\nIPAUTO=1\r\nCOMP_IP=192.168.1.100\r\nCOMP_PORT=0\r\n"
                                 "COMP_STATION=64\r\nPLC_STATION=1\r\nHEADER=2\r\nUSE_VORLAN=0\r\n"
                                 "NULAN_TIMEOUT=15\r\nCONTIME=60\r\nTHREAD=16\r\n\r\n"
                                 "[OTHER]\r\nX=1";
    EXPECT_EQ(readAll(locations.driverIni), expected);
}

// Code 'Q' takes the Basic9 block and writes it to VORCOMMX.INI in the search path entry that
// names VORLANX, never to the usual driver INI.
TEST_F(HandoffTest, Qm9BlockGoesIntoTheVorlanxEntryOfTheSearchPath) {
    const fs::path driver = tmp / "Program Files" / "VORLANX";
    fs::create_directories(driver);
    const char sep = handoff::kSearchPathSeparator;
    // The entries are joined with the platform's own separator, so the same test holds on each
    // platform.
    SearchPathGuard path(fake.platform,
                         (tmp / "bin").string() + sep + driver.string() + sep + (tmp / "tools").string());
    HandoffFiles files = makeFiles();
    EXPECT_EQ(files.driverFolder(), driver);
    ASSERT_TRUE(files.writeDriverIni(unitWithCode('Q'), env, ConverterChannel::None));
    EXPECT_EQ(filledLines(readAll(driver / "VORCOMMX.INI")), block(kBlockB9, 8080));
    EXPECT_FALSE(fs::exists(locations.driverIni));
}

// "Path" has one source, the user's "Path" value of the platform (its INI stand-in off Windows):
// the process's PATH never decides where the hand-off lands.
TEST_F(HandoffTest, TheUsersPathValueIsTheOnlySourceOfTheDriverFolder) {
    const fs::path fromProcess = tmp / "process" / "VORLANX";
    const fs::path fromUser = tmp / "user" / "VORLANX";
    // The process PATH points at a different VORLANX folder as a decoy, and the expected folder is
    // the one from the user value.
    EnvGuard processPath("PATH", "/usr/bin:" + fromProcess.string() + ":/bin");
    fake.platform.foreign[{handoff::kUserEnvironmentKey, handoff::kUserPathName}] =
        "C:\\Windows;" + fromUser.string() + ";C:\\Tools";
    EXPECT_EQ(makeFiles().driverFolder(), fromUser);

    fake.platform.foreign.clear(); // no "Path" value: the default folder, never the process's PATH
    EXPECT_EQ(makeFiles().driverFolder(), locations.driverUserFolder);
}

TEST(SearchPathEntry, CutsTheEntryThatHoldsTheName) {
    struct Case {
        const char* value;
        const char* expected; // null: not found
    } cases[] = {
        {"C:\\a;D:\\Veltrix\\VORLANX;E:\\b", "D:\\Veltrix\\VORLANX"},
        {"D:\\Veltrix\\VORLANX", "D:\\Veltrix\\VORLANX"},
        {"C:\\a;D:\\VORLANX\\bin;E:\\b", "D:\\VORLANX"},            // cut after the name when more entries follow
        {"C:\\a;D:\\VORLANX\\bin", "D:\\VORLANX\\bin"},             // the last entry is taken whole
        {"C:\\a;D:\\日本語\\VORLANX;E:\\b", "D:\\日本語\\VORLANX"}, // multi-byte text before the name
        {"C:\\a;D:\\vorlanx;E:\\b", nullptr},                       // case-sensitive
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The separator and the name to look for are passed in, so this helper does not depend on
        // the platform.
        std::optional<std::string> entry = searchPathEntry(c.value, ';', "VORLANX");
        if (c.expected)
            EXPECT_EQ(entry, std::optional<std::string>(c.expected));
        else
            EXPECT_FALSE(entry);
    }
}

// The search path holds no VORLANX entry, so the folder falls back: 6.1 and later give the
// per-user folder, and 6.0 and earlier give the programs folder.
TEST_F(HandoffTest, DriverFolderFallsBackBySystemVersion) {
    SearchPathGuard path(fake.platform, "/usr/bin");
    struct Case {
        std::pair<int, int> version;
        bool userFolder;
    } cases[] = {{{5, 1}, false}, {{6, 0}, false}, {{6, 1}, true}, {{6, 2}, true}, {{10, 0}, true}};
    for (const Case& c : cases) {
        fake.platform.version = c.version;
        HandoffFiles files = makeFiles();
        EXPECT_EQ(files.driverFolder(), c.userFolder ? locations.driverUserFolder : locations.driverProgramsFolder)
            << c.version.first << "." << c.version.second;
    }
}

TEST_F(HandoffTest, MissingDriverFolderShows61208AndWritesNothing) {
    // Removing the folder makes the write fail. The message must end with a blank line and the
    // file's path, and the folder must not be created again.
    fs::remove_all(locations.driverIni.parent_path());
    HandoffFiles files = makeFiles();
    EXPECT_FALSE(files.writeDriverIni(unitWithCode('&'), env, ConverterChannel::None));
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{61208});
    EXPECT_TRUE(fake.messages.shown[0].text.ends_with("\n\n" + locations.driverIni.string())) << "names the file";
    EXPECT_FALSE(fs::exists(locations.driverIni.parent_path()));
}

// Lines are appended and earlier ones kept. listenPort is read big-endian, so {0x00, 0x50} gives
// 80, while the unit's default port shows as 8080.
TEST_F(HandoffTest, DatLinesAreAppended) {
    writeAll(locations.driverDat, "\"Old\",0,64,10.0.0.1,80,1,15,2020/1/1 0:0:0,0,60\n");
    HandoffFiles files = makeFiles();
    UnitRecord unit = unitWithCode('%');
    ASSERT_TRUE(files.writeDriverDat(unit));
    // Changing now between the writes proves that each line takes the clock's time when it is
    // written.
    now = {2024, 12, 31, 23, 59, 58};
    unit.listenPort = {0x00, 0x50};
    ASSERT_TRUE(files.writeDriverDat(unit));
    EXPECT_EQ(readAll(locations.driverDat),
              "\"Old\",0,64,10.0.0.1,80,1,15,2020/1/1 0:0:0,0,60\n"
              "\"QM Web Server Test\",0,64,192.168.1.5,8080,1,15,2024/3/7 9:5:2,0,60\n"
              "\"QM Web Server Test\",0,64,192.168.1.5,80,1,15,2024/12/31 23:59:58,0,60\n");
    EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(HandoffTest, DatFileIsCreatedWhenAbsentButNotItsFolder) {
    HandoffFiles files = makeFiles();
    // A missing DAT file is created, but a missing folder is a failure with 61209, and the folder
    // stays absent.
    EXPECT_TRUE(files.writeDriverDat(unitWithCode('%')));
    EXPECT_TRUE(fs::exists(locations.driverDat));

    fs::remove_all(locations.driverDat.parent_path());
    EXPECT_FALSE(files.writeDriverDat(unitWithCode('%')));
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{61209});
    EXPECT_TRUE(fake.messages.shown[0].text.ends_with("\n\n" + locations.driverDat.string())) << "names the file";
    EXPECT_FALSE(fs::exists(locations.driverDat.parent_path()));
}

// The driver's INI belongs to the driver: written in place, it keeps its owner, group and mode.
TEST_F(HandoffTest, DriverIniKeepsItsOwnerGroupAndMode) {
    // Handing the file to another uid/gid needs root, so other users skip this test.
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving the file another owner needs root";
    writeAll(locations.driverIni, "[Other]\nx=1\n");
    ASSERT_EQ(::chown(locations.driverIni.c_str(), 4321, 8765), 0);
    ASSERT_EQ(::chmod(locations.driverIni.c_str(), 0664), 0);
    HandoffFiles files = makeFiles();
    ASSERT_TRUE(files.writeDriverIni(unitWithCode('&'), env, ConverterChannel::None));
    struct stat st {};
    ASSERT_EQ(::stat(locations.driverIni.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 4321u);
    EXPECT_EQ(st.st_gid, 8765u);
    // The 07777 mask compares the permission bits, including setuid, setgid and sticky, and
    // ignores the file type bits.
    EXPECT_EQ(st.st_mode & 07777, 0664u);
    EXPECT_NE(readAll(locations.driverIni).find("PLC_IP=192.168.1.5"), std::string::npos);
}

// A hand-off file that is there but cannot be rewritten (here a folder in its place) is a failed
// write: the tool would otherwise connect to the old address without a word.
TEST_F(HandoffTest, ExistingFilesThatCannotBeWrittenReportTheirMessage) {
    const fs::path vorlanx = tmp / "VORLANX";
    SearchPathGuard path(fake.platform, vorlanx.string());
    // Folders stand in the place of all three file names. The 'Q' write finds its target through
    // the search path set just above.
    fs::create_directories(locations.driverIni);
    fs::create_directories(vorlanx / "VORCOMMX.INI");
    fs::create_directories(locations.driverDat);
    HandoffFiles files = makeFiles();
    EXPECT_FALSE(files.writeDriverIni(unitWithCode('&'), env, ConverterChannel::None));
    EXPECT_FALSE(files.writeDriverIni(unitWithCode('Q'), env, ConverterChannel::None));
    EXPECT_FALSE(files.writeDriverDat(unitWithCode('%')));
    // There is one message per failed call, in call order: 61208 for each INI and 61209 for the
    // DAT.
    EXPECT_EQ(fake.messages.numbers(), (std::vector<int>{61208, 61208, 61209}));
}

// The real time source (not an injected one): a line written now carries today's date, month
// counted from 1.
TEST_F(HandoffTest, DatLineOfTheRealClockCarriesTodaysDate) {
    // The date is taken both before and after the write, so a write that crosses midnight still
    // matches one of them.
    auto today = [] {
        std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        char text[32];
        std::snprintf(text, sizeof text, "%d/%d/%d ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
        return std::string(text);
    };
    const std::string before = today();
    // No clock is passed to this constructor, so the line is stamped from the real time.
    HandoffFiles files(fake.platform, fake.messages, fake.services.texts, locations);
    ASSERT_TRUE(files.writeDriverDat(unitWithCode('%')));
    const std::string after = today();
    const std::string line = readAll(locations.driverDat);
    const std::string prefix = "\"QM Web Server Test\",0,64,192.168.1.5,8080,1,15,";
    ASSERT_EQ(line.substr(0, prefix.size()), prefix);
    // Only the date and its trailing space are compared, because the time of day is not known in
    // advance.
    const std::string stamp = line.substr(prefix.size(), before.size());
    EXPECT_TRUE(stamp == before || line.substr(prefix.size(), after.size()) == after) << line;
}

// Registers an install folder under the manager key and gives the platform a Documents folder, so
// ensureManagerIni has a place to look.
class ManagerIniTest : public HandoffTest {
protected:
    ManagerIniTest() {
        fs::create_directories(install);
        fs::create_directories(tmp / "home" / "Documents");
        fake.platform.foreign[{handoff::kManagerKey, handoff::kManagerInstallName}] = install.string();
        fake.platform.documents = (tmp / "home" / "Documents").string();
    }
    fs::path install = tmp / "VorlanManager";
    // The per-user copy lies under home joined with managerUserFolder, not under Documents.
    fs::path userCopy() const { return tmp / "home" / locations.managerUserFolder / "Veltrix_Vorcomm.ini"; }
};

TEST_F(ManagerIniTest, NotInstalledDoesNothing) {
    // With no install registration, ensureManagerIni returns an empty result.
    fake.platform.foreign.clear();
    HandoffFiles files = makeFiles();
    EXPECT_FALSE(files.ensureManagerIni());
}

TEST_F(ManagerIniTest, WritableInstallFolderKeepsItsFileOrGetsAnEmptyOne) {
    HandoffFiles files = makeFiles();
    // The install folder is writable, so its INI is created empty and the dummy01 probe is removed
    // afterwards.
    EXPECT_EQ(files.ensureManagerIni(), install / "Veltrix_Vorcomm.ini");
    EXPECT_EQ(readAll(install / "Veltrix_Vorcomm.ini"), "");

    writeAll(install / "Veltrix_Vorcomm.ini", "[A]\r\nB=1\r\n");
    EXPECT_EQ(files.ensureManagerIni(), install / "Veltrix_Vorcomm.ini");
    EXPECT_EQ(readAll(install / "Veltrix_Vorcomm.ini"), "[A]\r\nB=1\r\n");
    EXPECT_FALSE(fs::exists(install / "dummy01"));
    EXPECT_FALSE(fs::exists(userCopy()));
}

// The probe cannot be created when a file of its name is there already (as in a folder that
// refuses new files): the per-user copy is used, and the other file is left alone.
TEST_F(ManagerIniTest, UnwritableInstallFolderUsesThePerUserCopy) {
    writeAll(install / "dummy01", "someone's file");
    writeAll(install / "Veltrix_Vorcomm.ini", "[A]\nB=1\n");
    HandoffFiles files = makeFiles();
    // The probe name is taken, so the install INI's content is copied to the per-user copy and
    // that path is returned.
    EXPECT_EQ(files.ensureManagerIni(), userCopy());
    EXPECT_EQ(readAll(userCopy()), "[A]\nB=1\n");
    EXPECT_EQ(readAll(install / "dummy01"), "someone's file");

    // An existing copy is the manager's own: used, never replaced.
    writeAll(userCopy(), "[Mine]\n");
    EXPECT_EQ(files.ensureManagerIni(), userCopy());
    EXPECT_EQ(readAll(userCopy()), "[Mine]\n");
}

// On version 4.10, or with no Documents path, the unwritable install folder is used anyway, and
// its INI is created there.
TEST_F(ManagerIniTest, UnwritableInstallFolderKeepsItsFileOnOldSystemsOrWithoutDocuments) {
    writeAll(install / "dummy01", "");
    fake.platform.version = {4, 10};
    EXPECT_EQ(makeFiles().ensureManagerIni(), install / "Veltrix_Vorcomm.ini");
    fake.platform.version = {10, 0};
    fake.platform.documents.clear();
    EXPECT_EQ(makeFiles().ensureManagerIni(), install / "Veltrix_Vorcomm.ini");
    EXPECT_TRUE(fs::exists(install / "Veltrix_Vorcomm.ini"));
    EXPECT_FALSE(fs::exists(userCopy()));
}

} // namespace
} // namespace orvex::test
