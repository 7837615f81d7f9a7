#pragma once
#include "core/launch/HandoffFiles.h"
#include "core/launch/LaunchState.h"

#include <optional>
#include <string>

namespace orvex {

struct RunState;
struct Services;
struct UnitRecord;

// What the launch table gives for a unit.
struct LaunchTarget {
    std::optional<EnvRow> row; // the family's row of the environment settings, if any
    std::string launchPath;    // empty: nothing to launch (61237)
    std::string address;       // the unit's own page beside the path (the data loggers)
    bool launchIni = false;    // a code without a row: the launch hand-off "Orvex.ini" first
};

// The launch table by model code. The converter's row follows the channel chosen last; with
// none chosen its launch path counts as empty.
LaunchTarget launchTarget(const UnitRecord& unit, const EnvironmentSettings& env, ConverterChannel channel);

// Opens the family's tool or the unit's web page, the recently launched tools and the manual.
// Everything is opened through the platform's shell as a path or URL, never as a command line.
class Launcher {
public:
    Launcher(const Services& services, RunState& run, HandoffFiles& handoff);

    // Launch for the unit (null: no selected unit, failure without a message).
    bool launchUnitTool(const UnitRecord* unit);
    // Launch recently launched tool k (1..5); `unit` receives the hand-off when asked for.
    void launchRecent(int k, const UnitRecord* unit);
    // The user's manual of the language in "Enviroment"/"Language", from the working directory.
    bool openManual();

    LaunchState& state() { return m_state; }
    const LaunchState& state() const { return m_state; }

private:
    const Services& m_services;
    RunState& m_run;
    HandoffFiles& m_handoff;
    LaunchState m_state;
};

} // namespace orvex
