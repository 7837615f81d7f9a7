#pragma once
#include "core/settings/EnvironmentSettings.h"
#include "core/units/UnitList.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace orvex {

// Run-wide state shared by the commands of one run.
struct RunState {
    EnvironmentSettings env;                        // loaded at start-up
    std::uint32_t currentDestination = 0xFFFFFFFFu; // set by every search
    UnitList units;                                 // the document's unit list
    std::string currentFolder;                      // folder the firmware file chooser opens first
    // Folder in which "ox1374.ini" enables the service functions (the working directory).
    std::filesystem::path workingDirectory; // empty: the current working directory
};

// True while the maintenance file "ox1374.ini" exists in the folder; asked afresh every time.
bool serviceFileExists(const std::filesystem::path& folder);

} // namespace orvex
