/*
 * Maps each launch command id onto one Launcher call, reading the selected unit once and passing
 * it to every call except openManual().
 */
#include "gui/launch/LaunchCommands.h"

#include "core/commands/CommandIds.h"
#include "core/launch/Launcher.h"

namespace orvex {

bool LaunchCommands::handlesCommand(int id) const {
    // The recent-tool ids are taken as one contiguous range here, as in runCommand().
    return id == cmdid::LaunchApp || (id >= cmdid::Recent1 && id <= cmdid::Recent5) || id == cmdid::ConverterCom1 ||
           id == cmdid::ConverterCom2 || id == cmdid::Manual || id == cmdid::ListDoubleClick;
}

void LaunchCommands::runCommand(int id) {
    const UnitRecord* unit = m_selection.selectedUnit();
    if (id == cmdid::LaunchApp)
        m_launcher.launchUnitTool(unit);
    else if (id >= cmdid::Recent1 && id <= cmdid::Recent5)
        m_launcher.launchRecent(id - cmdid::Recent1 + 1, unit);
    else if (id == cmdid::ConverterCom1)
        m_launcher.launchForChannel(ConverterChannel::Com1, unit);
    else if (id == cmdid::ConverterCom2)
        m_launcher.launchForChannel(ConverterChannel::Com2, unit);
    else if (id == cmdid::Manual)
        m_launcher.openManual();
    else if (id == cmdid::ListDoubleClick)
        m_launcher.launchFromList(unit);
}

} // namespace orvex
