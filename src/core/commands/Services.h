#pragma once
#include "core/util/Clock.h"
#include "core/settings/EnvironmentSettings.h"
#include "core/util/Messages.h"
#include "core/util/Platform.h"
#include "core/settings/SettingsStore.h"
#include "core/util/StringTable.h"
#include "core/protocol/DatagramLink.h"
#include "core/units/UnitRecord.h"
#include "core/protocol/WaitUi.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace orvex {

// The services and the run-wide state that the commands work with. The GUI wires the real
// services; orvex-cli wires the same with console messages; tests wire fakes.
struct Services {
    SettingsStore& settings;
    Messages& messages;
    Clock& clock;
    LinkFactory& links;
    Platform& platform;
    WaitUi& waitUi;
    const StringTable& texts;
};

// Run-wide state shared by the commands of one run.
struct RunState {
    EnvironmentSettings env;                     // loaded at start-up
    std::uint32_t currentDestination = 0xFFFFFFFFu; // set by every search
    UnitList units;                              // the document's unit list
    std::string currentFolder;                   // folder the firmware file chooser opens first
    // Folder in which "ox1374.ini" enables the service functions (the working directory).
    std::filesystem::path workingDirectory; // empty: the current working directory
};

// True while the maintenance file "ox1374.ini" exists in the folder; asked afresh every time.
bool serviceFileExists(const std::filesystem::path& folder);

} // namespace orvex
