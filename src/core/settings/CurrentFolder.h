#pragma once
#include "core/settings/SettingsStore.h"

#include <string>

namespace orvex {

// The folder the firmware file chooser opens first: "Settings"/"Current Folder", or the
// executable's folder when that is empty. The fallback is not written to the store.
std::string initialCurrentFolder(const SettingsStore& store, const std::string& executablePath);

} // namespace orvex
