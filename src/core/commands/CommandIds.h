#pragma once

namespace orvex {

// Command identifiers of the main window (menus, tool bar, accelerators, context menu).
namespace cmdid {
inline constexpr int SetIp = 32772, FirmwareUpdate = 32773, ClearList = 32776, SearchNoStore = 32778, Search = 32779,
                     LaunchApp = 32780, SetMac = 32781, ColumnName = 32783, ColumnIp = 32784, ColumnDhcp = 32785,
                     ColumnModel = 32786, ColumnMac = 32787, ColumnFirmware = 32788, ColumnState = 32789,
                     ColumnStatus = 32790, ColumnPort = 32791, Environment = 32792, CommSettings = 32795,
                     SaveSettings = 32796, WriteSettings = 32797, Print = 32798, Recent1 = 32809, Recent5 = 32813,
                     ConverterCom1 = 32817, ConverterCom2 = 32818, Manual = 32819, PcAddress = 32821,
                     ContinuousOutput = 32823, ExportList = 32830, FileNew = 57600, About = 57664, Exit = 57665,
                     ViewToolBar = 59392, ViewStatusBar = 59393;
// Internal commands without a menu item: the double-click on a unit row (not a converter), and
// the hidden Ctrl+I shortcut that opens dialog 169 (directed search).
inline constexpr int ListDoubleClick = 1, DirectedAddress = 169;
// The hidden Ctrl+M shortcut: command 32781 (MAC address setting), silent when no unit is selected.
inline constexpr int SetMacKey = 2;
} // namespace cmdid

} // namespace orvex
