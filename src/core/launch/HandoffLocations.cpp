/*
 * Builds the table of hand-off paths. On Windows it uses the fixed program folder and APPDATA;
 * elsewhere every path lies below one folder, taken from ORVEX_HANDOFF_DIR or from HOME. Both
 * layouts share the two fixed host addresses and a relative manager folder, which ensureManagerIni
 * joins below the parent of the documents folder.
 */
#include "core/launch/HandoffLocations.h"

#include <cstdlib>

namespace orvex {

namespace fs = std::filesystem;

namespace {
// Fixed PC-side addresses ("COMP_IP") for the driver's settings. Orvex only writes them into the
// driver's files and never contacts them.
constexpr const char* kFirstHostAddress = "192.168.0.100";
constexpr const char* kSecondHostAddress = "192.168.1.100";

// Unset and empty variables both give an empty string, and callers treat them alike.
std::string environmentValue(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}
} // namespace

fs::path handoffFolder() {
    std::string dir = environmentValue("ORVEX_HANDOFF_DIR");
    if (!dir.empty())
        return fs::path(dir);
    std::string home = environmentValue("HOME");
    // Without HOME the folder is relative: "./.local/share/Veltrix".
    return fs::path(home.empty() ? std::string(".") : home) / ".local" / "share" / "Veltrix";
}

HandoffLocations handoffLocationsUnder(const fs::path& folder) {
    HandoffLocations l;
    l.driverIni = folder / "VORLAN" / handoff::kDriverIniName;
    l.driverDat = folder / "VORLAN" / handoff::kDriverDatName;
    l.driverUserFolder = folder / handoff::kDriverFolderName;
    l.driverProgramsFolder = folder / "programs" / handoff::kDriverFolderName;
    l.managerUserFolder = fs::path(".local") / "share" / "Veltrix" / "VorlanManager";
    l.firstHostAddress = kFirstHostAddress;
    l.secondHostAddress = kSecondHostAddress;
    return l;
}

HandoffLocations defaultHandoffLocations() {
#ifdef _WIN32
    HandoffLocations l;
    const fs::path programs = "C:\\Program Files\\Veltrix";
    std::string appData = environmentValue("APPDATA");
    l.driverIni = programs / "VORLAN" / handoff::kDriverIniName;
    l.driverDat = programs / "VORLAN" / handoff::kDriverDatName;
    // With APPDATA empty, the user folder equals driverProgramsFolder, so driverFolder's version
    // check gives the same place either way.
    l.driverUserFolder = (appData.empty() ? programs : fs::path(appData) / "Veltrix") / handoff::kDriverFolderName;
    l.driverProgramsFolder = programs / handoff::kDriverFolderName;
    l.managerUserFolder = fs::path("AppData") / "Roaming" / "Veltrix" / "VorlanManager";
    l.firstHostAddress = kFirstHostAddress;
    l.secondHostAddress = kSecondHostAddress;
    return l;
#else
    return handoffLocationsUnder(handoffFolder());
#endif
}

} // namespace orvex
