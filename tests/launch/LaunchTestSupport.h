#pragma once
#include "FakeServices.h"
#include "core/launch/HandoffLocations.h"
#include "core/units/UnitRecord.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace orvex::test {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        m_path = fs::temp_directory_path() / ("orvex-launch-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(m_path);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return m_path; }
    fs::path operator/(const fs::path& p) const { return m_path / p; }

private:
    fs::path m_path;
};

inline std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeAll(const fs::path& p, const std::string& content) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << content;
}

// Line endings as new INI content gets them on this system.
inline std::string nativeLines(std::string text) {
#ifdef _WIN32
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
#else
    return text;
#endif
}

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

// Sets an environment variable for the life of the object (the process's PATH, for example).
class EnvGuard {
public:
    EnvGuard(const char* name, const std::string& value) : m_name(name) {
        if (const char* old = std::getenv(name))
            m_old = old;
#ifdef _WIN32
        _putenv_s(name, value.c_str());
#else
        setenv(name, value.c_str(), 1);
#endif
    }
    ~EnvGuard() {
#ifdef _WIN32
        _putenv_s(m_name, m_old ? m_old->c_str() : "");
#else
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
#endif
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

// Makes `value` the user's search path as Orvex reads it on this system: the per-user "Path"
// of the platform on Windows, the process's PATH elsewhere.
class SearchPathGuard {
public:
    SearchPathGuard(FakePlatform& platform, const std::string& value) : m_env("PATH", value) {
        platform.foreign[{handoff::kUserEnvironmentKey, handoff::kUserPathName}] = value;
    }

private:
    EnvGuard m_env;
};

} // namespace orvex::test

#include "core/commands/RunState.h"
#include "core/commands/UnitSelection.h"
#include "core/launch/Launcher.h"

namespace orvex::test {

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
