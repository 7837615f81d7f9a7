#pragma once
#include "core/settings/SettingsStore.h"

#include <string>

namespace orvex {

// The folder of an executable path: the path cut after its last separator ('/' or '\'), the
// separator kept. Empty when the path has no separator.
std::string executableFolder(const std::string& executablePath);

// The folder the firmware file chooser opens first: "Settings"/"Current Folder", or the
// executable's folder when that is empty. The fallback is not written to the store.
std::string initialCurrentFolder(const SettingsStore& store, const std::string& executablePath);

// Writes the launch hand-off file "Orvex.ini" in the given folder (normally executableFolder()):
// section "Application" with "Model", then "IP", then "Mode". The file is created when absent;
// every other section, value, comment and line of it stays as it was. False when it could not be
// written (callers report nothing).
bool writeLaunchIni(const std::string& folder, const std::string& model, const std::string& ip,
                    const std::string& mode);

} // namespace orvex
