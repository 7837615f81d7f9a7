#pragma once
#include "core/launch/HandoffFiles.h"

#include "core/settings/SettingsKeys.h"

#include <array>
#include <string>

namespace orvex {

class SettingsStore;

// What the launch remembers during a run: the five most recently launched tools (most recent
// first, empty texts for unused entries), the last path or URL handed to the shell, and the
// converter channel chosen last (none at start).
struct LaunchState {
    std::array<std::string, keys::kRecentToolCount> recentTools{};
    std::string lastLaunched;
    ConverterChannel converterChannel = ConverterChannel::None;

    // "OpenApp"/"OpenApp1".."OpenApp5".
    void loadRecentTools(const SettingsStore& store);
    void storeRecentTools(SettingsStore& store) const;

    // Puts `path` at the front: an equal entry moves up from its place, else every entry moves
    // down by one and the last one is dropped.
    void putRecentFirst(const std::string& path);
    // Moves entry k (1..5) to the front; the entries before it move down by one.
    void moveRecentFirst(int k);
};

} // namespace orvex
