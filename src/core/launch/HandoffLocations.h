#pragma once
#include <filesystem>
#include <string>

namespace orvex {

// Every fixed place and name of the hand-off to the maker's communication driver and its
// manager, in one table. On Windows these are the driver's and manager's own places; elsewhere
// there is no driver, so the files live under one folder that a test or a user can choose
// (handoffFolder()), and a tool run under a compatibility layer can be pointed at it.
struct HandoffLocations {
    std::filesystem::path driverIni;            // the driver's "Veltrix_Vorcomm.ini"
    std::filesystem::path driverDat;            // the driver's connection list "Veltrix_VorNuLan.dat"
    std::filesystem::path driverUserFolder;     // VORLANX folder when "Path" names none (Windows 7 and later)
    std::filesystem::path driverProgramsFolder; // VORLANX folder when "Path" names none (earlier systems)
    std::filesystem::path managerUserFolder;    // relative: below the parent of the user's documents folder
    std::string firstHostAddress;               // "COMP_IP" of block E
    std::string secondHostAddress;              // "COMP_IP" of blocks B, H and B9
};

namespace handoff {
// File names and the names looked for, as the driver and its tools use them.
inline constexpr const char* kDriverIniName = "Veltrix_Vorcomm.ini";
inline constexpr const char* kQm9IniName = "VORCOMMX.INI";
inline constexpr const char* kDriverDatName = "Veltrix_VorNuLan.dat";
inline constexpr const char* kDriverFolderName = "VORLANX";
inline constexpr const char* kWritableProbeName = "dummy01";

// Values of other software read through Platform::readForeignValue.
inline constexpr const char* kUserEnvironmentKey = "HKCU\\Environment";
inline constexpr const char* kUserPathName = "Path";
inline constexpr const char* kManagerKey = "HKLM\\SOFTWARE\\Veltrix\\VorlanManager";
inline constexpr const char* kManagerInstallName = "InstallLocation";

// Separator of the entries of the user's "Path" value, as the registry holds it (and its
// stand-in copies it).
inline constexpr char kSearchPathSeparator = ';';
} // namespace handoff

// The folder of the hand-off files on systems other than Windows: the environment variable
// ORVEX_HANDOFF_DIR, else "$HOME/.local/share/Veltrix".
std::filesystem::path handoffFolder();

// The table with every place below `folder` (the layout used on systems other than Windows).
HandoffLocations handoffLocationsUnder(const std::filesystem::path& folder);

// The table of this system: Windows's own places, or handoffLocationsUnder(handoffFolder()).
HandoffLocations defaultHandoffLocations();

} // namespace orvex
