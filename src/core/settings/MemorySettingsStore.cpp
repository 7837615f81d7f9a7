/*
 * Keeps settings as text in a map keyed by (section, name), with names compared exactly, and keeps
 * a separate count of writes per key. Reads parse the stored text on demand, so an integer read of
 * text written by writeString goes through parseStoredInt just as it would in a file-backed store.
 */
#include "core/settings/MemorySettingsStore.h"

namespace orvex {

int MemorySettingsStore::getInt(std::string_view section, std::string_view name, int defaultValue) const {
    auto it = m_values.find(Key(section, name));
    int value = 0;
    // Absent keys and text that parseStoredInt rejects both fall back to the default; e.g. "abc"
    // read with default 5 gives 5.
    if (it == m_values.end() || !parseStoredInt(it->second, value))
        return defaultValue;
    return value;
}

std::string MemorySettingsStore::getString(std::string_view section, std::string_view name,
                                           std::string_view defaultValue) const {
    auto it = m_values.find(Key(section, name));
    return it == m_values.end() ? std::string(defaultValue) : it->second;
}

void MemorySettingsStore::writeInt(std::string_view section, std::string_view name, int value) {
    Key key(section, name);
    m_values[key] = std::to_string(value);
    // Counted on every write, whether or not the value changed; writing the same value twice gives
    // a writeCount of 2.
    ++m_writes[key];
}

void MemorySettingsStore::writeString(std::string_view section, std::string_view name, std::string_view value) {
    Key key(section, name);
    m_values[key] = std::string(value);
    ++m_writes[key];
}

bool MemorySettingsStore::contains(std::string_view section, std::string_view name) const {
    return m_values.count(Key(section, name)) != 0;
}

int MemorySettingsStore::writeCount(std::string_view section, std::string_view name) const {
    auto it = m_writes.find(Key(section, name));
    return it == m_writes.end() ? 0 : it->second;
}

} // namespace orvex
