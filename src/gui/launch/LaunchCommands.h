#pragma once
#include "core/commands/CommandTarget.h"
#include "core/commands/UnitSelection.h"

namespace orvex {

class Launcher;

// The launch commands of the main window: 32780 (launch application), 32809-32813 (recently
// launched tools), 32817/32818 (menu 157: the signal converter's COM1/COM2 tool), 32819 (user's
// manual) and the double-click on a unit row (cmdid::ListDoubleClick). Menu 157 itself is shown
// by the list, which routes the choice here.
class LaunchCommands : public CommandTarget {
public:
    LaunchCommands(const UnitSelection& selection, Launcher& launcher) : m_selection(selection), m_launcher(launcher) {}

    bool handlesCommand(int id) const override;
    void runCommand(int id) override;

private:
    const UnitSelection& m_selection;
    Launcher& m_launcher;
};

} // namespace orvex
