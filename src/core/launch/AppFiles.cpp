/*
 * Launch helpers: the folder part of the executable path, the first folder of the firmware
 * chooser, and writing the hand-off INI.
 */
#include "core/launch/AppFiles.h"

#include "core/util/IniDocument.h"
#include "core/settings/SettingsKeys.h"

#include <filesystem>

namespace orvex {

std::string executableFolder(const std::string& executablePath) {
    std::size_t cut = executablePath.find_last_of("/\\");
    // cut + 1 keeps the separator, so "/opt/o/orvex" gives "/opt/o/", while "orvex" has no
    // separator and gives an empty string.
    return cut == std::string::npos ? std::string() : executablePath.substr(0, cut + 1);
}

std::string initialCurrentFolder(const SettingsStore& store, const std::string& executablePath) {
    std::string folder = keys::CurrentFolder.read(store);
    return folder.empty() ? executableFolder(executablePath) : folder;
}

bool writeLaunchIni(const std::string& folder, const std::string& model, const std::string& ip,
                    const std::string& mode) {
    // An empty folder means the current directory, "./Orvex.ini".
    std::filesystem::path file = std::filesystem::path(folder.empty() ? "." : folder) / "Orvex.ini";
    return writeIniValues(file, "Application", {{"Model", model}, {"IP", ip}, {"Mode", mode}});
}

} // namespace orvex
