/*
 * Routes the launch commands to a Launcher. For families that need it, the driver hand-off is
 * first written through HandoffFiles. The recent-tool commands go to launchRecent and the manual
 * command to openManual. The double-click and both converter commands end in launchUnitTool after
 * the optional hand-off. A converter command also stores its channel in the launcher's state,
 * where writeDriverIni later reads it.
 */
#include "core/launch/LaunchCommands.h"

#include "core/commands/Services.h"
#include "core/units/UnitFamilies.h"

namespace orvex {

namespace {
constexpr int kMsgChangeSettings = 61207;
constexpr int kMsgSelectApplication = 61237;
} // namespace

// m_handoff is declared before m_launcher, so it is built first and the launcher receives a
// constructed object; swapping the declarations would break that.
LaunchCommands::LaunchCommands(const Services& services, RunState& run, UnitSelection& selection,
                               HandoffLocations locations, LocalTimeSource localTime)
    : m_services(services), m_run(run), m_selection(selection),
      m_handoff(services.platform, services.messages, services.texts, std::move(locations), std::move(localTime)),
      m_launcher(services, run, m_handoff) {
    // Recent tools are read from the settings once, here; storeRecentTools writes them back.
    m_launcher.state().loadRecentTools(services.settings);
}

bool LaunchCommands::handlesCommand(int id) const {
    return id == cmdid::LaunchApp || (id >= cmdid::Recent1 && id <= cmdid::Recent5) || id == cmdid::ConverterCom1 ||
           id == cmdid::ConverterCom2 || id == cmdid::Manual || id == cmdid::ListDoubleClick;
}

void LaunchCommands::runCommand(int id) {
    // Recent1..Recent5 map to 1..5, so Recent3 gives 3.
    if (id == cmdid::LaunchApp)
        m_launcher.launchUnitTool(m_selection.selectedUnit());
    else if (id >= cmdid::Recent1 && id <= cmdid::Recent5)
        m_launcher.launchRecent(id - cmdid::Recent1 + 1, m_selection.selectedUnit());
    else if (id == cmdid::ConverterCom1)
        launchForChannel(ConverterChannel::Com1);
    else if (id == cmdid::ConverterCom2)
        launchForChannel(ConverterChannel::Com2);
    else if (id == cmdid::Manual)
        m_launcher.openManual();
    else if (id == cmdid::ListDoubleClick)
        onListDoubleClick();
}

void LaunchCommands::storeRecentTools() {
    m_launcher.state().storeRecentTools(m_services.settings);
}

void LaunchCommands::launchWithHandoff(const UnitRecord& unit, EnvRow row, bool writeDat) {
    const EnvRowValues& values = m_run.env[row];
    // Without a tool path, the warning is shown and nothing is written or launched.
    if (values.launchPath.empty()) {
        warn(m_services.messages, m_services.texts, kMsgSelectApplication);
        return;
    }
    if (values.changeSettings == 1) {
        MsgAnswer answer = m_services.messages.show(
            tableMessage(m_services.texts, kMsgChangeSettings, MsgIcon::Question, MsgButtons::YesNoCancel));
        // Any answer other than Yes or No, such as Cancel, stops before any file is written or the
        // tool launched.
        if (answer != MsgAnswer::Yes && answer != MsgAnswer::No)
            return;
        // No writes only the DAT line, when the family asks for it; Yes writes the DAT line, then
        // the INI. Write results are not checked, and the launch goes on.
        if (writeDat)
            m_handoff.writeDriverDat(unit);
        // The channel is the one last set by a converter command; a double-click leaves it as it
        // was.
        if (answer == MsgAnswer::Yes)
            m_handoff.writeDriverIni(unit, m_run.env, m_launcher.state().converterChannel);
    }
    m_launcher.launchUnitTool(&unit);
}

void LaunchCommands::onListDoubleClick() {
    const UnitRecord* unit = m_selection.selectedUnit();
    if (!unit)
        return;
    const UnitFamily& family = unitFamily(unit->modelCode);
    if (family.launch == LaunchKind::ChannelTool)
        return; // the list shows menu 157 (converter menu) for it; its choice comes back as 32817 or 32818
    // Only the DriverFiles hand-off also appends the DAT line; other hand-offs write the INI
    // alone.
    if (family.handoff != Handoff::None && family.launchRow)
        launchWithHandoff(*unit, *family.launchRow, family.handoff == Handoff::DriverFiles);
    else
        m_launcher.launchUnitTool(unit);
}

void LaunchCommands::launchForChannel(ConverterChannel channel) {
    // The channel is stored before the selection check, so it changes even when no unit is
    // selected.
    m_launcher.state().converterChannel = channel;
    const UnitRecord* unit = m_selection.selectedUnit();
    if (!unit)
        return;
    launchWithHandoff(*unit, channel == ConverterChannel::Com1 ? EnvRow::ChgCom1 : EnvRow::ChgCom2, false);
}

} // namespace orvex
