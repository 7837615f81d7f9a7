#pragma once
#include "core/launch/HandoffLocations.h"

#include "core/settings/EnvironmentSettings.h"
#include "core/util/LocalDateTime.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orvex {

class Messages;
class Platform;
class StringTable;
struct UnitRecord;

// Which serial channel of a signal converter the next launch is for (menu 157, the converter menu).
enum class ConverterChannel { None, Com1, Com2 };

// The local date and time written into the driver's connection list.
using LocalTimeSource = std::function<LocalDateTime()>;
LocalDateTime currentLocalTime();

// The INI block a unit gets, and in which file.
enum class IniBlock { None, E, B, H, B9 };
struct IniChoice {
    IniBlock block = IniBlock::None;
    int port = 1; // 1: listenPort, 2: listenPort2
};
// The block by the unit's model code; the tool paths come from the family's launch path (the
// QM-Y NC8 row for '%' and '-', the converter's COM1 or COM2 row for '@'). Case-sensitive.
IniChoice driverIniChoice(const UnitRecord& unit, const EnvironmentSettings& env, ConverterChannel channel);

// The line appended to the connection list for a unit at a time, with its line feed.
std::string driverDatLine(const UnitRecord& unit, const LocalDateTime& time);

// The entry of a search-path value that holds `name`: from after the separator before it (or
// the start) to the end of `name` when a separator follows it, else to the end of the value.
// The search is bytewise on UTF-8, which never matches inside a multi-byte character.
std::optional<std::string> searchPathEntry(std::string_view value, char separator, std::string_view name);

// The user's search path: the per-user "Path" value of the key "HKCU\Environment", read through
// the platform on every system (the registry on Windows, its INI stand-in elsewhere). Never the
// process's own PATH, so that where the hand-off lands does not depend on how Orvex was started.
std::optional<std::string> userSearchPath(Platform& platform);

// Writes the files through which the maker's programming tools learn the unit to connect to.
// The files belong to the communication driver: INI values are set one at a time, in place (the
// file keeps its owner, group and mode) and keeping the rest of each file byte for byte, and the
// connection list is only appended to.
class HandoffFiles {
public:
    HandoffFiles(Platform& platform, Messages& messages, const StringTable& texts,
                 HandoffLocations locations = defaultHandoffLocations(), LocalTimeSource localTime = currentLocalTime);

    // The INI hand-off for the unit. Shows message 61208 (writing the INI file failed) when the block could not be
    // written (the file missing after writing, a missing folder, no access); the caller's launch goes on. Returns false
    // in that case only.
    bool writeDriverIni(const UnitRecord& unit, const EnvironmentSettings& env, ConverterChannel channel);
    // Appends the unit's line to the connection list; message 61209 (writing the DAT file failed) and
    // false when it cannot.
    bool writeDriverDat(const UnitRecord& unit);
    // The driver's VORLANX folder, from the user's search path or the default by system version.
    std::filesystem::path driverFolder();
    // Makes sure the communication manager's copy of the driver INI exists; returns it, or
    // nothing when the manager is not installed.
    std::optional<std::filesystem::path> ensureManagerIni();

    const HandoffLocations& locations() const { return m_locations; }

private:
    bool writeBlock(const std::filesystem::path& file, IniBlock block, const UnitRecord& unit, int port);

    Platform& m_platform;
    Messages& m_messages;
    const StringTable& m_texts;
    HandoffLocations m_locations;
    LocalTimeSource m_localTime;
};

} // namespace orvex
