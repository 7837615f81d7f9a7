/*
 * Carries out the launch commands. launchTarget resolves a unit through its family's launch kind
 * and the environment rows to a path, a unit page or the "Orvex.ini" hand-off. Launcher then
 * checks that a file path exists, may ask the hand-off question, opens the target through the
 * platform shell and records it in LaunchState. List launches run in order through launchFromList,
 * then launchWithHandoff (presence check and question), then launchUnitTool, which repeats the
 * table lookup. The converter channel stored in m_state links launchForChannel to later lookups.
 */
#include "core/launch/Launcher.h"

#include "core/util/PathText.h"

#include "core/commands/RunState.h"
#include "core/commands/Services.h"
#include "core/launch/LaunchIni.h"
#include "core/settings/SettingsKeys.h"
#include "core/units/UnitFamilies.h"
#include "core/util/Messages.h"
#include "core/util/Platform.h"
#include "core/util/TextFunctions.h"

#include <cstdio>
#include <system_error>

namespace orvex {

namespace {

constexpr int kMsgFileNotOpened = 10125;
constexpr int kMsgUrlNotOpened = 10107;
constexpr int kMsgChangeSettings = 61207;
constexpr int kMsgSelectApplication = 61237;
constexpr const char* kWebDefault = "http://default";
constexpr const char* kManualJapanese = "OXUMJ.pdf";
constexpr const char* kManualEnglish = "ZEZID.udu";

// A drive letter marks a file path; anything else is taken for a URL or a name the shell looks up.
// Where paths have no drive letters an absolute path is a file path too.
bool isFilePath(const std::string& path) {
    return (path.size() > 1 && path[1] == ':')
#ifndef _WIN32
           || (!path.empty() && path.front() == '/')
#endif
        ;
}

} // namespace

LaunchTarget launchTarget(const UnitRecord& unit, const EnvironmentSettings& env, ConverterChannel channel) {
    LaunchTarget target;
    const std::string ip = ipToText(unit.ipAddress);
    const UnitFamily& family = unitFamily(unit.modelCode);
    // The unit page returns at once and never reads an environment row. Every other kind may take
    // its path from the row chosen here.
    switch (family.launch) {
    case LaunchKind::UnitPage:
        target.launchPath = "http://" + ip + ":" + std::to_string(unit.port1()) + "/setup/index.htm";
        return target;
    case LaunchKind::ChannelTool:
        // With no channel chosen the row stays unset, so the launch path stays empty and
        // launchUnitTool shows 61237.
        if (channel == ConverterChannel::Com1)
            target.row = EnvRow::ChgCom1;
        else if (channel == ConverterChannel::Com2)
            target.row = EnvRow::ChgCom2;
        break;
    case LaunchKind::LaunchIni:
        target.launchIni = true;
        break;
    case LaunchKind::Tool:
        target.row = family.launchRow;
        break;
    case LaunchKind::ToolOrUnitPage:
        target.row = family.launchRow;
        // The address is used only when the row's launch path equals kWebDefault; otherwise the
        // row's path is launched as usual.
        target.address = "http://" + ip + "/setup/";
        break;
    }
    if (target.row)
        target.launchPath = env[*target.row].launchPath;
    return target;
}

Launcher::Launcher(const Services& services, RunState& run, HandoffLocations locations, LocalTimeSource localTime)
    : m_services(services), m_run(run),
      m_handoff(services.platform, services.messages, services.texts, std::move(locations), std::move(localTime)) {
    // The recent tools come from the settings only here, when the launcher is made.
    m_state.loadRecentTools(services.settings);
}

bool Launcher::launchUnitTool(const UnitRecord* unit) {
    if (!unit)
        return false;
    LaunchTarget target = launchTarget(*unit, m_run.env, m_state.converterChannel);
    // The ini is written before the empty-path check, so it is written even when nothing is
    // launched afterwards.
    if (target.launchIni)
        writeLaunchIni(executableFolder(m_services.platform.executablePath()), std::to_string(unit->modelCode),
                       ipToText(unit->ipAddress), std::to_string(unit->operatingState));
    if (target.launchPath.empty()) {
        warn(m_services.messages, m_services.texts, kMsgSelectApplication);
        return false;
    }
    // The unit's own page is opened without the presence check and does not enter the recent list.
    if (target.launchPath == kWebDefault && !target.address.empty()) {
        m_state.lastLaunched = target.address;
        m_services.platform.shellOpen(target.address);
        return true;
    }
    // lastLaunched is set before the presence check, so it names the path even when the launch
    // fails.
    m_state.lastLaunched = target.launchPath;
    if (!toolPresent(target.launchPath))
        return false;
    if (!m_services.platform.shellOpen(target.launchPath)) {
        const bool filePath = isFilePath(target.launchPath);
        m_services.messages.show(
            namingMessage(m_services.texts, filePath ? kMsgFileNotOpened : kMsgUrlNotOpened, target.launchPath));
        return false;
    }
    // Only a launch the shell accepted moves the path to the front of the recent list.
    m_state.putRecentFirst(target.launchPath);
    return true;
}

void Launcher::launchRecent(int k, const UnitRecord* unit) {
    if (k < 1 || k > keys::kRecentToolCount)
        return;
    const std::string entry = m_state.recentTools[static_cast<std::size_t>(k - 1)];
    if (entry.empty())
        return;
    m_state.lastLaunched = entry;
    // Matching is by substring anywhere in the path, so any entry containing either file name
    // counts as a driver tool.
    bool driverTool =
        entry.find("Ladra_Basic.exe") != std::string::npos || entry.find("HVSTUDIO.EXE") != std::string::npos;
    // Without a selected unit there is nothing to hand off, so nothing to ask. A tool that is no
    // longer there is named once, before any question.
    if (toolPresent(entry) && (!(driverTool && unit) || offerHandoff(*unit, true)))
        m_services.platform.shellOpen(entry);
    // The entry moves to the front even when the tool was absent or the operator cancelled.
    m_state.moveRecentFirst(k);
}

bool Launcher::offerHandoff(const UnitRecord& unit, bool writeDat) {
    const MsgAnswer answer = m_services.messages.show(
        tableMessage(m_services.texts, kMsgChangeSettings, MsgIcon::Question, MsgButtons::YesNoCancel));
    // Cancel, and any answer other than Yes or No, writes no file.
    if (answer != MsgAnswer::Yes && answer != MsgAnswer::No)
        return false;
    // The connection list is written before the INI, on Yes and No alike.
    if (writeDat)
        m_handoff.writeDriverDat(unit);
    if (answer == MsgAnswer::Yes)
        m_handoff.writeDriverIni(unit, m_run.env, m_state.converterChannel);
    return true;
}

void Launcher::launchWithHandoff(const UnitRecord& unit, EnvRow row, bool writeDat) {
    const EnvRowValues& values = m_run.env[row];
    if (values.launchPath.empty()) {
        warn(m_services.messages, m_services.texts, kMsgSelectApplication);
        return;
    }
    // A tool that is not there ends the launch with one message naming it, before the question
    // and the hand-off files, which would only fail after it.
    if (!toolPresent(values.launchPath))
        return;
    // The question comes only when the row's changeSettings is 1; any other value launches without
    // hand-off files.
    if (values.changeSettings == 1 && !offerHandoff(unit, writeDat))
        return;
    // launchUnitTool repeats the lookup. launchForChannel stores the channel before calling here,
    // so that lookup reaches the same ChgCom row.
    launchUnitTool(&unit);
}

void Launcher::launchFromList(const UnitRecord* unit) {
    if (!unit)
        return;
    const UnitFamily& family = unitFamily(unit->modelCode);
    if (family.launch == LaunchKind::ChannelTool)
        return; // the list shows menu 157 (converter menu); its choice comes back as 32817 (COM1) or 32818 (COM2)
    // A hand-off family without a launch row falls back to the plain launch with no question. The
    // connection list is written only for Handoff::DriverFiles.
    if (family.handoff != Handoff::None && family.launchRow)
        launchWithHandoff(*unit, *family.launchRow, family.handoff == Handoff::DriverFiles);
    else
        launchUnitTool(unit);
}

void Launcher::launchForChannel(ConverterChannel channel, const UnitRecord* unit) {
    // The channel is remembered even when no unit is selected.
    m_state.converterChannel = channel;
    if (!unit)
        return;
    launchWithHandoff(*unit, channel == ConverterChannel::Com1 ? EnvRow::ChgCom1 : EnvRow::ChgCom2, false);
}

bool Launcher::openManual() {
    // Language 0 chooses kManualJapanese; any other value chooses kManualEnglish.
    const char* name = keys::Language.read(m_services.settings) != 0 ? kManualEnglish : kManualJapanese;
    std::error_code ec;
    std::filesystem::path manual = std::filesystem::absolute(m_run.workingDirectory / name, ec);
    // When the absolute form cannot be built, the path relative to the working directory is used
    // as it stands.
    if (ec)
        manual = m_run.workingDirectory / name;
    if (m_services.platform.shellOpen(pathToUtf8(manual)))
        return true;
    m_services.messages.show(namingMessage(m_services.texts, kMsgFileNotOpened, pathToUtf8(manual)));
    return false;
}

bool Launcher::toolPresent(const std::string& path) {
    // URLs and bare names pass unchecked; only a file path is tested for existence.
    if (!isFilePath(path) || m_services.platform.pathExists(path))
        return true;
    m_services.messages.show(namingMessage(m_services.texts, kMsgFileNotOpened, path));
    return false;
}

} // namespace orvex
