#pragma once
#include "core/settings/SettingsKeys.h"
#include "core/settings/SettingsStore.h"

#include <array>
#include <string>

namespace orvex {

// The five recently launched tool paths shown in the list's context menu (most recent first).
// The launch commands keep them; the list only shows them and stores them when the menu opens.
class RecentToolsSource {
public:
    virtual ~RecentToolsSource() = default;
    virtual std::array<std::string, keys::kRecentToolCount> recentTools() const = 0;
};

// Until the launch commands supply them: the paths as stored ("OpenApp"/"OpenApp1".."OpenApp5").
class StoredRecentTools : public RecentToolsSource {
public:
    explicit StoredRecentTools(const SettingsStore& store) : m_store(store) {}
    std::array<std::string, keys::kRecentToolCount> recentTools() const override {
        std::array<std::string, keys::kRecentToolCount> paths;
        for (int n = 1; n <= keys::kRecentToolCount; ++n)
            paths[static_cast<std::size_t>(n - 1)] = keys::openApp(n).read(m_store);
        return paths;
    }

private:
    const SettingsStore& m_store;
};

} // namespace orvex
