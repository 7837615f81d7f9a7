#pragma once
#include "core/launch/HandoffFiles.h"
#include "core/launch/Launcher.h"

#include "core/commands/CommandIds.h"
#include "core/launch/RecentToolsSource.h"

#include <array>
#include <string>

namespace orvex {

struct RunState;
struct Services;

// The main window's launch commands: 32780 (launch application), 32809-32813 (recently
// launched tools), 32817/32818 (menu 157: the signal converter's COM1/COM2 tool), 32819 (user's
// manual) and the double-click on a unit row (cmdid::ListDoubleClick). Menu 157 itself is shown
// by the list, which routes the choice here.
class LaunchCommands : public CommandTarget, public RecentToolsSource {
public:
    LaunchCommands(const Services& services, RunState& run, UnitSelection& selection,
                   HandoffLocations locations = defaultHandoffLocations(),
                   LocalTimeSource localTime = currentLocalTime);

    bool handlesCommand(int id) const override;
    void runCommand(int id) override;

    // The five recently launched tools, most recent first, for the list's context menu.
    std::array<std::string, keys::kRecentToolCount> recentTools() const override {
        return m_launcher.state().recentTools;
    }
    // Stores them as "OpenApp"/"OpenApp1".."OpenApp5" (what the list does with recentTools() each
    // time its context menu opens; changes made after the last opening are not kept).
    void storeRecentTools();

    // The double-click dispatch by family.
    void onListDoubleClick();
    // Commands 32817/32818.
    void launchForChannel(ConverterChannel channel);

    Launcher& launcher() { return m_launcher; }
    HandoffFiles& handoff() { return m_handoff; }

private:
    // A launch that may first hand the unit to the driver: 61237 on an empty launch path, the
    // question 61207 when the row asks for it.
    void launchWithHandoff(const UnitRecord& unit, EnvRow row, bool writeDat);

    const Services& m_services;
    RunState& m_run;
    UnitSelection& m_selection;
    HandoffFiles m_handoff;
    Launcher m_launcher;
};

} // namespace orvex
