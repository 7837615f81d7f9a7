/*
 * Judges dialog 153's converter form in passes and stops at the first refusal: every box must
 * parse, then the delay-loop count must fit its byte, then each port's numbers must lie in range,
 * then the two listening ports must differ. Later passes take the parsed numbers for granted.
 * checkConverterSettings builds the form from a record and runs the same check.
 */
#include "core/commset/ConverterCheck.h"

namespace orvex {

using namespace converter;
using namespace convertermsg;
namespace ctl = convertercontrol;

namespace {
// The messages of one port's range checks.
struct PortMessages {
    int port, timeoutMs, timeoutSeconds, idle, endWait;
};
// Indexed by the port number p (converter::kCom1 = 0, kCom2 = 1), so each port reports its own
// message for the same kind of range failure.
constexpr std::array<PortMessages, kPortCount> kPortMessages = {{
    {Com1Port, Com1TimeoutMs, Com1TimeoutSeconds, Com1Idle, Com1EndWait},
    {Com2Port, Com2TimeoutMs, Com2TimeoutSeconds, Com2Idle, Com2EndWait},
}};

constexpr std::uint32_t kPortMin = 1, kPortMax = 32767;
constexpr std::uint32_t kTimeoutMsMin = 10;
constexpr std::uint32_t kTimeoutSecondsMin = 61, kTimeoutSecondsMax = 300;
constexpr std::uint32_t kIdleMax = 1800;
constexpr std::uint32_t kEndWaitMax = 255;
// The frame carries the delay-loop count in one byte: a larger or negative count would reach the
// unit as another number.
constexpr std::int32_t kDelayLoopMin = 0, kDelayLoopMax = 255;

ConverterCheckFailure failure(int message, int control, std::optional<int> port) {
    return {SettingsCheckFailure{message, control, {}}, port};
}

// A port's boxes as numbers; they all parsed when the first step passed.
struct PortNumbers {
    std::uint32_t listenPort, receiveTimeout, idleTime, endWaitTime;
};
// value_or(0) only matters for a box that fails to parse; checkConverterForm calls this only after
// every box parsed.
PortNumbers numbersOf(const ConverterPortForm& port) {
    return {parseConverterUnsigned(port.listenPort).value_or(0),
            parseConverterUnsigned(port.receiveTimeout).value_or(0), parseConverterUnsigned(port.idleTime).value_or(0),
            parseConverterUnsigned(port.endWaitTime).value_or(0)};
}

// The time-out box is judged in the unit the check box selects, before any bias: with longTimeout,
// text 61 passes and 60 fails with the seconds message; without it, 60 passes as milliseconds and
// 9 fails.
std::optional<ConverterCheckFailure> checkRanges(const ConverterPortForm& port, int p) {
    const PortMessages& m = kPortMessages[static_cast<std::size_t>(p)];
    const PortNumbers n = numbersOf(port);
    if (n.listenPort < kPortMin || n.listenPort > kPortMax)
        return failure(m.port, ctl::ListenPort, p);
    if (port.longTimeout) {
        if (n.receiveTimeout < kTimeoutSecondsMin || n.receiveTimeout > kTimeoutSecondsMax)
            return failure(m.timeoutSeconds, ctl::Timeout, p);
    } else if (n.receiveTimeout < kTimeoutMsMin || n.receiveTimeout > kTimeoutMsMax) {
        return failure(m.timeoutMs, ctl::Timeout, p);
    }
    if (n.idleTime > kIdleMax)
        return failure(m.idle, ctl::IdleTime, p);
    if (n.endWaitTime > kEndWaitMax)
        return failure(m.endWait, ctl::EndWait, p);
    return std::nullopt;
}
} // namespace

std::optional<ConverterCheckFailure> checkConverterForm(const ConverterForm& form) {
    for (int p = 0; p < kPortCount; ++p) {
        const ConverterPortForm& port = form.ports[static_cast<std::size_t>(p)];
        const std::pair<const std::string*, int> boxes[] = {{&port.listenPort, ctl::ListenPort},
                                                            {&port.receiveTimeout, ctl::Timeout},
                                                            {&port.idleTime, ctl::IdleTime},
                                                            {&port.endWaitTime, ctl::EndWait}};
        // All four boxes of COM1 are parsed before any of COM2, and both ports before the
        // delay-loop count, so a bad COM2 box is reported ahead of a bad count.
        for (const auto& [text, control] : boxes)
            if (!parseConverterUnsigned(*text))
                return failure(NotUnsigned, control, p);
    }
    const std::optional<std::int32_t> delayLoop = parseConverterInteger(form.delayLoopCount);
    if (!delayLoop)
        return failure(NotInteger, ctl::DelayLoop, std::nullopt);
    if (*delayLoop < kDelayLoopMin || *delayLoop > kDelayLoopMax)
        return ConverterCheckFailure{SettingsCheckFailure{IntegerRange,
                                                          ctl::DelayLoop,
                                                          {std::int64_t{kDelayLoopMin}, std::int64_t{kDelayLoopMax}}},
                                     std::nullopt};

    for (int p = 0; p < kPortCount; ++p)
        if (auto refused = checkRanges(form.ports[static_cast<std::size_t>(p)], p))
            return refused;

    // Compared as parsed numbers, so texts " 502" and "+502" are the same port; the refusal names
    // no port.
    if (numbersOf(form.ports[kCom1]).listenPort == numbersOf(form.ports[kCom2]).listenPort)
        return failure(SamePorts, ctl::ListenPort, std::nullopt);
    return std::nullopt;
}

// The unit record is unused, and the port that ConverterCheckFailure names is dropped because
// SettingsCheckFailure has no place for it.
std::optional<SettingsCheckFailure> checkConverterSettings(const CommSettings& settings, const UnitRecord&) {
    if (auto refused = checkConverterForm(converterFormFrom(settings)))
        return refused->failure;
    return std::nullopt;
}

} // namespace orvex
