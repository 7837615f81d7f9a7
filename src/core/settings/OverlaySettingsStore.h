#pragma once
#include "core/settings/MemorySettingsStore.h"
#include "core/settings/SettingsKeys.h"
#include "core/settings/SettingsStore.h"

#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace orvex {

// A store that lays a few values over another one for the length of a run: overridden values are
// read from memory and writes to them stay in memory; every other value passes through to the
// underlying store. orvex-cli uses it so that --to and --bind never change the user's store.
class OverlaySettingsStore : public SettingsStore {
public:
    explicit OverlaySettingsStore(SettingsStore& base) : m_base(base) {}

    void overrideInt(std::string_view section, std::string_view name, int value);
    void overrideString(std::string_view section, std::string_view name, std::string_view value);
    void overrideInt(const IntKey& key, int value) { overrideInt(key.section, key.name, value); }
    void overrideString(const TextKey& key, std::string_view value) { overrideString(key.section, key.name, value); }
    bool isOverridden(std::string_view section, std::string_view name) const;

    int getInt(std::string_view section, std::string_view name, int defaultValue) const override;
    std::string getString(std::string_view section, std::string_view name,
                          std::string_view defaultValue = {}) const override;
    void writeInt(std::string_view section, std::string_view name, int value) override;
    void writeString(std::string_view section, std::string_view name, std::string_view value) override;

private:
    using Key = std::pair<std::string, std::string>;
    SettingsStore& m_base;
    MemorySettingsStore m_memory;
    std::set<Key> m_overridden;
};

} // namespace orvex
