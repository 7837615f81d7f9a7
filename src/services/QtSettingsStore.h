#pragma once
#include "core/settings/SettingsStore.h"

#include <memory>
#include <string>

class QSettings;

namespace orvex {

// The real settings store. On Windows the registry key HKEY_CURRENT_USER\Software\Veltrix\Quillan\OX;
// elsewhere an INI file in the user's configuration folder ("Veltrix/Orvex.ini"). The environment
// variable ORVEX_SETTINGS names another INI file. Every write is flushed at once through an
// atomic file replacement, so a crash in the middle of a write leaves the previous file whole.
class QtSettingsStore : public SettingsStore {
public:
    QtSettingsStore();                                    // as chosen above
    explicit QtSettingsStore(const std::string& iniFile); // a given INI file
    ~QtSettingsStore() override;

    int getInt(std::string_view section, std::string_view name, int defaultValue) const override;
    std::string getString(std::string_view section, std::string_view name,
                          std::string_view defaultValue = {}) const override;
    void writeInt(std::string_view section, std::string_view name, int value) override;
    void writeString(std::string_view section, std::string_view name, std::string_view value) override;

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace orvex
