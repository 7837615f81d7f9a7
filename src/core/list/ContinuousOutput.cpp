#include "core/list/ContinuousOutput.h"

#include "core/protocol/Frame.h"
#include "core/units/UnitFamilies.h"
#include "core/protocol/ReplyWait.h"

namespace orvex {

std::array<std::uint8_t, 10> continuousOutputRequest(const std::array<std::uint8_t, 6>& mac, std::uint8_t newState) {
    std::array<std::uint8_t, 10> frame{};
    frame[0] = kFrameMark;
    frame[1] = cmd::Output;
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
    if (unit.operatingState == kStateInitialising) {
        warn(services.messages, services.texts, kMsgOutputWhileInitialising);
        return OutputResult::Initialising;
    }
    const auto frame = continuousOutputRequest(unit.macAddress, newState);
    std::unique_ptr<DatagramLink> link = services.links.create();
    if (!link->send(state.currentDestination, kUnitPort, frame.data(), frame.size())) {
        link->close();
        return OutputResult::NotSent;
    }
    const int result = waitReply(services, *link, cmd::Output);
    link->close();
    return result == 0 ? OutputResult::Succeeded : OutputResult::Failed;
}

OutputResult toggleContinuousOutput(const Services& services, const RunState& state, const UnitRecord& unit) {
    return setContinuousOutput(services, state, unit, unit.operatingState == 0 ? kOutputOn : kOutputOff);
}

} // namespace orvex
