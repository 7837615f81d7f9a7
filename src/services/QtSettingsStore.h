#pragma once
#include "core/settings/MemorySettingsStore.h"
#include "core/settings/SettingsStore.h"

#include <memory>
#include <string>

class QSettings;
class QString;

namespace orvex {

// The real settings store. On Windows the registry key HKEY_CURRENT_USER\Software\Veltrix\Quillan\OX;
// elsewhere an INI file in the user's configuration folder ("Veltrix/Orvex.ini"). The environment
// variable ORVEX_SETTINGS names another INI file. Every write is flushed at once through an
// atomic file replacement, so a crash in the middle of a write leaves the previous file whole.
// An INI path that names something other than a regular file (a FIFO, whose opening could block
// for ever, a device, a folder) is refused: the store then runs on the defaults, keeps what is
// written for this run only, and refusedFile() names the path so that the program can say so.
class QtSettingsStore : public SettingsStore {
public:
    QtSettingsStore();                                    // as chosen above
    explicit QtSettingsStore(const std::string& iniFile); // a given INI file
    ~QtSettingsStore() override;

    // The settings file refused as above; empty when the store is in use.
    const std::string& refusedFile() const { return m_refusedFile; }
    // The user's INI file off Windows when ORVEX_SETTINGS names none.
    static std::string userIniFile();
    // The change log's file: in the folder of the settings file (a refused one included); beside
    // the application's data where the store is the registry.
    std::string changeLogFile() const;

    int getInt(std::string_view section, std::string_view name, int defaultValue) const override;
    std::string getString(std::string_view section, std::string_view name,
                          std::string_view defaultValue = {}) const override;
    void writeInt(std::string_view section, std::string_view name, int value) override;
    void writeString(std::string_view section, std::string_view name, std::string_view value) override;

private:
    void openIni(const QString& file);
    // True, with the store switched to the defaults, when `file` exists but is no regular file.
    bool refuse(const std::string& file);

    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<MemorySettingsStore> m_memory; // instead of a refused file
    std::string m_refusedFile;
};

} // namespace orvex
