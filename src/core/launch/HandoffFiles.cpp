/*
 * Hands a unit to the maker's driver tools through INI values and a line appended to the driver's
 * connection list. Four constant tables (blocks E, B, H, B9) give each value's section, key and
 * source. driverIniChoice picks the block and port from the unit's family and the tool launch
 * paths. writeBlock then resolves each entry against the unit and the host addresses of
 * HandoffLocations. writeDriverIni first makes sure the manager's INI exists, then writes into the
 * driver INI, or for B9 into VORCOMMX.INI in the folder driverFolder() finds; a failure shows a
 * message naming the file and returns false.
 */
#include "core/launch/HandoffFiles.h"

#include "core/util/PathText.h"

#include "core/units/UnitFamilies.h"
#include "core/units/UnitRecord.h"
#include "core/util/IniDocument.h"
#include "core/util/Messages.h"
#include "core/util/Platform.h"
#include "core/util/SteadyClock.h"
#include "core/util/TextFunctions.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <span>
#include <system_error>

namespace orvex {

namespace fs = std::filesystem;

namespace {

constexpr int kMsgIniFailed = 61208;
constexpr int kMsgDatFailed = 61209;

// Where a value of a block comes from.
enum class From { Text, FirstHost, SecondHost, UnitIp, Port };
// text is read only for From::Text; every other source replaces it at write time with the host
// address, the unit's IP or its port.
struct IniEntry {
    const char* section;
    const char* key;
    From from;
    const char* text = "";
};

constexpr const char* kExpert = "NU-LAN_Control LADRA Expert";
// Entries are written in array order; only this block has an entry in a second section,
// THROUGH_ETHERNET.
constexpr std::array<IniEntry, 14> kBlockE = {{
    {kExpert, "ET_SETTING_TITLE", From::Text, "Default"},
    {kExpert, "IPAUTO", From::Text, "1"},
    {kExpert, "COMP_IP", From::FirstHost},
    {kExpert, "COMP_PORT", From::Text, "0"},
    {kExpert, "COMP_STATION", From::Text, "64"},
    {kExpert, "PLC_IP", From::UnitIp},
    {kExpert, "PLC_PORT", From::Port},
    {kExpert, "PLC_STATION", From::Text, "1"},
    {kExpert, "HEADER", From::Text, "2"},
    {kExpert, "USE_VORLAN", From::Text, "0"},
    {kExpert, "NULAN_TIMEOUT", From::Text, "15"},
    {kExpert, "CONTIME", From::Text, "60"},
    {kExpert, "THREAD", From::Text, "16"},
    {"THROUGH_ETHERNET_Control LADRA Expert", "TARGETPORTNO", From::Text, "0"},
}};

constexpr const char* kBasic = "NU-LAN_LADRA Basic";
// The first entry sets key "LADRA Basic" in section "SOFTNAME" to "15"; the other thirteen fill
// the block's own section.
constexpr std::array<IniEntry, 14> kBlockB = {{
    {"SOFTNAME", "LADRA Basic", From::Text, "15"},
    {kBasic, "ET_SETTING_TITLE", From::Text, "No.4"},
    {kBasic, "IPAUTO", From::Text, "1"},
    {kBasic, "COMP_IP", From::SecondHost},
    {kBasic, "COMP_PORT", From::Text, "0"},
    {kBasic, "COMP_STATION", From::Text, "64"},
    {kBasic, "PLC_IP", From::UnitIp},
    {kBasic, "PLC_PORT", From::Port},
    {kBasic, "PLC_STATION", From::Text, "1"},
    {kBasic, "HEADER", From::Text, "2"},
    {kBasic, "USE_VORLAN", From::Text, "0"},
    {kBasic, "NULAN_TIMEOUT", From::Text, "15"},
    {kBasic, "CONTIME", From::Text, "60"},
    {kBasic, "THREAD", From::Text, "16"},
}};

// The HMI editor's block has COMP_STATION before COMP_PORT.
constexpr const char* kHmi = "NU-LAN_H";
// Thirteen entries, with no SOFTNAME entry.
constexpr std::array<IniEntry, 13> kBlockH = {{
    {kHmi, "ET_SETTING_TITLE", From::Text, "No.4"},
    {kHmi, "IPAUTO", From::Text, "1"},
    {kHmi, "COMP_IP", From::SecondHost},
    {kHmi, "COMP_STATION", From::Text, "64"},
    {kHmi, "COMP_PORT", From::Text, "0"},
    {kHmi, "PLC_IP", From::UnitIp},
    {kHmi, "PLC_PORT", From::Port},
    {kHmi, "PLC_STATION", From::Text, "1"},
    {kHmi, "HEADER", From::Text, "2"},
    {kHmi, "USE_VORLAN", From::Text, "0"},
    {kHmi, "NULAN_TIMEOUT", From::Text, "15"},
    {kHmi, "CONTIME", From::Text, "60"},
    {kHmi, "THREAD", From::Text, "16"},
}};

constexpr const char* kBasic9 = "NU-LAN_LADRA Basic9";
// Same keys as block B under its own section, but with the title "Default" and COMP_STATION "999".
constexpr std::array<IniEntry, 14> kBlockB9 = {{
    {"SOFTNAME", "LADRA Basic9", From::Text, "15"},
    {kBasic9, "ET_SETTING_TITLE", From::Text, "Default"},
    {kBasic9, "IPAUTO", From::Text, "1"},
    {kBasic9, "COMP_IP", From::SecondHost},
    {kBasic9, "COMP_PORT", From::Text, "0"},
    {kBasic9, "COMP_STATION", From::Text, "999"},
    {kBasic9, "PLC_IP", From::UnitIp},
    {kBasic9, "PLC_PORT", From::Port},
    {kBasic9, "PLC_STATION", From::Text, "1"},
    {kBasic9, "HEADER", From::Text, "2"},
    {kBasic9, "USE_VORLAN", From::Text, "0"},
    {kBasic9, "NULAN_TIMEOUT", From::Text, "15"},
    {kBasic9, "CONTIME", From::Text, "60"},
    {kBasic9, "THREAD", From::Text, "16"},
}};

// IniBlock::None gives an empty span, so writeBlock writes nothing and its result is only whether
// the file exists.
std::span<const IniEntry> blockEntries(IniBlock block) {
    switch (block) {
    case IniBlock::E:
        return kBlockE;
    case IniBlock::B:
        return kBlockB;
    case IniBlock::H:
        return kBlockH;
    case IniBlock::B9:
        return kBlockB9;
    case IniBlock::None:
        break;
    }
    return {};
}

// Case-sensitive substring test: "C:\t\Ladra_Basic.exe" contains "Ladra_Basic.exe", but
// "C:\t\ladra_basic.exe" does not.
bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The block a converter channel's tool gets, by its executable name.
IniBlock blockForTool(const std::string& toolPath) {
    // The names are tested in this order, so the first match wins; a path with none gives None,
    // and writeDriverIni then writes nothing.
    if (contains(toolPath, "ladraexpert.exe"))
        return IniBlock::E;
    if (contains(toolPath, "Ladra_Basic.exe"))
        return IniBlock::B;
    if (contains(toolPath, "HVSTUDIO.EXE"))
        return IniBlock::H;
    return IniBlock::None;
}

// The error_code overload does not throw; a path whose state cannot be read counts as absent.
bool fileExists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

// Creates the probe file only when it is absent, so that a file of that name which someone else
// made is never deleted.
bool folderWritable(const fs::path& folder) {
    fs::path probe = folder / handoff::kWritableProbeName;
#ifdef _WIN32
    std::FILE* f = _wfopen(probe.c_str(), L"wx");
#else
    std::FILE* f = std::fopen(probe.c_str(), "wx");
#endif
    // "wx" fails when the file already exists, so an existing probe file, like any open failure,
    // makes the folder count as not writable.
    if (!f)
        return false;
    std::fclose(f);
    std::error_code ec;
    // Removal errors are ignored; the folder has already proved writable.
    fs::remove(probe, ec);
    return true;
}

// Opens the file for appending, which creates it when absent and never truncates it.
bool touch(const fs::path& p) {
    std::ofstream f(p, std::ios::binary | std::ios::app);
    return static_cast<bool>(f);
}

} // namespace

// A new SteadyClock is made on each call.
LocalDateTime currentLocalTime() {
    return SteadyClock().localTime();
}

IniChoice driverIniChoice(const UnitRecord& unit, const EnvironmentSettings& env, ConverterChannel channel) {
    switch (unitFamily(unit.modelCode).driverIni) {
    // The tool of the QM-Y NC8 row decides: "ladraexpert.exe" in its path gives block E, any other
    // path block B, both on the first port.
    case DriverIniBlock::Ladra:
        // Both cassettes share the QM-Y NC8 row's tool.
        return {contains(env[EnvRow::QmyNc8].launchPath, "ladraexpert.exe") ? IniBlock::E : IniBlock::B, 1};
    case DriverIniBlock::Hmi:
        return {IniBlock::H, 1};
    case DriverIniBlock::ByChannelTool:
        // Any channel other than Com1, None included, takes the COM2 row and the second port.
        if (channel == ConverterChannel::Com1)
            return {blockForTool(env[EnvRow::ChgCom1].launchPath), 1};
        return {blockForTool(env[EnvRow::ChgCom2].launchPath), 2};
    case DriverIniBlock::Basic9:
        return {IniBlock::B9, 1};
    case DriverIniBlock::None:
        break;
    }
    return {};
}

// The port is always port1(). Time fields are not zero-padded: hour 9, minute 7 and second 2 print
// as "9:7:2". Output longer than 159 characters is cut by snprintf.
std::string driverDatLine(const UnitRecord& unit, const LocalDateTime& t) {
    char line[160];
    std::snprintf(line, sizeof line, "\"QM Web Server Test\",0,64,%s,%d,1,15,%d/%d/%d %d:%d:%d,0,60\n",
                  ipToText(unit.ipAddress).c_str(), static_cast<int>(unit.port1()), t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return line;
}

std::optional<std::string> searchPathEntry(std::string_view value, char separator, std::string_view name) {
    std::size_t at = value.find(name);
    // An empty name would be found at 0, so it is rejected here.
    if (at == std::string_view::npos || name.empty())
        return std::nullopt;
    // With "C:\a;D:\V\VORLANX\bin;E:\b" and name "VORLANX", begin is just after the first ';'. A
    // ';' follows the name, so the result is "D:\V\VORLANX". Without "E:\b" it runs to the end:
    // "D:\V\VORLANX\bin". Only the first occurrence of the name counts.
    std::size_t before = value.rfind(separator, at);
    std::size_t begin = before == std::string_view::npos ? 0 : before + 1;
    std::size_t afterName = at + name.size();
    std::size_t end = value.find(separator, afterName) != std::string_view::npos ? afterName : value.size();
    return std::string(value.substr(begin, end - begin));
}

std::optional<std::string> userSearchPath(Platform& platform) {
    return platform.readForeignValue(handoff::kUserEnvironmentKey, handoff::kUserPathName);
}

HandoffFiles::HandoffFiles(Platform& platform, Messages& messages, const StringTable& texts, HandoffLocations locations,
                           LocalTimeSource localTime)
    : m_platform(platform), m_messages(messages), m_texts(texts), m_locations(std::move(locations)),
      m_localTime(std::move(localTime)) {}

fs::path HandoffFiles::driverFolder() {
    // An entry of the user's "Path" that names the folder wins over the version default.
    if (std::optional<std::string> path = userSearchPath(m_platform)) {
        if (auto entry = searchPathEntry(*path, handoff::kSearchPathSeparator, handoff::kDriverFolderName))
            return pathFromUtf8(*entry);
    }
    auto [major, minor] = m_platform.osVersion();
    // Versions above 6.0 count: 6.1 and 10.0 choose the user folder, while 6.0 and 5.1 choose the
    // programs folder.
    bool windows7OrLater = major > 6 || (major == 6 && minor != 0);
    return windows7OrLater ? m_locations.driverUserFolder : m_locations.driverProgramsFolder;
}

std::optional<fs::path> HandoffFiles::ensureManagerIni() {
    std::optional<std::string> install =
        m_platform.readForeignValue(handoff::kManagerKey, handoff::kManagerInstallName);
    // Only a missing install value gives nothing; the folder it names is not checked here.
    if (!install)
        return std::nullopt;
    fs::path folder = pathFromUtf8(*install);
    fs::path candidate = folder / handoff::kDriverIniName;
    // Windows 95, 98 and NT 4.0 (version 4) have no per-user copy.
    if (!folderWritable(folder) && m_platform.osVersion().first > 4) {
        std::string documents = m_platform.documentsFolder();
        // With no documents folder, the install folder's file stays the candidate.
        if (!documents.empty()) {
            fs::path docs = pathFromUtf8(documents);
            // A trailing separator leaves no filename; dropping it makes the next parent_path go
            // one folder up: "/home/a/Documents/" becomes "/home/a/Documents", then "/home/a", and
            // managerUserFolder is appended there.
            if (!docs.has_filename()) // a trailing separator
                docs = docs.parent_path();
            fs::path userFolder = docs.parent_path() / m_locations.managerUserFolder;
            fs::path copy = userFolder / handoff::kDriverIniName;
            // An existing copy is left as it is. Directory and copy errors land in ec without
            // being checked, and the candidate becomes the copy path either way.
            if (!fileExists(copy)) {
                std::error_code ec;
                fs::create_directories(userFolder, ec);
                fs::copy_file(candidate, copy, fs::copy_options::overwrite_existing, ec);
            }
            candidate = copy;
        }
    }
    // touch creates the file when it is still absent. Its result is not checked, so the path is
    // returned either way.
    touch(candidate);
    return candidate;
}

bool HandoffFiles::writeBlock(const fs::path& file, IniBlock block, const UnitRecord& unit, int port) {
    const std::string ip = ipToText(unit.ipAddress);
    // Port 2 selects port2(); any other value selects port1().
    const std::string portText = std::to_string(port == 2 ? unit.port2() : unit.port1());
    bool ok = true;
    for (const IniEntry& e : blockEntries(block)) {
        std::string_view value = e.text;
        switch (e.from) {
        case From::Text:
            break;
        case From::FirstHost:
            value = m_locations.firstHostAddress;
            break;
        case From::SecondHost:
            value = m_locations.secondHostAddress;
            break;
        case From::UnitIp:
            value = ip;
            break;
        case From::Port:
            value = portText;
            break;
        }
        // The write comes before && ok, so after a failure the remaining entries are still
        // written; ok stays false once any write fails.
        ok = writeIniValue(file, e.section, e.key, value, IniFileOwner::OtherSoftware) && ok;
    }
    // A file missing afterwards fails even when every write reported success, for example an empty
    // block on an absent file.
    return ok && fileExists(file);
}

bool HandoffFiles::writeDriverIni(const UnitRecord& unit, const EnvironmentSettings& env, ConverterChannel channel) {
    // Its result is unused; it only makes sure the manager's INI exists before the driver's INI is
    // written.
    ensureManagerIni();
    IniChoice choice = driverIniChoice(unit, env, channel);
    if (choice.block == IniBlock::None)
        return true;
    // B9 goes to VORCOMMX.INI in driverFolder(), every other block to the fixed driver INI.
    fs::path file = choice.block == IniBlock::B9 ? driverFolder() / handoff::kQm9IniName : m_locations.driverIni;
    if (writeBlock(file, choice.block, unit, choice.port))
        return true;
    m_messages.show(namingMessage(m_texts, kMsgIniFailed, pathToUtf8(file)));
    return false;
}

bool HandoffFiles::writeDriverDat(const UnitRecord& unit) {
    const fs::path& file = m_locations.driverDat;
    // The time comes from the injected source, so the written line can be fixed in tests.
    std::string line = driverDatLine(unit, m_localTime());
    bool ok = false;
    {
        // Append mode creates the list when absent and only adds at its end; a stream that fails
        // to open leaves ok false.
        std::ofstream out(file, std::ios::binary | std::ios::app);
        if (out) {
            out.write(line.data(), static_cast<std::streamsize>(line.size()));
            // The state is read after close, so a failed flush counts as a failure.
            out.close();
            ok = static_cast<bool>(out);
        }
    }
    // The stream is already closed here, because the block above has ended.
    if (ok && fileExists(file))
        return true;
    m_messages.show(namingMessage(m_texts, kMsgDatFailed, pathToUtf8(file)));
    return false;
}

} // namespace orvex
