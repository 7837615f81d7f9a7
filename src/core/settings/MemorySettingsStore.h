#pragma once
#include "core/settings/SettingsStore.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace orvex {

// In-memory store for tests and for runs without a backing file. Values are kept as their text
// form so that a value written as text and read as an integer behaves as in the real store.
class MemorySettingsStore : public SettingsStore {
public:
    int getInt(std::string_view section, std::string_view name, int defaultValue) const override;
    std::string getString(std::string_view section, std::string_view name,
                          std::string_view defaultValue = {}) const override;
    void writeInt(std::string_view section, std::string_view name, int value) override;
    void writeString(std::string_view section, std::string_view name, std::string_view value) override;

    bool contains(std::string_view section, std::string_view name) const;
    // Number of writes made to one value, for tests that check "written exactly once".
    int writeCount(std::string_view section, std::string_view name) const;
    void clear() {
        m_values.clear();
        m_writes.clear();
    }

private:
    using Key = std::pair<std::string, std::string>;
    std::map<Key, std::string> m_values;
    std::map<Key, int> m_writes;
};

} // namespace orvex
