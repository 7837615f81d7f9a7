#pragma once
#include "core/settings/SettingsStore.h"

#include <string>

namespace orvex {

// The settings store in the current user's registry (Windows only): each section a subkey of
// one key, each value a named value in it. Integers are stored as DWORD values and read back as
// signed 32-bit integers (all bits set reads -1); texts as string values. A text value that holds
// a number reads as that number, as in the INI store; any other type, or a value that cannot be
// read, reads as the default. Section and value names ignore case, as the registry does.
class RegistrySettingsStore : public SettingsStore {
public:
    // The key of Orvex's settings under HKEY_CURRENT_USER.
    static constexpr const char* kOrvexKey = "Software\\Veltrix\\Quillan\\OX";

    // `key` below HKEY_CURRENT_USER, e.g. kOrvexKey.
    explicit RegistrySettingsStore(std::string key);

    int getInt(std::string_view section, std::string_view name, int defaultValue) const override;
    std::string getString(std::string_view section, std::string_view name,
                          std::string_view defaultValue = {}) const override;
    void writeInt(std::string_view section, std::string_view name, int value) override;
    void writeString(std::string_view section, std::string_view name, std::string_view value) override;

private:
    std::string subkey(std::string_view section) const;
    std::string m_key;
};

} // namespace orvex
