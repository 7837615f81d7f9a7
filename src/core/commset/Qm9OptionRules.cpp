/*
 * Implements the rules of option dialog 182 and unit-number dialog 188. Each dialog has a form
 * read from the record, an OK check that returns the first refusal, and a result that writes the
 * form over a copy of the record. Row ticks map to the first 20 bits of unitEnabledBits through
 * setUnitBit and unitBit. The row-indexed calls ignore rows at or past kQm9UnitRows.
 */
#include "core/commset/Qm9OptionRules.h"

#include "core/address/AddressRules.h"
#include "core/commset/NumberBox.h"
#include "core/commset/UnitTableBits.h"

namespace orvex {

namespace {
constexpr int kEndCodeEntries = 3;
constexpr std::uint32_t kEndWaitMax = 100, kPortLow = 502, kPortHigh = 65534, kIdleMax = 1800;
constexpr std::uint32_t kUnitProtocolPort = 9090;

bool outsidePortRange(std::uint32_t port) {
    return port < kPortLow || port > kPortHigh;
}

SettingsCheckFailure failure(int message, int control) {
    return {message, control, {}};
}
} // namespace

Qm9OptionForm qm9OptionFormOf(const CommSettings& s) {
    Qm9OptionForm f;
    // End codes 0 to 2 select their entry; any other code, such as 5, leaves the list without a
    // selection (-1).
    f.endCode = s.endCode >= 0 && s.endCode < kEndCodeEntries ? s.endCode : -1;
    f.endWait = numberBoxText(s.endWaitTime);
    f.toolPort = numberBoxText(s.serverPort2);
    f.toolIdle = numberBoxText(s.serverIdleTime2);
    return f;
}

bool qm9UnitTableAvailable(std::int32_t protocolFlags, std::int32_t connectionFlags) {
    const bool udp = (protocolFlags & 0x80) != 0;
    const bool general = (protocolFlags & 0x01) != 0;
    const bool client = (connectionFlags & 0x01) != 0;
    // For example, TCP VORLINKS client (protocolFlags 0x00, connectionFlags 0x01) is true, and TCP
    // general-purpose (protocolFlags 0x01) is false whatever the operation mode.
    return (udp && general) || (!general && client);
}

std::optional<SettingsCheckFailure> checkQm9Options(const Qm9OptionForm& form) {
    // All three boxes are parsed before any range test, so a non-number refusal always comes
    // first.
    const std::optional<std::uint32_t> endWait = numberBoxValue(form.endWait);
    if (!endWait)
        return failure(kNotNumberMessage, qm9opt::EndWait);
    const std::optional<std::uint32_t> toolPort = numberBoxValue(form.toolPort);
    if (!toolPort)
        return failure(kNotNumberMessage, qm9opt::ToolPort);
    const std::optional<std::uint32_t> toolIdle = numberBoxValue(form.toolIdle);
    if (!toolIdle)
        return failure(kNotNumberMessage, qm9opt::ToolIdle);

    if (*endWait > kEndWaitMax)
        return failure(qm9optmsg::EndWaitRange, qm9opt::EndWait);
    if (outsidePortRange(*toolPort))
        return failure(qm9optmsg::ToolPortRange, qm9opt::ToolPort);
    // 9090 lies inside 502 to 65534, so it needs its own test after the range test.
    if (*toolPort == kUnitProtocolPort)
        return failure(qm9optmsg::ToolPort9090, qm9opt::ToolPort);
    if (*toolIdle > kIdleMax)
        return failure(qm9optmsg::ToolIdleRange, qm9opt::ToolIdle);
    return std::nullopt;
}

CommSettings qm9OptionResult(const CommSettings& settings, const Qm9OptionForm& form) {
    CommSettings s = settings;
    // A list without a selection (a code the list does not offer) keeps the unit's code.
    if (form.endCode >= 0 && form.endCode < kEndCodeEntries)
        s.endCode = form.endCode;
    // The check has passed: every box holds a number within its field's range.
    if (const auto v = numberBoxValue(form.endWait))
        s.endWaitTime = static_cast<std::uint16_t>(*v);
    if (const auto v = numberBoxValue(form.toolPort))
        s.serverPort2 = static_cast<std::uint16_t>(*v);
    if (const auto v = numberBoxValue(form.toolIdle))
        s.serverIdleTime2 = static_cast<std::uint16_t>(*v);
    return s;
}

void setQm9UnitTicks(CommSettings& settings, std::uint32_t rowTicks) {
    // Runs over all 32 bits so that bits 20 to 31 are cleared even when rowTicks sets them.
    for (std::size_t n = 0; n < 32; ++n)
        setUnitBit(settings.unitEnabledBits, n, n < kQm9UnitRows && (rowTicks >> n & 1u) != 0);
}

std::uint32_t qm9UnitTicks(const CommSettings& settings) {
    std::uint32_t ticks = 0;
    // Reads back only the 20 row bits, so reading after setQm9UnitTicks(x) gives x with bits 20 to
    // 31 cleared.
    for (std::size_t n = 0; n < kQm9UnitRows; ++n)
        if (unitBit(settings.unitEnabledBits, n))
            ticks |= 1u << n;
    return ticks;
}

Qm9UnitNumberForm qm9UnitNumberFormOf(const CommSettings& s, std::size_t row) {
    Qm9UnitNumberForm f;
    // An out-of-range row gives the default form: address 0, an empty port box and no 'EE'.
    if (row >= kQm9UnitRows)
        return f;
    f.address = s.unitAddress[row];
    // A negative port cannot come from this dialog; shown as the unit stored it.
    f.port = std::to_string(s.unitPort[row]);
    f.useEe = unitBit(s.unitEeBits, row);
    return f;
}

std::optional<SettingsCheckFailure> checkQm9UnitNumber(const Qm9UnitNumberForm& form) {
    // The address is checked before the port box is parsed, so a refused address hides a port box
    // without a number.
    if (checkRuleB(form.address) != 0)
        return failure(qm9optmsg::UnitAddressRange, qm9unit::Address);
    const std::optional<std::uint32_t> port = numberBoxValue(form.port);
    if (!port)
        return failure(kNotNumberMessage, qm9unit::Port);
    if (outsidePortRange(*port))
        return failure(qm9optmsg::UnitPortRange, qm9unit::Port);
    return std::nullopt;
}

CommSettings qm9UnitNumberResult(const CommSettings& settings, std::size_t row, const Qm9UnitNumberForm& form) {
    CommSettings s = settings;
    if (row >= kQm9UnitRows)
        return s;
    s.unitAddress[row] = form.address;
    // A port box without a number leaves the row's stored port.
    if (const auto port = numberBoxValue(form.port))
        s.unitPort[row] = static_cast<std::int32_t>(*port);
    setUnitBit(s.unitEeBits, row, form.useEe);
    return s;
}

} // namespace orvex
