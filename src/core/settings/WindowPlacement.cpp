/*
 * Loads and saves the main window's placement as eleven integer settings, pairing key index i with
 * the i-th member pointer of kFields, so the key table and kFields must list the fields in the
 * same order.
 */
#include "core/settings/WindowPlacement.h"

#include "core/settings/SettingsKeys.h"

namespace orvex {

namespace {
// The fields in the order of keys::windowPlacement(0..10).
constexpr std::array<int WindowPlacement::*, keys::kPlacementCount> kFields = {
    &WindowPlacement::length, &WindowPlacement::flags, &WindowPlacement::showCmd, &WindowPlacement::minX,
    &WindowPlacement::minY,   &WindowPlacement::maxX,  &WindowPlacement::maxY,    &WindowPlacement::left,
    &WindowPlacement::top,    &WindowPlacement::right, &WindowPlacement::bottom};
} // namespace

WindowPlacement loadWindowPlacement(const SettingsStore& store) {
    WindowPlacement p;
    for (int i = 0; i < keys::kPlacementCount; ++i)
        p.*kFields[static_cast<std::size_t>(i)] = keys::windowPlacement(i).read(store);
    return p;
}

void saveWindowPlacement(SettingsStore& store, const WindowPlacement& placement) {
    for (int i = 0; i < keys::kPlacementCount; ++i)
        keys::windowPlacement(i).write(store, placement.*kFields[static_cast<std::size_t>(i)]);
}

bool hasStoredPlacement(const WindowPlacement& p) {
    // One value other than -1 is enough: left 0 with the other three at -1 counts as stored.
    return !(p.left == -1 && p.top == -1 && p.right == -1 && p.bottom == -1);
}

} // namespace orvex
