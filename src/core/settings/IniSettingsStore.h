#pragma once
#include "core/settings/MemorySettingsStore.h"
#include "core/settings/SettingsIni.h"
#include "core/settings/SettingsStore.h"

#include <filesystem>
#include <optional>
#include <string>

namespace orvex {

// The settings store over an INI file in the form QSettings writes (SettingsIni), so that the
// files of the earlier QSettings-based store read unchanged. Every read sees the file as it is on
// disk (a change by another Orvex program is seen at once); every write replaces the file
// atomically (a crash leaves the previous file whole), creating its folder when needed, and
// changes only the value written. A value that is absent, unreadable or no number where a number
// is asked for reads as the default; a file that cannot be read reads as empty.
//
// A path that names something other than a regular file (a FIFO, whose opening could block for
// ever, a device, a folder) is refused: the store then runs on the defaults, keeps what is written
// for this run only, and refusedFile() names the path so that the program can say so.
class IniSettingsStore : public SettingsStore {
public:
    explicit IniSettingsStore(std::filesystem::path file, NameCase nameCase = NameCase::Exact);

    const std::filesystem::path& file() const { return m_file; }
    // The settings file refused as above; empty when the store is in use.
    const std::string& refusedFile() const { return m_refusedFile; }

    int getInt(std::string_view section, std::string_view name, int defaultValue) const override;
    std::string getString(std::string_view section, std::string_view name,
                          std::string_view defaultValue = {}) const override;
    void writeInt(std::string_view section, std::string_view name, int value) override;
    void writeString(std::string_view section, std::string_view name, std::string_view value) override;

private:
    // What identifies one state of the file on disk.
    struct Stamp {
        bool exists = false;
        std::filesystem::file_time_type time{};
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    // The file as it is now, read again only when it changed.
    const SettingsIni& current() const;
    std::optional<Stamp> stampNow() const;
    void write(const SettingsIni& edited);

    std::filesystem::path m_file;
    NameCase m_case;
    std::string m_refusedFile;
    MemorySettingsStore m_memory; // instead of a refused file
    mutable SettingsIni m_ini;
    mutable std::optional<Stamp> m_stamp;
};

} // namespace orvex
