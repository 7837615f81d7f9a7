#pragma once
#include "core/commands/RunState.h"
#include "core/commands/Services.h"
#include "core/units/UnitRecord.h"

#include <array>
#include <cstdint>

namespace orvex {

// Output states of the JD-K4 displacement-sensor controller's 'f' request.
inline constexpr std::uint8_t kOutputOn = 9;
inline constexpr std::uint8_t kOutputOff = 0;
inline constexpr std::uint8_t kStateInitialising = 2;
inline constexpr int kMsgOutputWhileInitialising = 10131;

// How a continuous-output command ended. Every message was shown where it arose.
enum class OutputResult {
    NotApplicable, // the unit is not a JD-K4: nothing done
    Initialising,  // the unit initialises: message 10131 (not while initialising) shown, nothing sent
    NotSent,       // the link could not send (it reported why)
    Failed,        // the unit did not confirm (the reply wait reported why)
    Succeeded,     // confirmed; message 10130 (operating state updated) shown
};

// True when the unit has continuous output (a JD-K4) and it is on: the check mark of command
// 32823 (continuous output).
bool continuousOutputOn(const UnitRecord* unit);

// The 10-byte request: 0x88 'f' 0x00, the six MAC bytes, the new state.
std::array<std::uint8_t, 10> continuousOutputRequest(const std::array<std::uint8_t, 6>& mac, std::uint8_t newState);

// Switches the continuous output of a JD-K4 to `newState` (kOutputOn or kOutputOff): refuses with
// message 10131 (not while initialising) while the unit initialises; otherwise sends the request to currentDestination
// and waits for the 'f' reply.
OutputResult setContinuousOutput(const Services& services, const RunState& state, const UnitRecord& unit,
                                 std::uint8_t newState);

// On when the unit's output is stopped (state 0), off for every other state.
OutputResult toggleContinuousOutput(const Services& services, const RunState& state, const UnitRecord& unit);

// Command 32823 (continuous output) of the list's context menu for the selected unit; nothing
// happens without a selection or for a unit other than a JD-K4.
OutputResult runContinuousOutput(const Services& services, RunState& state, const UnitRecord* selected);

} // namespace orvex
