// The complete table of persisted settings, against the memory store and the user's store over
// its INI file.
#include "services/UserSettingsStore.h"
#include "EnvGuard.h"
#include "TempDir.h"
#include "core/settings/MemorySettingsStore.h"
#include "core/settings/SettingsKeys.h"
#include "core/settings/ToolPaths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <thread>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orvex {
namespace {

namespace fs = std::filesystem;

// The table as the system describes it: section, value name, integer or text, default.
struct Expected {
    std::string section;
    std::string name;
    // Picks which default the checks compare: intDefault for integers, textDefault for text. The
    // other field is ignored.
    bool isInt;
    int intDefault;
    std::string textDefault;
};

// Builds the expected rows in three parts: 24 fixed rows, then the numbered column and OpenApp
// rows, then the per-family rows. That makes 24 + 18 + 5 + 67 = 114 rows in all.
std::vector<Expected> describedTable() {
    // Section name of most rows. Keys are compared character by character against allSettings, so
    // it must match that spelling exactly.
    const char* E = "Enviroment";
    std::vector<Expected> t = {
        {"Settings", "Current Folder", false, 0, ""},
        {"WindowPlacement", "FrameWnd Length", true, 44, ""},
        {"WindowPlacement", "FrameWnd Flags", true, 2, ""},
        {"WindowPlacement", "FrameWnd showCmd", true, 1, ""},
        {"WindowPlacement", "FrameWnd MinPos X", true, 0, ""},
        {"WindowPlacement", "FrameWnd MinPos Y", true, 0, ""},
        {"WindowPlacement", "FrameWnd MaxPos X", true, 0, ""},
        {"WindowPlacement", "FrameWnd MaxPos Y", true, 0, ""},
        {"WindowPlacement", "FrameWnd Normal left", true, -1, ""},
        {"WindowPlacement", "FrameWnd Normal top", true, -1, ""},
        {"WindowPlacement", "FrameWnd Normal right", true, -1, ""},
        {"WindowPlacement", "FrameWnd Normal bottom", true, -1, ""},
        {"Lang", "Version", true, 0, ""},
        {E, "Language", true, 0, ""},
        {E, "LangCheck", true, 0, ""},
        {E, "ipaddress", true, -1, ""},
        {E, "use_checkflg", true, 0, ""},
        {E, "SoftCtrl", true, 0, ""},
        {E, "DireyCnt", true, 0, ""},
        {E, "FastSearch", true, 0, ""}, // Orvex's own: the fast search, off unless opted into
        {"SetOwnIP", "OwnIPCheck", true, 1, ""},
        {"SetOwnIP", "OwnIPCur", true, 0, ""},
        {"SetOwnIP", "OwnIP", false, 0, ""},
        {"ANnzu", "flag", true, 0, ""},
    };
    // The two-digit suffixes give names like "Column Width 01". The nine passes add 18 rows, with
    // every width defaulting to 120 and every item to 1.
    for (const char* n : {"01", "02", "03", "04", "05", "06", "07", "08", "09"}) {
        t.push_back({"Settings", std::string("Column Width ") + n, true, 120, ""});
        t.push_back({"Settings", std::string("Column Item ") + n, true, 1, ""});
    }
    for (const char* n : {"OpenApp1", "OpenApp2", "OpenApp3", "OpenApp4", "OpenApp5"})
        t.push_back({"OpenApp", n, false, 0, ""});
    // The family rows: switch (default), tool path (default), launch path, option (default).
    struct Row {
        // A null switch name skips that family's switch row. Only the CHG COM2 row has one, so the
        // 17 rows expand to 16 × 4 + 3 = 67 entries.
        const char* filter;
        int filterDefault;
        const char* tool;
        std::string toolDefault;
        const char* place;
        const char* option;
        int optionDefault;
    };
    // Tool defaults come from defaultToolPath, so the expectation follows whatever that function
    // returns on the platform under test.
    const Row rows[] = {
        {"Filter QMY", 1, "QmEdit", defaultToolPath(Tool::LadraBasic), "QmPlace", "Qm Option", 1},
        {"Filter RZ", 1, "RzEdit", defaultToolPath(Tool::LadraBasic), "RzPlace", "Rz Option", 1},
        {"Filter QM9", 1, "QM9 Edit", "", "QM9 Place", "QM9 Option", 0},
        {"Filter Loglynx", 1, "WebEdit", "http://default", "WebPlace", "Web Option", 0},
        {"Filter HV16", 1, "HvEdit", defaultToolPath(Tool::HvStudio), "HvPlace", "Hv Option", 1},
        {"Filter HV5", 1, "HV5Edit", defaultToolPath(Tool::HvStudio), "HV5Place", "HV5 Option", 1},
        {"Filter CHG", 1, "CHG COM1Edit", "", "CHG COM1Place", "CHG COM1 Option", 0},
        {nullptr, 0, "CHG COM2Edit", "", "CHG COM2Place", "CHG COM2 Option", 0},
        {"Filter KZ300", 1, "KzEdit", "", "KzPlace", "Kz Option", 0},
        {"Filter KZ100", 1, "Kz100Edit", "", "Kz100Place", "KZ100 Option", 0},
        {"Filter Logmini", 1, "LgmEdit", defaultToolPath(Tool::Logsetter), "LgmPlace", "Lgm Option", 1},
        {"Filter SQ2", 1, "SQ2Edit", defaultToolPath(Tool::Ctlsetter), "SQ2Place", "SQ2 Option", 1},
        {"Filter MR Series", 1, "MrSeriesEdit", "", "MrSeriesPlace", "MR Series Option", 0},
        {"Filter JD-K4", 1, "JD-K4Edit", "", "JD-K4Place", "JD-K4 Option", 0},
        {"Filter PX5N", 1, "PX5N Edit", "", "PX5N Place", "PX5N Option", 1},
        {"Filter Other", 0, "OtherEdit", "", "OtherPlace", "Other Option", 0},
        {"Filter AMPO", 1, "AMPOEdit", "", "AMPOPlace", "AMPO Option", 1},
    };
    // Each row expands into its switch (if any), tool path, launch path and option. The launch
    // path always defaults to empty text.
    for (const Row& r : rows) {
        if (r.filter)
            t.push_back({E, r.filter, true, r.filterDefault, ""});
        t.push_back({E, r.tool, false, 0, r.toolDefault});
        t.push_back({E, r.place, false, 0, ""});
        t.push_back({E, r.option, true, r.optionDefault, ""});
    }
    return t;
}

// Keys the table by section and value name. A failed emplace means the described table lists a key
// twice, which would otherwise drop the second row unnoticed.
std::map<std::pair<std::string, std::string>, Expected> expectedByKey() {
    std::map<std::pair<std::string, std::string>, Expected> m;
    for (const Expected& e : describedTable())
        EXPECT_TRUE(m.emplace(std::make_pair(e.section, e.name), e).second) << e.name;
    return m;
}

// Compares in both directions: every described key must exist with the same type and default, and
// every key the code lists must be described. Adding or removing a setting therefore needs a
// matching change in describedTable.
TEST(SettingsTable, MatchesTheDescribedNamesTypesAndDefaults) {
    auto expected = expectedByKey();
    std::map<std::pair<std::string, std::string>, SettingInfo> actual;
    for (const SettingInfo& s : allSettings())
        EXPECT_TRUE(actual.emplace(std::make_pair(s.section, s.name), s).second)
            << "twice: " << s.section << "/" << s.name;
    for (const auto& [key, e] : expected) {
        auto it = actual.find(key);
        // ASSERT ends the whole test at the first missing key, because the iterator is
        // dereferenced right after.
        ASSERT_NE(it, actual.end()) << "missing: " << key.first << "/" << key.second;
        EXPECT_EQ(it->second.isInt, e.isInt) << key.second;
        if (e.isInt)
            EXPECT_EQ(it->second.intDefault, e.intDefault) << key.second;
        else
            EXPECT_EQ(it->second.textDefault, e.textDefault) << key.second;
    }
    for (const auto& [key, s] : actual)
        EXPECT_TRUE(expected.count(key)) << "not in the table: " << key.first << "/" << key.second;
}

// Both stores behave alike over the whole table.
struct StoreCase {
    const char* label;
    // Receives the fixture's temporary folder so a file-backed store can place its file there. The
    // memory store ignores it.
    std::function<std::unique_ptr<SettingsStore>(const fs::path& dir)> make;
};

class StoreOverTable : public ::testing::TestWithParam<StoreCase> {
protected:
    // m_tmp is a member, so it already exists when SetUp runs. Each test therefore starts with a
    // fresh, empty store.
    void SetUp() override { m_store = GetParam().make(m_tmp.path()); }
    test::TempDir m_tmp;
    std::unique_ptr<SettingsStore> m_store;
};

// Makes three passes over one copy of the table: defaults on an empty store, a distinct value
// written per setting, then read-back. Distinct values make a write that lands on the wrong key
// show up.
TEST_P(StoreOverTable, AbsentValuesReadTheirDefaultsAndWrittenValuesReadBack) {
    std::vector<SettingInfo> all = allSettings();
    for (const SettingInfo& s : all) {
        if (s.isInt)
            EXPECT_EQ(m_store->getInt(s.section, s.name, s.intDefault), s.intDefault) << s.name;
        else
            EXPECT_EQ(m_store->getString(s.section, s.name, s.textDefault), s.textDefault) << s.name;
    }
    // The counter gives the n-th setting 1000 + n, e.g. 1005 for the fifth if it is an integer.
    // Text values carry backslashes, non-ASCII text, a comma and '=' to exercise the INI form.
    int n = 0;
    for (const SettingInfo& s : all) {
        ++n;
        if (s.isInt)
            m_store->writeInt(s.section, s.name, 1000 + n);
        else
            m_store->writeString(s.section, s.name, "C:\\Tools\\ツール " + std::to_string(n) + ", a=b");
    }
    // Restarted so this pass recomputes the same value for each setting, relying on the vector
    // keeping its order.
    n = 0;
    for (const SettingInfo& s : all) {
        ++n;
        if (s.isInt)
            EXPECT_EQ(m_store->getInt(s.section, s.name, s.intDefault), 1000 + n) << s.name;
        else
            EXPECT_EQ(m_store->getString(s.section, s.name, s.textDefault),
                      "C:\\Tools\\ツール " + std::to_string(n) + ", a=b")
                << s.name;
    }
}

// Text written under an integer setting is read back through getInt. Decimal text up to 4294967295
// maps to signed 32 bits, so 4294967295 reads as -1 and 2147483648 as INT32_MIN. Values past 32
// bits or below INT32_MIN give the default 77, as do empty, hex or trailing-junk text; surrounding
// spaces are accepted.
TEST_P(StoreOverTable, IntegersHaveSigned32BitSemantics) {
    struct Case {
        const char* stored;
        int expected;
    };
    const Case cases[] = {
        {"4294967295", -1},
        {"-1", -1},
        {"2147483648", INT32_MIN},
        {"2147483647", INT32_MAX},
        {"4294967296", 77},
        {"abc", 77},
        {"", 77},
        {"12abc", 77},
        {"0x10", 77},
        {" 42 ", 42},
        {"-2147483649", 77},
    };
    for (const Case& c : cases) {
        m_store->writeString("Enviroment", "ipaddress", c.stored);
        EXPECT_EQ(m_store->getInt("Enviroment", "ipaddress", 77), c.expected) << "'" << c.stored << "'";
    }
    // After the text cases, a real integer write of -1 must read back too. The default 0 differs,
    // so a miss would show.
    m_store->writeInt("Enviroment", "ipaddress", -1);
    EXPECT_EQ(m_store->getInt("Enviroment", "ipaddress", 0), -1);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, StoreOverTable,
    ::testing::Values(StoreCase{"memory", [](const fs::path&) { return std::make_unique<MemorySettingsStore>(); }},
                      StoreCase{"ini",
                                [](const fs::path& dir) {
                                    // The file does not exist yet when the store is made, so the
                                    // first checks read their defaults from an absent file.
                                    return std::make_unique<UserSettingsStore>((dir / "Orvex.ini").string());
                                }}),
    [](const auto& info) { return std::string(info.param.label); });

// A store file with nonsense in it, or one that cannot be read, gives the defaults.
TEST(UserSettingsStoreFile, BadFilesGiveDefaults) {
    // Each case makes its own path in one temporary folder, builds a fresh store over it and
    // checks that every setting reads its default.
    test::TempDir tmp;
    const fs::path& dir = tmp.path();
    struct Case {
        const char* label;
        std::string bytes;
        bool directory;
    };
    std::string garbage;
    // 7919 is odd, so every run of 256 consecutive i yields each byte value once. The 4096 bytes
    // thus hold every value exactly 16 times, the same on each run.
    for (int i = 0; i < 4096; ++i)
        garbage += static_cast<char>((i * 7919 + 13) & 0xFF);
    const Case cases[] = {
        {"binary", garbage, false},
        {"broken", "[Enviroment\nLanguage==\n[Lang]]\nVersion\n\xFF\xFE[\n=\n", false},
        {"folder", "", true},
    };
    for (const Case& c : cases) {
        fs::path file = dir / (std::string(c.label) + ".ini");
        // A folder sits at the file's own path, so the store meets something it cannot read as a
        // file.
        if (c.directory) {
            fs::create_directories(file);
        } else {
            // The temporary stream is destroyed at the end of the statement, so the bytes are
            // flushed and the file closed before the store opens it.
            std::ofstream(file, std::ios::binary) << c.bytes;
        }
        UserSettingsStore store(file.string());
        for (const SettingInfo& s : allSettings()) {
            if (s.isInt)
                EXPECT_EQ(store.getInt(s.section, s.name, s.intDefault), s.intDefault) << c.label << " " << s.name;
            else
                EXPECT_EQ(store.getString(s.section, s.name, s.textDefault), s.textDefault) << c.label << " " << s.name;
        }
        store.writeInt("Lang", "Version", 320); // never fails towards the caller
    }
}

TEST(UserSettingsStoreFile, ReadsAValueWrittenByHandWithAllBitsSet) {
    test::TempDir tmp;
    fs::path file = tmp / "handwritten.ini";
    // Uses CRLF line ends, and the unsigned form of all bits set must read as -1.
    std::ofstream(file, std::ios::binary) << "[Enviroment]\r\nipaddress=4294967295\r\nLanguage=1\r\n";
    UserSettingsStore store(file.string());
    EXPECT_EQ(store.getInt("Enviroment", "ipaddress", 0), -1);
    EXPECT_EQ(store.getInt("Enviroment", "Language", 0), 1);
}

#ifndef _WIN32
// Opens the FIFO for writing whenever a reader waits on it, so that a store that opened it is
// released (and caught) instead of hanging the test.
class FifoWatch {
public:
    // The thread polls every millisecond. On POSIX a non-blocking write-only open of a FIFO fails
    // while no reader has it open, so success means a reader is there. Opening and closing then
    // lets that reader's blocking open return and meet end of file.
    explicit FifoWatch(const fs::path& fifo)
        : m_thread([this, fifo] {
              while (!m_done) {
                  const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
                  if (fd >= 0) {
                      m_openedByAReader = true;
                      ::close(fd);
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          }) {}
    ~FifoWatch() { stop(); }
    // The destructor calls this again; the join happens only while the thread is joinable. Returns
    // whether any open succeeded during the watch.
    bool stop() {
        m_done = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_openedByAReader;
    }

private:
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_openedByAReader{false};
    // Declared last, so both flags are initialised before the thread that reads them starts.
    std::thread m_thread;
};

// A settings path that names a FIFO would block for ever in open(); it is refused like anything
// else that is no regular file, and the run goes on with the defaults, writing nothing there.
TEST(UserSettingsStoreFile, PathsThatAreNoRegularFileAreRefused) {
    test::TempDir tmp;
    const fs::path fifo = tmp / "fifo.ini";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path link = tmp / "link.ini";
    // The link and the folder must be refused just like the FIFO itself.
    fs::create_symlink(fifo, link);
    fs::create_directories(tmp / "folder.ini");
    // (No device such as /dev/null here: were the refusal broken, a write as root would replace it.)
    for (const fs::path& path : {fifo, link, tmp / "folder.ini"}) {
        SCOPED_TRACE(path.string());
        // The watcher starts before the store is constructed, so a store that opened the FIFO is
        // released instead of blocking the loop.
        FifoWatch watch(fifo);
        UserSettingsStore store(path.string());
        // Joins the watcher before the store is used further. False means nothing opened the FIFO
        // for reading while the store was built.
        EXPECT_FALSE(watch.stop()) << "the FIFO was opened";
        // refusedFile reports the path exactly as given, so for the link it is the link's own
        // name.
        EXPECT_EQ(store.refusedFile(), path.string());
        EXPECT_EQ(store.getInt("Enviroment", "ipaddress", -1), -1);
        store.writeInt("Lang", "Version", 320); // kept for the run only
        // The write is kept in memory for the store's lifetime, so the same store reads it back.
        EXPECT_EQ(store.getInt("Lang", "Version", 0), 320);
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    // Exactly three entries remain: the FIFO, the link and the folder. None of the three stores
    // created a file beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 3);

    // A regular file, and a path where none exists yet, are used.
    EXPECT_EQ(UserSettingsStore((tmp / "new.ini").string()).refusedFile(), "");

    // The user's own file (no ORVEX_SETTINGS) is checked the same way.
    test::EnvGuard config("XDG_CONFIG_HOME", (tmp / "config").string());
    // With ORVEX_SETTINGS set empty by the guard, userIniFile must give the path under
    // XDG_CONFIG_HOME.
    test::EnvGuard named("ORVEX_SETTINGS", "");
    EXPECT_EQ(UserSettingsStore::userIniFile(), (tmp / "config" / "Veltrix" / "Orvex.ini").string());
    fs::create_directories(tmp / "config" / "Veltrix");
    // A FIFO takes the place of the user's file, so the default-constructed store meets the same
    // refusal.
    ASSERT_EQ(::mkfifo((tmp / "config" / "Veltrix" / "Orvex.ini").c_str(), 0600), 0);
    // Created before the store, for the same reason as inside the loop above.
    FifoWatch watch(tmp / "config" / "Veltrix" / "Orvex.ini");
    UserSettingsStore user;
    EXPECT_FALSE(watch.stop());
    // The refusal reports the resolved user path.
    EXPECT_EQ(user.refusedFile(), UserSettingsStore::userIniFile());
}
#endif

} // namespace
} // namespace orvex
