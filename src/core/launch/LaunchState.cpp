/*
 * Loads, stores and reorders the fixed-length recent-tool array. Reordering happens in place with
 * rotations, so the array never grows or shrinks.
 */
#include "core/launch/LaunchState.h"

#include "core/settings/SettingsStore.h"

#include <algorithm>

namespace orvex {

void LaunchState::loadRecentTools(const SettingsStore& store) {
    for (int n = 1; n <= keys::kRecentToolCount; ++n)
        recentTools[static_cast<std::size_t>(n - 1)] = keys::openApp(n).read(store);
}

void LaunchState::storeRecentTools(SettingsStore& store) const {
    for (int n = 1; n <= keys::kRecentToolCount; ++n)
        keys::openApp(n).write(store, recentTools[static_cast<std::size_t>(n - 1)]);
}

void LaunchState::putRecentFirst(const std::string& path) {
    auto found = std::find(recentTools.begin(), recentTools.end(), path);
    // Example: in [A,B,C,D,E], a new X overwrites E and the rotation gives [X,A,B,C,D]. An
    // existing C is rewritten as itself and gives [C,A,B,D,E].
    auto last = found == recentTools.end() ? recentTools.end() - 1 : found;
    *last = path;
    std::rotate(recentTools.begin(), last, last + 1);
}

void LaunchState::moveRecentFirst(int k) {
    if (k < 1 || k > keys::kRecentToolCount)
        return;
    auto entry = recentTools.begin() + (k - 1);
    // With k = 3, [A,B,C,D,E] becomes [C,A,B,D,E].
    std::rotate(recentTools.begin(), entry, entry + 1);
}

} // namespace orvex
