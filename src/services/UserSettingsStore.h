#pragma once
#include "core/settings/SettingsStore.h"

#include <filesystem>
#include <memory>
#include <string>

namespace orvex {

// The settings store of every Orvex program: on Windows the registry key
// HKEY_CURRENT_USER\Software\Veltrix\Quillan\OX (RegistrySettingsStore); elsewhere the INI file
// "Veltrix/Orvex.ini" in the user's configuration folder (IniSettingsStore, the same file and
// form as the QSettings-based store before it). The environment variable ORVEX_SETTINGS names
// another INI file on every system (tests, portable use); so does the constructor's argument.
class UserSettingsStore : public SettingsStore {
public:
    UserSettingsStore();                                    // as chosen above
    explicit UserSettingsStore(const std::string& iniFile); // a given INI file (UTF-8 path)
    ~UserSettingsStore() override;

    // The settings file refused because it is no regular file; empty when the store is in use.
    const std::string& refusedFile() const;
    // The user's INI file off Windows when ORVEX_SETTINGS names none: $XDG_CONFIG_HOME (when an
    // absolute path) or $HOME/.config, then "Veltrix/Orvex.ini".
    static std::string userIniFile();
    // The change log's file: in the folder of the settings file (a refused one included); in the
    // user's configuration folder ("Veltrix/Orvex") where the store is the registry.
    std::filesystem::path changeLogFile() const;

    int getInt(std::string_view section, std::string_view name, int defaultValue) const override;
    std::string getString(std::string_view section, std::string_view name,
                          std::string_view defaultValue = {}) const override;
    void writeInt(std::string_view section, std::string_view name, int value) override;
    void writeString(std::string_view section, std::string_view name, std::string_view value) override;

private:
    void openIni(const std::string& file);

    std::unique_ptr<SettingsStore> m_store;
    std::string m_iniFile; // empty for the registry
    std::string m_refusedFile;
};

} // namespace orvex
