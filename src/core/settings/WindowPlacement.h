#pragma once
#include "core/settings/SettingsStore.h"

#include <array>

namespace orvex {

// The saved placement of the main window: the eleven values of section "WindowPlacement", in
// their stored order. The restored rectangle is in screen pixels; right and bottom are exclusive.
struct WindowPlacement {
    static constexpr int kShowNormal = 1, kShowMinimized = 2, kShowMaximized = 3;
    static constexpr int kRestoreToMaximized = 2; // flag: a minimized window comes back maximized

    int length = 44;
    int flags = 2;
    int showCmd = kShowNormal;
    int minX = 0, minY = 0;
    int maxX = 0, maxY = 0;
    int left = -1, top = -1, right = -1, bottom = -1;

    bool operator==(const WindowPlacement&) const = default;
};

WindowPlacement loadWindowPlacement(const SettingsStore& store);
void saveWindowPlacement(SettingsStore& store, const WindowPlacement& placement);

// False while all four values of the restored rectangle are -1 (nothing stored yet).
bool hasStoredPlacement(const WindowPlacement& placement);

} // namespace orvex
