/*
 * Switches the continuous output of units whose family has it. The request frame is built from the
 * MAC address and the new state, sent to the current destination, and answered by an 'f' reply,
 * and every attempt is logged. runContinuousOutput copies the selected record and passes it to
 * toggleContinuousOutput, which picks on or off and calls setContinuousOutput. setContinuousOutput
 * maps the exchange's end to an OutputResult.
 */
#include "core/list/ContinuousOutput.h"

#include "core/protocol/Exchange.h"
#include "core/protocol/Frame.h"
#include "core/protocol/UnitWriteLog.h"
#include "core/units/UnitFamilies.h"
#include "core/util/Messages.h"

namespace orvex {

bool continuousOutputOn(const UnitRecord* unit) {
    // Both the family flag and operating state 9 are needed; a null unit gives false.
    return unit && unitFamily(unit->modelCode).continuousOutput && unit->operatingState == kOutputOn;
}

std::array<std::uint8_t, 10> continuousOutputRequest(const std::array<std::uint8_t, 6>& mac, std::uint8_t newState) {
    std::array<std::uint8_t, 10> frame{};
    frame[0] = kFrameMark;
    frame[1] = cmd::Output;
    // Byte 2 is always zero; the MAC address fills bytes 3 to 8.
    frame[2] = 0;
    for (std::size_t i = 0; i < mac.size(); ++i)
        frame[3 + i] = mac[i];
    frame[9] = newState;
    return frame;
}

OutputResult setContinuousOutput(const Services& services, const RunState& state, const UnitRecord& unit,
                                 std::uint8_t newState) {
    if (!unitFamily(unit.modelCode).continuousOutput)
        return OutputResult::NotApplicable;
    // The initialising check comes before the frame is built, so nothing is sent or logged in that
    // state.
    if (unit.operatingState == kStateInitialising) {
        warn(services.messages, services.texts, kMsgOutputWhileInitialising);
        return OutputResult::Initialising;
    }
    const auto frame = continuousOutputRequest(unit.macAddress, newState);
    const CommandResult result = exchangeWithUnit(services, state.currentDestination, frame, cmd::Output);
    // The write is logged whatever the outcome, before the result is mapped.
    logUnitWrite(services, unit, "output", {{"output", newState == kOutputOn ? "on" : "off"}}, result);
    // Only a send failure is told apart from other failures; any other unsuccessful end becomes
    // Failed.
    if (result.end == CommandEnd::SendFailed)
        return OutputResult::NotSent;
    return result.succeeded() ? OutputResult::Succeeded : OutputResult::Failed;
}

OutputResult runContinuousOutput(const Services& services, RunState& state, const UnitRecord* selected) {
    if (!selected)
        return OutputResult::NotApplicable;
    const UnitRecord unit = *selected; // the command must not hold on to the list
    return toggleContinuousOutput(services, state, unit);
}

OutputResult toggleContinuousOutput(const Services& services, const RunState& state, const UnitRecord& unit) {
    // State 0 requests 9; any other state, including 2 and 9, requests 0.
    return setContinuousOutput(services, state, unit, unit.operatingState == 0 ? kOutputOn : kOutputOff);
}

} // namespace orvex
