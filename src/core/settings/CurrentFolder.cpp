/*
 * Picks the folder the firmware chooser opens first: the stored current folder, or the
 * executable's folder when none is stored.
 */
#include "core/settings/CurrentFolder.h"

#include "core/settings/SettingsKeys.h"
#include "core/util/PathText.h"

namespace orvex {

std::string initialCurrentFolder(const SettingsStore& store, const std::string& executablePath) {
    std::string folder = keys::CurrentFolder.read(store);
    return folder.empty() ? executableFolder(executablePath) : folder;
}

} // namespace orvex
