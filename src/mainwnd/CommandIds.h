#pragma once

namespace orvex {

// Command identifiers of the main window (menus, tool bar, accelerators, context menu).
namespace cmdid {
inline constexpr int SetIp = 32772, FirmwareUpdate = 32773, ClearList = 32776, SearchNoStore = 32778,
                     Search = 32779, LaunchApp = 32780, SetMac = 32781, ColumnName = 32783, ColumnIp = 32784,
                     ColumnDhcp = 32785, ColumnModel = 32786, ColumnMac = 32787, ColumnFirmware = 32788,
                     ColumnState = 32789, ColumnStatus = 32790, ColumnPort = 32791, Environment = 32792,
                     CommSettings = 32795, SaveSettings = 32796, WriteSettings = 32797, Print = 32798,
                     Recent1 = 32809, Recent5 = 32813, ConverterCom1 = 32817, ConverterCom2 = 32818,
                     Manual = 32819, PcAddress = 32821, ContinuousOutput = 32823, About = 57664, Exit = 57665,
                     ViewToolBar = 59392, ViewStatusBar = 59393, DirectedAddress = 169 /* Ctrl+I, no menu */;
}

// Something that handles main-window commands: the list view and the application. The main
// frame asks it whether a command is enabled or checked whenever it updates its menus and tool
// bar; a command no target handles stays disabled.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    virtual bool handlesCommand(int id) const = 0;
    virtual bool commandEnabled(int /*id*/) const { return true; }
    virtual bool commandChecked(int /*id*/) const { return false; }
    virtual void runCommand(int id) = 0;
};

} // namespace orvex
