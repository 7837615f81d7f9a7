// The launch hand-off file "Orvex.ini".
#include "core/launch/LaunchIni.h"
#include "TempDir.h"
#include "TestFiles.h"
#include "core/util/IniDocument.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

// The Model value is the decimal of the model code: std::to_string('Z') gives "90". A new file has
// one [Application] section with Model, IP and Mode, each ending in defaultIniLineEnding().
TEST(LaunchIni, ForModelCodeZ) {
    test::TempDir tmp;
    const std::filesystem::path& dir = tmp.path();
    const std::string nl(defaultIniLineEnding());
    std::string folder = dir.string() + "/";
    EXPECT_TRUE(writeLaunchIni(folder, std::to_string('Z'), "192.168.1.5", "0"));
    EXPECT_EQ(test::readAll(dir / "Orvex.ini"),
              "[Application]" + nl + "Model=90" + nl + "IP=192.168.1.5" + nl + "Mode=0" + nl);

    // A file that other software shares: only the three values change.
    test::writeAll(dir / "Orvex.ini", "; written by the tool\r\n[Tool]\r\nModel=abc\r\n\r\n[Application]\r\n"
                                      "IP=10.0.0.1\r\nExtra=keep\r\nModel=1\r\n");
    // On an existing file only Model, IP and Mode in [Application] change: IP and Model keep their
    // places, the missing Mode is appended at the section's end, and the comment, [Tool], Extra
    // and the CRLF endings stay.
    EXPECT_TRUE(writeLaunchIni(folder, "90", "192.168.1.5", "0"));
    EXPECT_EQ(test::readAll(dir / "Orvex.ini"), "; written by the tool\r\n[Tool]\r\nModel=abc\r\n\r\n[Application]\r\n"
                                                "IP=192.168.1.5\r\nExtra=keep\r\nModel=90\r\nMode=0\r\n");
}

} // namespace
} // namespace orvex
