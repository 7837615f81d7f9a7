#include "core/settings/SettingsStore.h"

#include <charconv>
#include <cstdint>

namespace orvex {

bool parseStoredInt(std::string_view text, int& out) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (text.empty())
        return false;
    bool negative = false;
    if (text.front() == '-' || text.front() == '+') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return false;
    std::uint64_t magnitude = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (ec != std::errc() || end != text.data() + text.size())
        return false;
    if (negative) {
        if (magnitude > 0x80000000ULL)
            return false;
        out = static_cast<int>(-static_cast<std::int64_t>(magnitude));
        return true;
    }
    if (magnitude > 0xFFFFFFFFULL)
        return false;
    out = static_cast<int>(static_cast<std::uint32_t>(magnitude));
    return true;
}

int MemorySettingsStore::getInt(std::string_view section, std::string_view name, int defaultValue) const {
    auto it = m_values.find(Key(section, name));
    int value = 0;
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
