#pragma once
// The launch over fakes, with every hand-off place under a temporary folder (core/launch and
// gui/launch tests).
#include "EnvGuard.h"
#include "FakeServices.h"
#include "TempDir.h"
#include "TestFiles.h"
#include "core/commands/RunState.h"
#include "core/commands/UnitSelection.h"
#include "core/launch/HandoffLocations.h"
#include "core/launch/Launcher.h"
#include "core/units/UnitRecord.h"

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace orvex::test {

namespace fs = std::filesystem;

// A unit at 192.168.1.5 with listening ports 8080 (0x1F90) and 502 (0x01F6).
inline UnitRecord unitWithCode(std::uint8_t code) {
    UnitRecord u;
    u.modelCode = code;
    u.ipAddress = 0xC0A80105u;
    u.listenPort = {0x1F, 0x90};
    u.listenPort2 = {0x01, 0xF6};
    u.operatingState = 3;
    return u;
}

// Makes `value` the user's search path as Orvex reads it: the per-user "Path" value of the
// platform. The process's PATH is set to a decoy that names another VORLANX folder, which must
// never be taken.
class SearchPathGuard {
public:
    SearchPathGuard(FakePlatform& platform, const std::string& value)
        : m_env("PATH", "/decoy/from/the/process/VORLANX:/usr/bin:/bin") {
        platform.foreign[{handoff::kUserEnvironmentKey, handoff::kUserPathName}] = value;
    }

private:
    EnvGuard m_env;
};

// The selected unit of the list, set by the test.
struct FakeSelection : UnitSelection {
    std::optional<UnitRecord> unit;
    const UnitRecord* selectedUnit() const override { return unit ? &*unit : nullptr; }
};

// A distinct launch path per environment row, so that a test sees which row was used.
inline std::string rowPath(EnvRow row) {
    return "C:\\tools\\row" + std::to_string(static_cast<int>(row)) + ".exe";
}

// The launch commands over fakes, with every hand-off place under a temporary folder.
class LaunchFixture : public ::testing::Test {
protected:
    LaunchFixture() {
        locations = handoffLocationsUnder(tmp / "handoff");
        fs::create_directories(locations.driverIni.parent_path());
        fs::create_directories(locations.driverUserFolder);
        fs::create_directories(tmp / "bin");
        fake.platform.exePath = (tmp / "bin" / "orvex").string();
        run.workingDirectory = tmp.path();
        for (int r = 0; r < kEnvRowCount; ++r)
            run.env.rows[static_cast<std::size_t>(r)].launchPath = rowPath(static_cast<EnvRow>(r));
    }

    Launcher& launcher() {
        if (!m_launcher)
            m_launcher = std::make_unique<Launcher>(fake.services, run, locations,
                                                    [] { return LocalDateTime{2024, 1, 2, 3, 4, 5}; });
        return *m_launcher;
    }
    LaunchState& state() { return launcher().state(); }
    void select(std::uint8_t code) { selection.unit = unitWithCode(code); }
    bool datWritten() const { return fs::exists(locations.driverDat); }
    bool iniWritten() const {
        return fs::exists(locations.driverIni) || fs::exists(locations.driverUserFolder / handoff::kQm9IniName);
    }
    void removeHandoffFiles() {
        fs::remove(locations.driverDat);
        fs::remove(locations.driverIni);
        fs::remove(locations.driverUserFolder / handoff::kQm9IniName);
    }

    TempDir tmp;
    FakeServices fake;
    RunState run;
    FakeSelection selection;
    HandoffLocations locations;
    // The search path names no VORLANX folder, so the QM9 block goes to the default folder.
    SearchPathGuard searchPath{fake.platform, "/usr/bin"};

private:
    std::unique_ptr<Launcher> m_launcher;
};

} // namespace orvex::test
