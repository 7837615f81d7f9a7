/*
 * Routes each read and write by key. A key once passed to overrideInt or overrideString is served
 * from the in-memory store for the rest of the object's life, and every other key goes to the
 * wrapped base store. Nothing removes a key from the override set, so writes to an overridden key
 * never reach the base. The base is held by reference and must outlive the overlay.
 */
#include "core/settings/OverlaySettingsStore.h"

namespace orvex {

void OverlaySettingsStore::overrideInt(std::string_view section, std::string_view name, int value) {
    // emplace leaves a key that is already in the set as it is, so overriding twice only replaces
    // the value in memory.
    m_overridden.emplace(section, name);
    m_memory.writeInt(section, name, value);
}

void OverlaySettingsStore::overrideString(std::string_view section, std::string_view name, std::string_view value) {
    m_overridden.emplace(section, name);
    m_memory.writeString(section, name, value);
}

bool OverlaySettingsStore::isOverridden(std::string_view section, std::string_view name) const {
    return m_overridden.count(Key(section, name)) != 0;
}

int OverlaySettingsStore::getInt(std::string_view section, std::string_view name, int defaultValue) const {
    // An overridden key whose text does not parse reads as the default, not as the base store's
    // value.
    return isOverridden(section, name) ? m_memory.getInt(section, name, defaultValue)
                                       : m_base.getInt(section, name, defaultValue);
}

std::string OverlaySettingsStore::getString(std::string_view section, std::string_view name,
                                            std::string_view defaultValue) const {
    return isOverridden(section, name) ? m_memory.getString(section, name, defaultValue)
                                       : m_base.getString(section, name, defaultValue);
}

void OverlaySettingsStore::writeInt(std::string_view section, std::string_view name, int value) {
    // The same test as in the getters, so a value written here is the one read back.
    if (isOverridden(section, name))
        m_memory.writeInt(section, name, value);
    else
        m_base.writeInt(section, name, value);
}

void OverlaySettingsStore::writeString(std::string_view section, std::string_view name, std::string_view value) {
    if (isOverridden(section, name))
        m_memory.writeString(section, name, value);
    else
        m_base.writeString(section, name, value);
}

} // namespace orvex
