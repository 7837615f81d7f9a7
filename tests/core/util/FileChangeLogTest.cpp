// The change log's file: lines appended as they come; a file that cannot be written is reported
// once and stops nothing.
#include "core/util/FileChangeLog.h"

#include "TempDir.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvex {
namespace {

TEST(FileChangeLog, AppendsLinesToWhatIsThere) {
    test::TempDir dir;
    const auto file = dir / "sub" / FileChangeLog::kFileName;
    std::vector<std::string> reported;
    {
        FileChangeLog log(file, [&](const std::string& path) { reported.push_back(path); });
        log.append("one");
    }
    FileChangeLog again(file, [&](const std::string& path) { reported.push_back(path); });
    again.append("two\tthree");
    EXPECT_EQ(test::readAll(file), "one\ntwo\tthree\n");
    EXPECT_TRUE(reported.empty());
}

TEST(FileChangeLog, AFileThatCannotBeWrittenIsReportedOnce) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "taken"); // a folder where the file should be
    test::writeAll(dir / "plain", "x");               // a file where a folder should be
    for (const auto& path : {dir / "taken", dir / "plain" / "log"}) {
        std::vector<std::string> reported;
        FileChangeLog log(path, [&](const std::string& p) { reported.push_back(p); });
        log.append("a");
        log.append("b");
        EXPECT_EQ(reported, std::vector<std::string>{path.string()});
    }
}

} // namespace
} // namespace orvex
