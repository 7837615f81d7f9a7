// The settings file: edits change only the value they write, names are written and matched as the
// file's form says, and the store over it sees the file as it is on disk.
#include "core/settings/SettingsIni.h"
#include "TempDir.h"
#include "TestFiles.h"
#include "core/settings/IniSettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace orvex {
namespace {

namespace fs = std::filesystem;

TEST(SettingsIni, EditsKeepEveryByteTheyDoNotOwn) {
    struct Case {
        const char* label;
        std::string before;
        std::string section, name;
        bool isInt;
        int number;
        std::string text;
        std::string after;
    };
    const Case cases[] = {
        {"replaced in place, blanks and comment kept",
         "; mine\r\n[Enviroment]\r\nLanguage = 0 ; note\r\nipaddress=1\r\n", "Enviroment", "Language", true, 1, "",
         "; mine\r\n[Enviroment]\r\nLanguage = 1 ; note\r\nipaddress=1\r\n"},
        {"new value after the section's last line", "[Lang]\nVersion=320\n\n[Other]\nx=1\n", "Lang", "LangCheck", true,
         2, "", "[Lang]\nVersion=320\nLangCheck=2\n\n[Other]\nx=1\n"},
        {"new value in a last section without a final line break", "[Lang]\r\nVersion=320", "Lang", "LangCheck", true,
         0, "", "[Lang]\r\nVersion=320\r\nLangCheck=0"},
        {"new section after a blank line, the file's line ending", "[Lang]\r\nVersion=320\r\n", "SetOwnIP", "OwnIP",
         false, 0, "10.0.0.1", "[Lang]\r\nVersion=320\r\n\r\n[SetOwnIP]\r\nOwnIP=10.0.0.1\r\n"},
        {"names escaped", "", "Settings", "Column Width 01", true, 120, "", "[Settings]\nColumn%20Width%2001=120\n"},
        {"names beyond Latin-1 and a slash", "", "日本", "a/b", false, 0, "x", "[%U65E5%U672C]\na\\b=x\n"},
        {"a section named General", "", "General", "x", true, 7, "", "[%General]\nx=7\n"},
        {"the last of a twice-stored value is the one replaced", "[S]\nv=1\n[S]\nv=2\n", "S", "v", true, 3, "",
         "[S]\nv=1\n[S]\nv=3\n"},
        {"a text that needs quotes and escapes", "[S]\nv=old\n", "S", "v", false, 0, "a,b;\"c\"\\\n@",
         "[S]\nv=\"a,b;\\\"c\\\"\\\\\\n@\"\n"},
        {"a leading @ doubled", "", "S", "v", false, 0, "@x", "[S]\nv=@@x\n"},
        {"a value in a continued line replaced whole", "[S]\nv=a \\\n b\nw=1\n", "S", "v", true, 5, "",
         "[S]\nv=5\nw=1\n"},
    };
    // A new file takes the system's line ending; the cases write it as "\n".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SettingsIni ini(c.before);
        if (c.isInt)
            ini.setInt(c.section, c.name, c.number);
        else
            ini.setText(c.section, c.name, c.text);
        EXPECT_EQ(ini.content(), c.before.empty() ? test::nativeLines(c.after) : c.after);
        const StoredText back = ini.value(c.section, c.name);
        EXPECT_EQ(back.kind, StoredText::Text);
        EXPECT_EQ(back.text, c.isInt ? std::to_string(c.number) : c.text);
    }
}

TEST(SettingsIni, NamesMatchExactlyOrWithoutCase) {
    const std::string content = "[enviroment]\nLANGUAGE=1\n[Enviroment]\nipaddress=5\n";
    struct Case {
        NameCase nameCase;
        const char* section;
        const char* name;
        StoredText::Kind kind;
        const char* text;
    };
    const Case cases[] = {
        {NameCase::Exact, "Enviroment", "Language", StoredText::Absent, ""},
        {NameCase::Exact, "enviroment", "LANGUAGE", StoredText::Text, "1"},
        {NameCase::Exact, "Enviroment", "ipaddress", StoredText::Text, "5"},
        {NameCase::Ignore, "Enviroment", "Language", StoredText::Text, "1"},
        {NameCase::Ignore, "ENVIROMENT", "IPADDRESS", StoredText::Text, "5"},
    };
    for (const Case& c : cases) {
        const StoredText v = SettingsIni(content, c.nameCase).value(c.section, c.name);
        EXPECT_EQ(v.kind, c.kind) << c.section << "/" << c.name;
        EXPECT_EQ(v.text, c.text) << c.section << "/" << c.name;
    }
    // Without case, a write replaces the value that is there instead of adding a second one.
    SettingsIni ini(content, NameCase::Ignore);
    ini.setInt("Enviroment", "Language", 0);
    EXPECT_EQ(ini.content(), "[enviroment]\nLANGUAGE=0\n[Enviroment]\nipaddress=5\n");
}

class IniStoreTest : public ::testing::Test {
protected:
    fs::path file() const { return m_tmp / "Veltrix" / "Orvex.ini"; }
    test::TempDir m_tmp;
};

// Two programs on one file: each sees the other's writes at once, and neither loses the other's.
TEST_F(IniStoreTest, SeesTheFileAsItIsOnDisk) {
    IniSettingsStore window(file());
    IniSettingsStore cli(file());
    EXPECT_EQ(window.getInt("Lang", "Version", 0), 0);
    window.writeInt("Lang", "Version", 320); // creates the folder and the file
    EXPECT_EQ(cli.getInt("Lang", "Version", 0), 320);
    cli.writeString("SetOwnIP", "OwnIP", "127.0.0.1");
    window.writeInt("Enviroment", "Language", 1);
    EXPECT_EQ(window.getString("SetOwnIP", "OwnIP"), "127.0.0.1");
    EXPECT_EQ(cli.getInt("Enviroment", "Language", 0), 1);
    // Changed by hand, with the same size, within the same second.
    std::string content = test::readAll(file());
    content.replace(content.find("Language=1"), 10, "Language=0");
    test::writeAll(file(), content);
    EXPECT_EQ(window.getInt("Enviroment", "Language", 7), 0);
}

// A write that cannot be saved changes nothing: the value reads as before, the file stays whole.
TEST_F(IniStoreTest, AWriteThatFailsLeavesTheStoredValue) {
    test::writeAll(m_tmp / "Veltrix", "a file where the folder should be");
    IniSettingsStore blocked(file());
    blocked.writeInt("Lang", "Version", 320);
    EXPECT_EQ(blocked.getInt("Lang", "Version", 0), 0);
    EXPECT_EQ(test::readAll(m_tmp / "Veltrix"), "a file where the folder should be");
}

} // namespace
} // namespace orvex
