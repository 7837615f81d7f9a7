#pragma once
#include "core/settings/EnvironmentSettings.h"

#include <cstdint>
#include <optional>
#include <span>

namespace orvex {

struct AddressFamily;
struct CommsetFamily;

// How the list's cells show a unit of the family (the generic forms are the defaults).
enum class PortCell {
    General,   // listenPort, "/listenPort2" when set; "----" for 0, string 10200 (none) for 0xFFFF
    BothPorts, // the signal converter's two channels: "listenPort/listenPort2" always
    None,      // "----" (the vision systems)
    Px5n,      // the PX5N power monitors: "----" for port 0, "/listenPort2" when set
};
enum class StateCell {
    General,   // "---" for 0 and 1, string 10012 (initialising) above
    RunStop,   // 10010 (stopped) for 0, 10011 (running) otherwise
    Converter, // 61230 (hardware setting), 61231 (software setting), 61234 (test mode), else "---"
    Laser,     // 10010 (stopped) for 0, 10011 (running) for 1, else "---"
    JdK4,      // 61279 (continuous output) for 9, 10012 (initialising) for 2, else "---"
    Px5n,      // 10010 (stopped) for 0, 10016 (forced output) for 6, 10017 (updating) for 7, else 10011
    None,      // "---" always
};
enum class StatusCell {
    None,      // "----"
    Cassette,  // 11020 (normal), 61247 (DHCP error), 61249 (duplicate IP), 61255 (update error), else abnormal
    Converter, // 11020 (normal), 61255 (update error) for 6 and 7, else abnormal
    Logger,    // 61247 (DHCP error) for 2, else "----"
    Laser,     // status and statusDetail as four hexadecimal digits
    JdK4,      // 11020 (normal), 61247 (DHCP error) for 2, 61255 (update error) for 6, 61280 (setting
               // error) for 8, else abnormal
    Qm9Cnx2,   // as JdK4, and 61247 (DHCP error) for 4 too
    Px5n,      // status as four hexadecimal digits
};
enum class FirmwareCell {
    General,     // "1.23 " (a leading high nibble of the first byte shown as "1.0.23 ")
    Vision,      // the high nibble of the first byte always shown
    VisionKz300, // as Vision, followed by the sub-version when it is not 0
    MrSeries,    // "1.3.45": the low nibble of the second byte, then the sub-version's first byte
};

// What launching the unit's tool (command 32780, launch application, and the double-click) opens.
enum class LaunchKind {
    Tool,           // the launch path of the family's environment row
    ToolOrUnitPage, // the data loggers: the row's path, or the unit's page when the path is "http://default"
    UnitPage,       // the PX5N power monitors: the unit's own page "http://ip:port/setup/index.htm"
    ChannelTool,    // the signal converter: the row of the channel chosen in menu 157 (converter menu)
    LaunchIni,      // no row: the hand-off file "Orvex.ini" is written, then the launch finds no path
};

// What a launch hands over to the communication driver after question 61207 (hand over settings?).
enum class Handoff {
    None,        // nothing: the tool is launched at once
    DriverFiles, // the connection list (DAT) on Yes and No, the driver INI on Yes
    DriverIni,   // the driver INI on Yes only (no connection list)
};

// The driver INI block a hand-off writes.
enum class DriverIniBlock {
    None,
    Ladra,         // block E or B, by the executable of the QM-Y NC8 row's tool
    Hmi,           // block H
    ByChannelTool, // block E, B or H by the executable of the converter channel's tool
    Basic9,        // block B9, into "VORCOMMX.INI" of the driver's folder
};

// Enable rule A of command 32772 (IP address settings).
enum class IpSettingRule {
    Allowed,
    Refused,          // the vision systems and the laser markers
    FromFirmware0432, // the QM9 CPU: firmware 0x0432 and later (a leading A..F nibble cleared)
};

// How command 32773 (firmware update) brings an image to a unit of the family.
enum class FirmwarePath {
    Ftp,           // stored in the unit's "/tmp" by FTP, then installed on the 'C' request
    LoaderJdK4,    // streamed by the datagram loader: the JD-K4 image signature and password preset
    LoaderQm9Cnx2, // streamed by the datagram loader: the QM9 CNX2 image signature and password preset
    Refused,       // the KZ vision systems: message 10128 (update blocked) before any dialog
};

// One row per model code: everything that differs between the unit families, a column per
// concern. Subsystem detail tables (the address-setting family, later the settings family) stay
// in their folders and are reached through this row, never through a switch on the code.
struct UnitFamily {
    std::uint8_t code; // model code (byte 27 of the search reply); 0 in the row of unknown codes
    int typeTextId;    // string-table number of the model-type text
    EnvRow filterRow;  // the environment row whose search switch lists the code
    bool serviceModel; // listed only while "ox1374.ini" exists

    PortCell portCell;
    bool dhcpCell; // the DHCP column shows ON/OFF (else "----")
    StateCell stateCell;
    StatusCell statusCell;
    FirmwareCell firmwareCell;

    LaunchKind launch;
    std::optional<EnvRow> launchRow; // the environment row whose tool is launched
    Handoff handoff;
    DriverIniBlock driverIni;
    bool continuousOutput; // command 32823 (continuous output) applies

    IpSettingRule ruleA; // 32772 (IP address settings)
    bool firmwareUpdate; // rule B: 32773 (firmware update)
    bool settingsFile;   // rule C: 32796, 32797, 32798 (save settings, write settings, print)

    FirmwarePath firmware; // how command 32773 (firmware update) reaches the unit

    const AddressFamily* address;           // the IP-setting family (dialog, request layout, checks)
    const CommsetFamily* commset = nullptr; // the communication-settings family; null: none
};

// The row of a model code; codes not in the table get the row of unknown codes.
const UnitFamily& unitFamily(std::uint8_t modelCode);
// Every row in the order of the model-code table, the row of unknown codes last.
std::span<const UnitFamily> unitFamilies();
// True for every code of the model-code table.
bool isKnownModel(std::uint8_t modelCode);

} // namespace orvex
