/*
 * Tests writeIniValue, which sets one key in one section of an INI file and keeps every other line
 * as it was. It returns false, leaving the file unchanged, when a section, key or value would add
 * lines, when the key is empty, or when the file's folder is missing. Each case compares the whole
 * file text after the write.
 */
#include "core/util/IniDocument.h"
#include "LaunchTestSupport.h"

#include <gtest/gtest.h>

namespace orvex::test {
namespace {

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
    TempDir tmp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = tmp / "x.ini";
        // Each case starts from no file, so an earlier case's result cannot leak into it.
        fs::remove(file);
        if (c.before)
            writeAll(file, c.before);
        ASSERT_TRUE(writeIniValue(file, c.section, c.key, "v"));
        // A file written new uses the platform's line ends, through nativeLines; an existing file
        // keeps its own, as the CRLF case shows.
        EXPECT_EQ(readAll(file), c.before ? std::string(c.after) : nativeLines(c.after));
        // Exactly one entry must remain after each write, so no temporary or backup file is left
        // behind.
        EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), fs::directory_iterator()), 1);
    }
}

TEST(IniFile, RefusesWhatWouldBreakTheFile) {
    TempDir tmp;
    fs::path file = tmp / "x.ini";
    writeAll(file, "[S]\nK=1\n");
    EXPECT_FALSE(writeIniValue(file, "S", "K", "2\n[Evil]"));
    EXPECT_FALSE(writeIniValue(file, "S]\n[T", "K", "2"));
    EXPECT_FALSE(writeIniValue(file, "S", "K=2\nL", "3"));
    EXPECT_FALSE(writeIniValue(file, "S", "", "3"));
    EXPECT_EQ(readAll(file), "[S]\nK=1\n");
    // The missing folder makes the write fail, and it is not created.
    EXPECT_FALSE(writeIniValue(tmp / "missing" / "x.ini", "S", "K", "1"));
    EXPECT_FALSE(fs::exists(tmp / "missing"));
}

} // namespace
} // namespace orvex::test
