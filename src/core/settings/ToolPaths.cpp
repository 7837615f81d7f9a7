/*
 * Gives each external tool a default installation path: a fixed path on Windows, and elsewhere the
 * tool's relative path joined to a folder taken from ORVEX_TOOLS_DIR or "/opt/veltrix".
 */
#include "core/settings/ToolPaths.h"

#include <array>
#include <cstdlib>

namespace orvex {

namespace {
struct ToolPathRow {
    Tool tool;
    const char* windowsPath;
    const char* relativePath; // below toolsFolder() elsewhere
};
// The executable names matter: the hand-off files are chosen by substring tests on them.
constexpr std::array<ToolPathRow, 6> kToolPaths = {{
    {Tool::LadraBasic, "C:\\Program Files\\Veltrix\\LADRA Basic\\Ladra_Basic.exe", "LADRA Basic/Ladra_Basic.exe"},
    {Tool::HvStudio, "C:\\Program Files\\Veltrix\\HVSTUDIO\\HVSTUDIO.EXE", "HVSTUDIO/HVSTUDIO.EXE"},
    {Tool::Logsetter, "C:\\Program Files\\Veltrix\\Logsetter\\Logsetter.exe", "Logsetter/Logsetter.exe"},
    {Tool::Ctlsetter, "C:\\Program Files\\Veltrix\\Ctlsetter\\Ctlsetter.exe", "Ctlsetter/Ctlsetter.exe"},
    {Tool::KzStudio, "C:\\Program Files\\Veltrix\\KZSTUDIO\\KZSTUDIO.exe", "KZSTUDIO/KZSTUDIO.exe"},
    {Tool::KzStudio100, "C:\\Program Files\\Veltrix\\KZSTUDIO100\\KZSTUDIO100.exe", "KZSTUDIO100/KZSTUDIO100.exe"},
}};
} // namespace

std::string toolsFolder() {
    const char* dir = std::getenv("ORVEX_TOOLS_DIR");
    // A variable that is set but empty counts as unset and falls back to "/opt/veltrix".
    return dir && *dir ? std::string(dir) : std::string("/opt/veltrix");
}

std::string defaultToolPath(Tool tool) {
    for (const ToolPathRow& row : kToolPaths) {
        if (row.tool != tool)
            continue;
#ifdef _WIN32
        return row.windowsPath;
#else
        std::string folder = toolsFolder();
        // The separator is added only when missing, so both "/srv/t" and "/srv/t/" give
        // "/srv/t/HVSTUDIO/HVSTUDIO.EXE" for HvStudio.
        if (!folder.empty() && folder.back() != '/')
            folder += '/';
        return folder + row.relativePath;
#endif
    }
    // A Tool value without a row in kToolPaths yields an empty path.
    return {};
}

} // namespace orvex
