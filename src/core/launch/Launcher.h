#pragma once
#include "core/launch/HandoffFiles.h"
#include "core/launch/LaunchState.h"
#include "core/settings/EnvironmentSettings.h"

#include <optional>
#include <string>

namespace orvex {

struct RunState;
struct Services;
struct UnitRecord;

// What the launch table gives for a unit.
struct LaunchTarget {
    std::optional<EnvRow> row; // the family's row of the environment settings, if any
    std::string launchPath;    // empty: nothing to launch (message 61237, select the application)
    std::string address;       // the unit's own page beside the path (the data loggers)
    bool launchIni = false;    // a code without a row: the launch hand-off "Orvex.ini" first
};

// The launch table by model code. The converter's row follows the channel chosen last; with
// none chosen its launch path counts as empty.
LaunchTarget launchTarget(const UnitRecord& unit, const EnvironmentSettings& env, ConverterChannel channel);

// The launch commands: the family's tool or the unit's web page, the recently launched tools, the
// user's manual, and the hand-off to the communication driver that a launch may offer first.
// Everything is opened through the platform's shell as a path or URL, never as a command line.
// Holds what the launch remembers during a run (LaunchState); the recent tools are read from the
// store when it is made.
class Launcher {
public:
    Launcher(const Services& services, RunState& run, HandoffLocations locations = defaultHandoffLocations(),
             LocalTimeSource localTime = currentLocalTime);

    // Command 32780 (launch application) for the unit (null: no selected unit, failure without a
    // message).
    bool launchUnitTool(const UnitRecord* unit);
    // Commands 32809..32813 (recently launched tools): tool k (1..5); `unit` receives the hand-off when
    // asked for.
    void launchRecent(int k, const UnitRecord* unit);
    // Command 32819 (user's manual): the user's manual of the language in "Enviroment"/"Language", from the
    // working directory.
    bool openManual();
    // The double-click on a unit's row, by family: the tool, after the hand-off when the family
    // has one. Nothing for the signal converter, whose menu 157 (converter menu) the list shows.
    void launchFromList(const UnitRecord* unit);
    // Commands 32817 (COM1) and 32818 (COM2) of menu 157 (converter menu): the converter channel's tool for the unit;
    // the channel is remembered for later launches.
    void launchForChannel(ConverterChannel channel, const UnitRecord* unit);

    LaunchState& state() { return m_state; }
    const LaunchState& state() const { return m_state; }

private:
    // A launch from the environment row that may first hand the unit to the driver: 61237 (select
    // an application) on an empty launch path, the question 61207 when the row asks for it.
    void launchWithHandoff(const UnitRecord& unit, EnvRow row, bool writeDat);
    // Question 61207 (hand over the settings?): on Yes or No the connection list (when `writeDat`)
    // and on Yes the driver INI are written. False when the operator cancels.
    bool offerHandoff(const UnitRecord& unit, bool writeDat);
    // False, after message 10125 naming it, when `path` is a file path with nothing there (URLs
    // and bare names are the shell's to judge).
    bool toolPresent(const std::string& path);

    const Services& m_services;
    RunState& m_run;
    HandoffFiles m_handoff;
    LaunchState m_state;
};

} // namespace orvex
