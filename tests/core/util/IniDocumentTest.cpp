// Setting single values in INI files keeps every byte the edit does not own.
#include "core/util/IniDocument.h"
#include "TempDir.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvex {
namespace {

namespace fs = std::filesystem;

// The fixture's files are read and written byte for byte.
std::string readFile(const fs::path& p) {
    return test::readAll(p);
}

void writeFile(const fs::path& p, const std::string& bytes) {
    test::writeAll(p, bytes);
}

// Each test gets a fresh temporary folder. m_dir refers to its path and is declared after m_tmp,
// because members are constructed in declaration order.
class IniFileTest : public ::testing::Test {
protected:
    // Files in the folder other than the given one (left-over temporary files).
    std::vector<std::string> strayFiles(const std::string& keep) const {
        // Collects every name except keep, so a temporary file left by a replacement, or any other
        // extra file, makes the list non-empty.
        std::vector<std::string> stray;
        for (const auto& e : fs::directory_iterator(m_dir))
            if (e.path().filename() != keep)
                stray.push_back(e.path().filename().string());
        return stray;
    }
    test::TempDir m_tmp;
    const fs::path& m_dir = m_tmp.path();
};

TEST_F(IniFileTest, SetsOneValueAndKeepsEverythingElse) {
    // defaultIniLineEnding is used only where the file has no line ending to copy: no file, an
    // empty file, or a lone header.
    const std::string nl(defaultIniLineEnding());
    struct Case {
        const char* label;
        std::optional<std::string> before; // nothing: no file
        std::string section, key, value;
        std::string after;
    };
    // Where the file has endings, the edit copies them. A key added to or replaced in the last
    // section keeps a missing final break, but a new section always ends with one. A new section
    // is preceded by one blank line, and an existing blank last line is reused for it. Of
    // duplicate keys, the first is the one replaced.
    const Case cases[] = {
        {"no file", std::nullopt, "Application", "Model", "90", "[Application]" + nl + "Model=90" + nl},
        {"empty file", std::string(), "Application", "Model", "90", "[Application]" + nl + "Model=90" + nl},
        {"CRLF, key replaced in place",
         "; hand-off\r\n[Application]\r\nModel=1\r\nIP=1.2.3.4\r\n\r\n[Other]\r\nModel=5\r\n", "Application", "Model",
         "90", "; hand-off\r\n[Application]\r\nModel=90\r\nIP=1.2.3.4\r\n\r\n[Other]\r\nModel=5\r\n"},
        {"CRLF, new key after the section's last line", "[Application]\r\nIP=1.2.3.4\r\n\r\n[Other]\r\nx=1\r\n",
         "Application", "Mode", "0", "[Application]\r\nIP=1.2.3.4\r\nMode=0\r\n\r\n[Other]\r\nx=1\r\n"},
        {"no newline at the end, key added", "[Application]\r\nIP=1", "Application", "Model", "90",
         "[Application]\r\nIP=1\r\nModel=90"},
        {"no newline at the end, key replaced", "[Application]\nModel=1", "Application", "Model", "90",
         "[Application]\nModel=90"},
        {"duplicate keys: the first one counts", "[A]\nk=1\nk=2\n", "A", "k", "3", "[A]\nk=3\nk=2\n"},
        {"key only in another section", "[Other]\nModel=5\n", "Application", "Model", "90",
         "[Other]\nModel=5\n\n[Application]\nModel=90\n"},
        {"new section after a file without final newline", "[Other]\nModel=5", "Application", "Model", "90",
         "[Other]\nModel=5\n\n[Application]\nModel=90\n"},
        {"new section after a blank last line", "[Other]\nModel=5\n\n", "Application", "Model", "90",
         "[Other]\nModel=5\n\n[Application]\nModel=90\n"},
        {"section header at the end of the file", "[X]\nA=1\n[Application]", "Application", "Model", "90",
         "[X]\nA=1\n[Application]\nModel=90"},
        {"the only line is a header without line ending", "[Application]", "Application", "Model", "90",
         "[Application]" + nl + "Model=90"},
        {"names match without regard to case and blanks", " [ application ] \r\n  MODEL = 1\r\n", "Application",
         "Model", "90", " [ application ] \r\n  MODEL = 90\r\n"},
        {"UTF-8 and CP932-looking bytes kept", "[Unit]\nName=ユニット\xff\n[Application]\nMode=1\n", "Application",
         "Model", "90", "[Unit]\nName=ユニット\xff\n[Application]\nMode=1\nModel=90\n"},
        {"comments and blank lines stay in place", "[Application]\nIP=1\n; note\n\n[B]\n", "Application", "Model", "90",
         "[Application]\nIP=1\n; note\nModel=90\n\n[B]\n"},
        {"a commented-out key is not the key", "[Application]\n;Model=1\n", "Application", "Model", "90",
         "[Application]\n;Model=1\nModel=90\n"},
        {"byte-order mark kept", "\xEF\xBB\xBF[Application]\r\nModel=1\r\n", "Application", "Model", "90",
         "\xEF\xBB\xBF[Application]\r\nModel=90\r\n"},
        {"a value that looks like a header is no header", "[A]\nx=[Application]\n", "Application", "Model", "90",
         "[A]\nx=[Application]\n\n[Application]\nModel=90\n"},
        {"empty value", "[Application]\nModel=1\n", "Application", "Model", "", "[Application]\nModel=\n"},
        {"keys before any section are not in it", "Model=1\n[Application]\n", "Application", "Model", "90",
         "Model=1\n[Application]\nModel=90\n"},
    };
    for (const Case& c : cases) {
        fs::path file = m_dir / "test.ini";
        // The file is removed before each case so the "no file" case really starts without one and
        // no case sees an earlier result.
        fs::remove(file);
        if (c.before)
            writeFile(file, *c.before);
        EXPECT_TRUE(writeIniValue(file, c.section, c.key, c.value)) << c.label;
        EXPECT_EQ(readFile(file), c.after) << c.label;
        // The written value must read back exactly, the empty value included, and no temporary
        // file may remain beside test.ini.
        EXPECT_EQ(readIniValue(file, c.section, c.key), c.value) << c.label;
        EXPECT_TRUE(strayFiles("test.ini").empty()) << c.label;
    }
}

// Each write here must return false and leave the bytes as they were. A line break in any part,
// '=' in a key, ']' in a section, an empty section, a blank key, or a key starting with '[' or ';'
// would read back as some other line.
TEST_F(IniFileTest, RefusesNamesAndValuesThatWouldBreakTheFile) {
    fs::path file = m_dir / "test.ini";
    const std::string before = "[Application]\r\nModel=1\r\n";
    writeFile(file, before);
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"Application", "Model", "90\r\n[Evil]"},
        {"Application", "Model", "9\n0"},
        {"Application", "Mo=del", "1"},
        {"Appli]cation", "Model", "1"},
        {"", "Model", "1"},
        {"Application", " ", "1"},
        {"Application", "[Model", "1"},
        {"Application", ";Model", "1"},
        {"App\nlication", "Model", "1"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(writeIniValue(file, c.section, c.key, c.value)) << c.section << "/" << c.key;
        EXPECT_EQ(readFile(file), before);
    }
}

// Writing through a symlink must edit the target and leave the link a link. The target keeps mode
// 0640, and the folder ends with just the two entries, so the file used for the replacement is
// gone.
TEST_F(IniFileTest, ReplacesTheFileAtomicallyAndKeepsItsPermissionsAndLinks) {
    fs::path real = m_dir / "real.ini";
    writeFile(real, "[A]\nx=1\n");
    ::chmod(real.c_str(), 0640);
    fs::path link = m_dir / "link.ini";
    fs::create_symlink(real, link);

    EXPECT_TRUE(writeIniValue(link, "A", "x", "2"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readFile(real), "[A]\nx=2\n");
    struct stat st {};
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(fs::directory_iterator(m_dir) == fs::directory_iterator(), false);
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(m_dir))
        ++files;
    EXPECT_EQ(files, 2) << "no temporary file left behind";
}

// Runs `work` as a user without privileges (in a child process when we are root, whom no
// permission stops) and returns its result.
int runUnprivileged(const std::function<int()>& work) {
    // Without root, permissions already apply, so work runs in this process.
    if (::geteuid() != 0)
        return work();
    // As root, a child drops to user and group 65534 before working, setting the group first
    // because after setuid it could no longer change it. Exit code 99 means the drop failed and 98
    // that the child did not exit normally. Both lie outside the 0 to 7 that the caller below
    // builds from its flag bits.
    const pid_t child = ::fork();
    if (child == 0) {
        const int code = ::setgid(65534) == 0 && ::setuid(65534) == 0 ? work() : 99;
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

// Other software's files are rewritten in place: the same file keeps its owner, group, mode and
// hard links. Line breaks are refused as for every INI edit.
TEST_F(IniFileTest, OtherSoftwaresFilesAreRewrittenInPlace) {
    // Giving the file the owner 4321 and group 8765 needs root.
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving the file another owner needs root";
    const fs::path file = m_dir / "driver.ini";
    writeFile(file, "[A]\nx=long old value\ny=1\n");
    ASSERT_EQ(::chown(file.c_str(), 4321, 8765), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0604), 0);
    // The hard link shares the file's inode, so its content proves the inode itself was written
    // and not swapped for a new file.
    fs::create_hard_link(file, m_dir / "alias.ini");
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);

    // With OtherSoftware, the file is rewritten in place even as it shrinks from "long old value"
    // to "2". The appended blank line and section B use the native ending, while the old lines
    // keep "\n".
    EXPECT_TRUE(writeIniValue(file, "A", "x", "2", IniFileOwner::OtherSoftware));
    EXPECT_TRUE(writeIniValue(file, "B", "z", "3", IniFileOwner::OtherSoftware));
    // The refused write comes after the two accepted ones and must leave their result untouched.
    EXPECT_FALSE(writeIniValue(file, "A", "x", "2\n[Evil]", IniFileOwner::OtherSoftware));
    const std::string expected = "[A]\nx=2\ny=1\n" + test::nativeLines("\n[B]\nz=3\n");
    EXPECT_EQ(readFile(file), expected);
    EXPECT_EQ(readFile(m_dir / "alias.ini"), expected) << "the same file, not a new one";
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    // The same inode, owner, group and mode 0604 show the file was never recreated. The only other
    // entry is alias.ini, so no temporary file was left.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, 4321u);
    EXPECT_EQ(after.st_gid, 8765u);
    EXPECT_EQ(after.st_mode & 07777, 0604u);
    EXPECT_EQ(strayFiles("driver.ini"), std::vector<std::string>{"alias.ini"});
}

// A folder the user may not write to, holding files the user may write (program folders, the
// communication manager's install folder): other software's file is updated in place, and our own
// atomic replacement falls back to writing in place; a new file cannot be made there.
TEST_F(IniFileTest, WritableFileInAReadOnlyFolder) {
    const fs::path folder = m_dir / "readonly";
    fs::create_directories(folder);
    writeFile(folder / "other.ini", "[S]\nK=0\n");
    writeFile(folder / "own.ini", "[S]\nK=0\n");
    for (const char* name : {"other.ini", "own.ini"})
        ASSERT_EQ(::chmod((folder / name).c_str(), 0666), 0);
    // With the folder at 0555 and the files at 0666, an unprivileged user can change the files'
    // contents but cannot create, rename or delete entries in the folder.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    // The lambda sets bit 1 if the other-software write fails and bit 2 if the own write fails. It
    // sets bit 4 if either new file is made, so 0 means every write went as expected.
    const int result = runUnprivileged([&] {
        int failed = 0;
        if (!writeIniValue(folder / "other.ini", "S", "K", "1", IniFileOwner::OtherSoftware))
            failed |= 1;
        if (!writeIniValue(folder / "own.ini", "S", "K", "2"))
            failed |= 2;
        if (writeIniValue(folder / "new.ini", "S", "K", "3") ||
            writeIniValue(folder / "new2.ini", "S", "K", "3", IniFileOwner::OtherSoftware))
            failed |= 4;
        return failed;
    });
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFile(folder / "other.ini"), "[S]\nK=1\n");
    EXPECT_EQ(readFile(folder / "own.ini"), "[S]\nK=2\n");
    // Two entries means the fallback wrote in place without leaving a temporary file and neither
    // new file was made.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

TEST_F(IniFileTest, FailsWithoutTouchingAnythingWhenTheFolderIsMissing) {
    // A missing parent folder is not created, and a path naming a folder is refused instead of
    // being treated as a file.
    EXPECT_FALSE(writeIniValue(m_dir / "missing" / "Orvex.ini", "Application", "Model", "90"));
    EXPECT_FALSE(fs::exists(m_dir / "missing"));
    EXPECT_FALSE(writeIniValue(m_dir, "Application", "Model", "90")) << "a folder is no file";
}

// Reading trims blanks around names and values, matches section and key names without case, and
// strips one pair of surrounding double quotes. Backslashes stay plain characters. A missing key,
// section or file gives nullopt, not an empty string.
TEST_F(IniFileTest, ReadsValuesAsTheProfileFunctionsDo) {
    fs::path file = m_dir / "read.ini";
    writeFile(file, "[HKCU\\Environment]\r\n Path = \"C:\\a;C:\\VORLANX\" \r\n[other]\r\nPath=x\r\n");
    EXPECT_EQ(readIniValue(file, "hkcu\\environment", "PATH"), "C:\\a;C:\\VORLANX");
    EXPECT_EQ(readIniValue(file, "Other", "Path"), "x");
    EXPECT_EQ(readIniValue(file, "Other", "Missing"), std::nullopt);
    EXPECT_EQ(readIniValue(file, "Missing", "Path"), std::nullopt);
    EXPECT_EQ(readIniValue(m_dir / "none.ini", "Other", "Path"), std::nullopt);

    // Two double quotes are an empty value; names match without case over the whole alphabet.
    writeFile(file, "[Zone]\nQuoted=\"\"\nSIZE=9\nxyz=1\n");
    EXPECT_EQ(readIniValue(file, "Zone", "Quoted"), "");
    EXPECT_EQ(readIniValue(file, "zONE", "size"), "9");
    EXPECT_EQ(readIniValue(file, "ZONE", "XYZ"), "1");
}

// A new file gets native line endings, while existing files keep theirs. After each write the
// folder holds exactly one file.
TEST(IniFile, SetsOneValueAndKeepsTheRest) {
    struct Case {
        const char* name;
        const char* before; // null: no file
        const char* section;
        const char* key;
        const char* after;
    } cases[] = {
        {"new file", nullptr, "S", "K", "[S]\nK=v\n"},
        {"replace, names without case", "[s]\r\nk = old\r\nL=1\r\n", "S", "K", "[s]\r\nk = v\r\nL=1\r\n"},
        {"add after the section's last value", "[S]\nA=1\n\n[T]\nK=2\n", "S", "K", "[S]\nA=1\nK=v\n\n[T]\nK=2\n"},
        {"same key in another section untouched", "[T]\nK=2\n[S]\n", "S", "K", "[T]\nK=2\n[S]\nK=v\n"},
        {"new section after a last line without break", "; c\n[T]\nX=1", "S", "K", "; c\n[T]\nX=1\n\n[S]\nK=v\n"},
        {"add to a last section without break", "[S]\nA=1", "S", "K", "[S]\nA=1\nK=v"},
        {"blank-padded header", "  [ S ]  \nK=old\n", "S", "K", "  [ S ]  \nK=v\n"},
        {"comment lines kept", "[S]\n;K=commented\nK=old\n", "S", "K", "[S]\n;K=commented\nK=v\n"},
    };
    test::TempDir tmp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = tmp / "x.ini";
        fs::remove(file);
        if (c.before)
            test::writeAll(file, c.before);
        ASSERT_TRUE(writeIniValue(file, c.section, c.key, "v"));
        EXPECT_EQ(test::readAll(file), c.before ? std::string(c.after) : test::nativeLines(c.after));
        EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 1);
    }
}

// Each refused write leaves the file's bytes unchanged, and a write under a missing folder fails
// without creating that folder.
TEST(IniFile, RefusesWhatWouldBreakTheFile) {
    test::TempDir tmp;
    fs::path file = tmp / "x.ini";
    test::writeAll(file, "[S]\nK=1\n");
    EXPECT_FALSE(writeIniValue(file, "S", "K", "2\n[Evil]"));
    EXPECT_FALSE(writeIniValue(file, "S]\n[T", "K", "2"));
    EXPECT_FALSE(writeIniValue(file, "S", "K=2\nL", "3"));
    EXPECT_FALSE(writeIniValue(file, "S", "", "3"));
    EXPECT_EQ(test::readAll(file), "[S]\nK=1\n");
    EXPECT_FALSE(writeIniValue(tmp / "missing" / "x.ini", "S", "K", "1"));
    EXPECT_FALSE(fs::exists(tmp / "missing"));
}

} // namespace
} // namespace orvex
