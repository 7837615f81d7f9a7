#pragma once

namespace orvex {
struct UnitRecord;
}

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
                     ViewToolBar = 59392, ViewStatusBar = 59393;
// Internal commands without a menu item: the double-click on a unit row (not a converter), and
// the hidden Ctrl+I shortcut that opens dialog 169.
inline constexpr int ListDoubleClick = 1, DirectedAddress = 169;
// The hidden Ctrl+M shortcut: the MAC setting of 32781, silent when no unit is selected.
inline constexpr int SetMacKey = 2;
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

// The selected unit of the list: the record at the row that carries the selection mark, or null.
class UnitSelection {
public:
    virtual ~UnitSelection() = default;
    virtual const UnitRecord* selectedUnit() const = 0;
};

// The main frame's command routing: menus, tool bar, accelerators, the context menu and the
// double-click all go through it. A command is enabled when a registered target handles it, the
// target enables it and the enable rule of the selected unit allows it (EnableRules.h).
class CommandRouter {
public:
    virtual ~CommandRouter() = default;
    virtual void dispatch(int id) = 0;
    virtual bool isEnabled(int id) const = 0;
    virtual bool isChecked(int id) const = 0;
};

} // namespace orvex
