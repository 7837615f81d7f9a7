// The platform queries that can be checked on any machine.
#include "services/DesktopPlatform.h"
#include "EnvGuard.h"
#include "FakeServices.h"
#include "TempDir.h"
#include "core/launch/HandoffFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace orvex {
namespace {

namespace fs = std::filesystem;

TEST(DesktopPlatform, ReadsForeignValuesFromTheStandInFile) {
    test::TempDir tmp;
    fs::path file = tmp / "foreign.ini";
    std::ofstream(file, std::ios::binary) << "[HKCU\\Environment]\r\nPath=C:\\a;D:\\VORLANX;E:\\b\r\n"
                                             "[HKLM\\SOFTWARE\\Veltrix\\VorlanManager]\r\nInstallLocation=/opt/vm\r\n";
    ::setenv("ORVEX_FOREIGN_SETTINGS", file.c_str(), 1);
    DesktopPlatform platform;
    EXPECT_EQ(platform.readForeignValue("HKCU\\Environment", "Path"), "C:\\a;D:\\VORLANX;E:\\b");
    EXPECT_EQ(platform.readForeignValue("HKLM\\SOFTWARE\\Veltrix\\VorlanManager", "InstallLocation"), "/opt/vm");
    EXPECT_EQ(platform.readForeignValue("HKCU\\Environment", "Other"), std::nullopt);
    ::setenv("ORVEX_FOREIGN_SETTINGS", (file.string() + ".missing").c_str(), 1);
    EXPECT_EQ(platform.readForeignValue("HKCU\\Environment", "Path"), std::nullopt);
    ::unsetenv("ORVEX_FOREIGN_SETTINGS");
}

// The hand-off must land in the same place on every host: off Windows the Windows-version rules
// see a current Windows, not the kernel's version, and "Path" comes from the stand-in file.
TEST(DesktopPlatform, HandOffPlacesDoNotDependOnTheHost) {
#ifndef _WIN32
    DesktopPlatform platform;
    // Off Windows the reported version is fixed at (10, 0), whatever the kernel is.
    EXPECT_EQ(platform.osVersion(), (std::pair<int, int>{10, 0}));

    test::TempDir tmp;
    const fs::path file = tmp / "foreign.ini";
    std::ofstream(file, std::ios::binary)
        << "[HKCU\\Environment]\r\nPath=/opt/a;" << (tmp / "drv" / "VORLANX").string() << ";/opt/b\r\n";
    test::EnvGuard foreign("ORVEX_FOREIGN_SETTINGS", file.string());
    test::EnvGuard path("PATH", (tmp / "other" / "VORLANX").string() + ":/usr/bin");
    test::RecordingMessages messages;
    const HandoffLocations locations = handoffLocationsUnder(tmp / "handoff");
    HandoffFiles files(platform, messages, StringTable::builtinJapanese(), locations);
    EXPECT_EQ(files.driverFolder(), tmp / "drv" / "VORLANX");
    test::EnvGuard none("ORVEX_FOREIGN_SETTINGS", (tmp / "missing.ini").string());
    EXPECT_EQ(files.driverFolder(), locations.driverUserFolder);
#endif
}

TEST(DesktopPlatform, ExecutablePathIsThisProgram) {
    DesktopPlatform platform;
    fs::path exe = platform.executablePath();
    EXPECT_TRUE(exe.is_absolute());
    EXPECT_TRUE(fs::exists(exe));
    // services_test is the name of this test program, so the path must be the running
    // executable's.
    EXPECT_EQ(exe.filename(), "services_test");
}

TEST(DesktopPlatform, LoopbackAddressesComeLast) {
    DesktopPlatform platform;
    std::vector<std::uint32_t> addresses = platform.pcAddresses();
    bool seenLoopback = false;
    for (std::uint32_t a : addresses) {
        bool loopback = (a >> 24) == 127;
        EXPECT_FALSE(seenLoopback && !loopback) << "a network address after a loopback one";
        seenLoopback = seenLoopback || loopback;
    }
}

// The loopback adapter is always there: its mask comes with it, and the route to another loopback
// address leaves from an address of one of the listed adapters (connecting sends nothing).
TEST(DesktopPlatform, AdaptersCarryTheirMasksAndTheRouteNamesOne) {
    DesktopPlatform platform;
    const std::vector<PcAdapter> adapters = platform.pcAdapters();
    const auto loopback =
        std::find_if(adapters.begin(), adapters.end(), [](const PcAdapter& a) { return a.address == 0x7F000001u; });
    ASSERT_NE(loopback, adapters.end());
    EXPECT_EQ(loopback->mask, 0xFF000000u);
    for (const PcAdapter& a : adapters) {
        // Every adapter's address must also be among pcAddresses.
        const std::vector<std::uint32_t> addresses = platform.pcAddresses();
        EXPECT_NE(std::find(addresses.begin(), addresses.end(), a.address), addresses.end());
    }

    const std::optional<std::uint32_t> source = platform.sourceAddressFor(0x7F000005u);
    ASSERT_TRUE(source.has_value());
    EXPECT_EQ(*source >> 24, 127u);
    EXPECT_NE(std::find_if(adapters.begin(), adapters.end(), [&](const PcAdapter& a) { return a.address == *source; }),
              adapters.end());
}

} // namespace
} // namespace orvex
