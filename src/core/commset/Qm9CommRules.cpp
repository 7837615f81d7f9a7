/*
 * Implements dialog 180's rules. It reads a record into the form, derives the mode bytes and
 * enable states from the four lists, checks the five number boxes and the address, and writes the
 * form back. qm9ClientCase decides which pair of boxes is enabled, checked and stored.
 * checkQm9Settings runs the option dialog's check first, then this dialog's, passing serverPort2
 * as the tool port that the user port must not equal. confirmQm9Settings feeds qm9CommFormOf's
 * form straight into qm9CommResult.
 */
#include "core/commset/Qm9CommRules.h"

#include "core/address/AddressRules.h"
#include "core/commset/NumberBox.h"
#include "core/commset/Qm9OptionRules.h"
#include "core/units/UnitRecord.h"

#include <array>

namespace orvex {

namespace {
constexpr std::uint32_t kPortLow = 502, kPortHigh = 65534, kIdleMax = 1800, kUnitProtocolPort = 9090;

bool outsidePortRange(std::uint32_t port) {
    return port < kPortLow || port > kPortHigh;
}

// Bit n of flags as 0 or 1; for example protocolFlags 0x81 gives protocol 1 (bit 7) and commMode 1
// (bit 0).
int bit(std::int32_t flags, int n) {
    return (flags >> n) & 1;
}

struct Boxes {
    std::uint32_t listenPort, serverIdle, peerPort, localPort, clientIdle;
};

// The five boxes as numbers; none when one holds no number.
std::optional<Boxes> numbers(const Qm9CommForm& f) {
    const std::array<std::optional<std::uint32_t>, 5> v = {numberBoxValue(f.listenPort), numberBoxValue(f.serverIdle),
                                                           numberBoxValue(f.peerPort), numberBoxValue(f.localPort),
                                                           numberBoxValue(f.clientIdle)};
    // One box without a number makes the whole set unavailable.
    for (const auto& x : v)
        if (!x)
            return std::nullopt;
    return Boxes{*v[0], *v[1], *v[2], *v[3], *v[4]};
}
} // namespace

Qm9CommForm qm9CommFormOf(const CommSettings& s) {
    Qm9CommForm f;
    // Only bits 7 and 0 of each flag byte are read, and qm9CommResult rebuilds the bytes from
    // these alone, so any other bits of the record are dropped.
    f.protocol = bit(s.protocolFlags, 7);
    f.commMode = bit(s.protocolFlags, 0);
    f.operationMode = bit(s.connectionFlags, 0);
    f.sendMethod = bit(s.connectionFlags, 7);
    f.listenPort = numberBoxText(s.serverPort);
    f.serverIdle = numberBoxText(s.serverIdleTime);
    f.peerPort = numberBoxText(s.peerPort);
    f.localPort = numberBoxText(s.localPort);
    f.clientIdle = numberBoxText(s.clientIdleTime);
    f.peerAddress = s.peerAddress;
    return f;
}

std::int32_t qm9ProtocolFlags(const Qm9CommForm& f) {
    // For example, UDP general-purpose gives 1 + 128 x 1 = 129 (0x81).
    return f.commMode + 128 * f.protocol;
}

std::int32_t qm9ConnectionFlags(const Qm9CommForm& f) {
    // The send method counts only over UDP: TCP with BROADCAST selected still yields just the
    // operation mode.
    return f.operationMode + (f.protocol == 1 ? 128 * f.sendMethod : 0);
}

bool qm9ClientCase(const Qm9CommForm& f) {
    // UDP general-purpose counts as a client whatever the operation mode list holds.
    return f.operationMode == 1 || (f.protocol == 1 && f.commMode == 1);
}

Qm9CommEnables qm9CommEnables(const Qm9CommForm& f) {
    const bool udp = f.protocol == 1;
    const bool udpGeneral = udp && f.commMode == 1;
    const bool client = qm9ClientCase(f);
    Qm9CommEnables e;
    // In UDP general-purpose the case is fixed as client, so the operation mode list and both
    // group frames are disabled.
    e.operationMode = !udpGeneral;
    e.serverGroup = !udpGeneral;
    e.clientGroup = !udpGeneral;
    e.sendMethod = udp;
    e.listenPort = !client;
    e.serverIdle = !client;
    // Over UDP with BROADCAST the destination address box is disabled, while the client port and
    // idle boxes stay enabled.
    e.peerAddress = client && !(udp && f.sendMethod == 1);
    e.peerPort = client;
    e.localPort = client;
    e.clientIdle = client;
    return e;
}

std::optional<SettingsCheckFailure> takeQm9CommBoxes(const Qm9CommForm& f) {
    const std::array<std::pair<const std::string*, int>, 5> boxes = {{{&f.listenPort, qm9ctl::ListenPort},
                                                                      {&f.serverIdle, qm9ctl::ServerIdle},
                                                                      {&f.peerPort, qm9ctl::PeerPort},
                                                                      {&f.localPort, qm9ctl::LocalPort},
                                                                      {&f.clientIdle, qm9ctl::ClientIdle}}};
    // Stops at the first box without a number, in array order.
    for (const auto& [text, control] : boxes)
        if (!numberBoxValue(*text))
            return SettingsCheckFailure{kNotNumberMessage, control, {}};
    return std::nullopt;
}

std::vector<SettingsCheckFailure> qm9CommFailures(const Qm9CommForm& f, std::uint16_t toolPort) {
    // A non-number ends the check with that single refusal, so numbers(f) below always has a
    // value.
    if (auto notNumber = takeQm9CommBoxes(f))
        return {*notNumber};
    const Boxes b = *numbers(f);
    std::vector<SettingsCheckFailure> out;
    auto refuse = [&out](int message, int control) { out.push_back({message, control, {}}); };

    // The address is checked in both cases, even when its box is disabled.
    if (checkRuleA(f.peerAddress) != 0)
        refuse(qm9msg::PeerAddressRange, qm9ctl::PeerAddress);
    if (qm9ClientCase(f)) {
        if (outsidePortRange(b.peerPort))
            refuse(qm9msg::PeerPortRange, qm9ctl::PeerPort);
        // Source port 0 skips the range test, since 0 lies below 502.
        if (b.localPort != 0 && outsidePortRange(b.localPort))
            refuse(qm9msg::LocalPortRange, qm9ctl::LocalPort);
        // These tests are independent, so one box can collect several refusals; 9090 lies within
        // range and is refused only by this test.
        if (b.localPort == kUnitProtocolPort)
            refuse(qm9msg::LocalPort9090, qm9ctl::LocalPort);
        if (b.localPort == toolPort)
            refuse(qm9msg::LocalPortClash, qm9ctl::LocalPort);
        if (b.clientIdle > kIdleMax)
            refuse(qm9msg::ClientIdleRange, qm9ctl::ClientIdle);
    } else {
        if (outsidePortRange(b.listenPort))
            refuse(qm9msg::ListenPortRange, qm9ctl::ListenPort);
        if (b.listenPort == kUnitProtocolPort)
            refuse(qm9msg::ListenPort9090, qm9ctl::ListenPort);
        if (b.listenPort == toolPort)
            refuse(qm9msg::ListenPortClash, qm9ctl::ListenPort);
        if (b.serverIdle > kIdleMax)
            refuse(qm9msg::ServerIdleRange, qm9ctl::ServerIdle);
    }
    return out;
}

CommSettings qm9CommResult(const CommSettings& settings, const Qm9CommForm& f, std::uint8_t modelCode) {
    CommSettings s = settings;
    s.protocolFlags = qm9ProtocolFlags(f);
    s.connectionFlags = qm9ConnectionFlags(f);
    s.baudCode = 0;
    s.peerAddress = f.peerAddress;
    s.modelCode = modelCode;
    s.dialogDone = 1;
    const std::optional<Boxes> b = numbers(f);
    if (!b)
        return s; // not reached after a passed check: the pairs keep the record's values
    // The destination port is checked only in the client case; a number that does not fit the
    // field (typed while the box was enabled) leaves the record's port.
    if (b->peerPort <= 0xFFFFu)
        s.peerPort = static_cast<std::uint16_t>(b->peerPort);
    const bool client = qm9ClientCase(f);
    // Only the enabled pair is stored, into both fields. For example, a client with source port
    // 5000 and idle time 60 sets serverPort and localPort to 5000, and serverIdleTime and
    // clientIdleTime to 60. The narrowing casts rely on the passed check, which keeps both values
    // within 16 bits.
    const auto port = static_cast<std::uint16_t>(client ? b->localPort : b->listenPort);
    const auto idle = static_cast<std::uint16_t>(client ? b->clientIdle : b->serverIdle);
    s.serverPort = s.localPort = port;
    s.serverIdleTime = s.clientIdleTime = idle;
    return s;
}

std::optional<SettingsCheckFailure> checkQm9Settings(const CommSettings& settings, const UnitRecord&) {
    if (auto refused = checkQm9Options(qm9OptionFormOf(settings)))
        return refused;
    // serverPort2 is the tool connection's port. Of all the refusals only the first is returned.
    std::vector<SettingsCheckFailure> failures = qm9CommFailures(qm9CommFormOf(settings), settings.serverPort2);
    if (!failures.empty())
        return failures.front();
    return std::nullopt;
}

CommSettings confirmQm9Settings(const CommSettings& settings, const UnitRecord& unit) {
    // modelCode is taken from the unit, not from the record.
    return qm9CommResult(settings, qm9CommFormOf(settings), unit.modelCode);
}

} // namespace orvex
