/*
 * Picks one backing store at construction and forwards every read and write to it. An INI file
 * named by ORVEX_SETTINGS wins on every system. Otherwise Windows uses the registry key and other
 * systems use the INI file under the configuration folder. Name comparison follows the system's
 * own rule. The INI path is kept so the change log can sit beside it, and a refused file is
 * recorded for the caller.
 */
#include "services/UserSettingsStore.h"

#include "core/settings/IniSettingsStore.h"
#include "core/util/FileChangeLog.h"
#include "core/util/PathText.h"
#include "services/SystemFolders.h"

#ifdef _WIN32
#include "services/RegistrySettingsStore.h"
#endif

namespace orvex {

namespace {
// Names as the system compares them: the registry and the Windows INI files ignore case.
#ifdef _WIN32
constexpr NameCase kSystemNameCase = NameCase::Ignore;
#else
// Off Windows, INI section and value names must match exactly, case included.
constexpr NameCase kSystemNameCase = NameCase::Exact;
#endif
} // namespace

UserSettingsStore::UserSettingsStore() {
    if (const std::string file = environmentText("ORVEX_SETTINGS"); !file.empty()) {
        openIni(file);
        return;
    }
#ifdef _WIN32
    m_store = std::make_unique<RegistrySettingsStore>(RegistrySettingsStore::kOrvexKey);
#else
    openIni(userIniFile());
#endif
}

UserSettingsStore::UserSettingsStore(const std::string& iniFile) {
    openIni(iniFile);
}

UserSettingsStore::~UserSettingsStore() = default;

void UserSettingsStore::openIni(const std::string& file) {
    m_iniFile = file;
    auto ini = std::make_unique<IniSettingsStore>(pathFromUtf8(file), kSystemNameCase);
    // Read before the move below, which leaves ini empty.
    m_refusedFile = ini->refusedFile();
    m_store = std::move(ini);
}

std::string UserSettingsStore::userIniFile() {
    return configFolder() + "/Veltrix/Orvex.ini";
}

std::filesystem::path UserSettingsStore::changeLogFile() const {
    const std::filesystem::path folder =
        m_iniFile.empty() ? pathFromUtf8(configFolder()) / "Veltrix" / "Orvex" : pathFromUtf8(m_iniFile).parent_path();
    return folder / FileChangeLog::kFileName;
}

const std::string& UserSettingsStore::refusedFile() const {
    return m_refusedFile;
}

// Every constructor sets m_store, so the forwarding methods need no null check.
int UserSettingsStore::getInt(std::string_view section, std::string_view name, int defaultValue) const {
    return m_store->getInt(section, name, defaultValue);
}

std::string UserSettingsStore::getString(std::string_view section, std::string_view name,
                                         std::string_view defaultValue) const {
    return m_store->getString(section, name, defaultValue);
}

void UserSettingsStore::writeInt(std::string_view section, std::string_view name, int value) {
    m_store->writeInt(section, name, value);
}

void UserSettingsStore::writeString(std::string_view section, std::string_view name, std::string_view value) {
    m_store->writeString(section, name, value);
}

} // namespace orvex
