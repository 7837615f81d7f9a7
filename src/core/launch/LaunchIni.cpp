/*
 * Writes the three launch values into "Orvex.ini" in the given folder, or in the current directory
 * when the folder text is empty, and returns whether the write succeeded.
 */
#include "core/launch/LaunchIni.h"

#include "core/util/IniDocument.h"

#include <filesystem>

namespace orvex {

bool writeLaunchIni(const std::string& folder, const std::string& model, const std::string& ip,
                    const std::string& mode) {
    std::filesystem::path file = std::filesystem::path(folder.empty() ? "." : folder) / "Orvex.ini";
    return writeIniValues(file, "Application", {{"Model", model}, {"IP", ip}, {"Mode", mode}});
}

} // namespace orvex
