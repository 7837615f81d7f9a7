/*
 * Maps a CommSettings record to dialog 175's form, checks that form and lays it back over a
 * record. jdk4Form turns codes the dialog does not offer into -1 and numbers into box text.
 * checkJdk4Form parses every box before any range test, then tests in a fixed order. jdk4Result
 * writes the parsed boxes and only the list choices that are not -1. checkJdk4Settings and
 * confirmJdk4Settings chain these, so a record is judged and rewritten as the dialog would do it.
 */
#include "core/commset/JDK4CommSetForm.h"

#include "core/address/AddressRules.h"
#include "core/commset/BoxNumber.h"
#include "core/commset/CommSettings.h"

#include <array>

namespace orvex {

namespace {
// Protocol codes of the record; jdk4ProtocolEntry and jdk4Result translate them to and from list
// entries.
constexpr std::int32_t kMcProtocol = 2, kVorlinks = 0;
// The mode bytes dialog 175 always writes.
constexpr std::int32_t kProtocolFlags = 0x84, kConnectionFlags = 0;

bool isReservedPort(std::uint64_t port) {
    return port == 9090 || port == 45237;
}

SettingsCheckFailure refuse(int message, int control) {
    return {message, control, {}};
}

// The boxes in the order the dialog takes them.
struct Box {
    std::string JDK4CommSetForm::*text;
    int control;
};
// This order decides which box a NotNumber refusal names when several fail: the server port before
// the station number, and so on.
constexpr std::array<Box, 7> kBoxes{{
    {&JDK4CommSetForm::serverPort, jdk4ctl::ServerPort},
    {&JDK4CommSetForm::stationNumber, jdk4ctl::Station},
    {&JDK4CommSetForm::responseTimeout, jdk4ctl::ResponseTimeout},
    {&JDK4CommSetForm::peerPort, jdk4ctl::PeerPort},
    {&JDK4CommSetForm::localPort, jdk4ctl::LocalPort},
    {&JDK4CommSetForm::outputRegister, jdk4ctl::Register},
    {&JDK4CommSetForm::outputInterval, jdk4ctl::Interval},
}};

// A box's number; the form passed its check, so it parses and is in its field's range.
template <class T> void take(T& field, const std::string& text) {
    // A text that does not parse leaves the field unchanged.
    if (const std::optional<std::uint64_t> n = parseBoxNumber(text))
        field = static_cast<T>(*n);
}
} // namespace

// Any code other than 2 or 0 gives -1, which jdk4Result treats as no choice, leaving protocolCode
// as it was.
int jdk4ProtocolEntry(std::int32_t protocolCode) {
    switch (protocolCode) {
    case kMcProtocol:
        return kJdk4McEntry;
    case kVorlinks:
        return kJdk4VorlinksEntry;
    default:
        return -1;
    }
}

JDK4CommSetForm jdk4Form(const CommSettings& s) {
    JDK4CommSetForm f;
    // Codes the lists do not hold become -1, so no entry is shown and jdk4Result keeps the
    // record's value.
    f.operatingMode = s.operatingMode == kJdk4StandardMode || s.operatingMode == kJdk4IqssMode ? s.operatingMode : -1;
    f.protocolEntry = jdk4ProtocolEntry(s.protocolCode);
    f.outputContent = s.outputContent >= 0 && s.outputContent <= 7 ? s.outputContent : -1;
    f.precision = s.precision == 0 || s.precision == 1 ? s.precision : -1;
    f.continuousOutput = s.continuousOutput == 1;
    f.peerAddress = s.peerAddress;
    f.serverPort = boxText(s.serverPort);
    f.stationNumber = boxText(s.stationNumber);
    f.responseTimeout = boxText(s.responseTimeout);
    f.peerPort = boxText(s.peerPort);
    f.localPort = boxText(s.localPort);
    f.outputRegister = boxText(s.outputRegister);
    f.outputInterval = boxText(s.outputInterval);
    // IQSS mode overrides the record: continuous output on and the MC entry, so confirming an IQSS
    // record writes continuousOutput 1 and protocolCode 2.
    if (f.operatingMode == kJdk4IqssMode) {
        f.continuousOutput = true;
        f.protocolEntry = kJdk4McEntry;
    }
    return f;
}

std::optional<SettingsCheckFailure> checkJdk4Form(const JDK4CommSetForm& f) {
    for (const Box& box : kBoxes)
        if (!parseBoxNumber(f.*box.text))
            return refuse(jdk4msg::NotNumber, box.control);
    // Every box parsed in the loop above, so each dereference holds a value.
    const std::uint64_t serverPort = *parseBoxNumber(f.serverPort);
    const std::uint64_t station = *parseBoxNumber(f.stationNumber);
    const std::uint64_t timeout = *parseBoxNumber(f.responseTimeout);
    const std::uint64_t peerPort = *parseBoxNumber(f.peerPort);
    const std::uint64_t localPort = *parseBoxNumber(f.localPort);
    const std::uint64_t reg = *parseBoxNumber(f.outputRegister);
    const std::uint64_t interval = *parseBoxNumber(f.outputInterval);

    // 0.0.0.0, *.*.*.0, *.*.*.255 and 255.*.*.*.
    if (checkRuleA(f.peerAddress) != 0)
        return refuse(jdk4msg::PeerAddress, jdk4ctl::PeerAddress);
    if (serverPort < 1024 || serverPort > 65534)
        return refuse(jdk4msg::ServerPortRange, jdk4ctl::ServerPort);
    if (isReservedPort(serverPort))
        return refuse(jdk4msg::ServerPortReserved, jdk4ctl::ServerPort);
    if (peerPort < 502 || peerPort > 65534)
        return refuse(jdk4msg::PeerPortRange, jdk4ctl::PeerPort);
    // A local port of 0 skips the range test; it then passes the next two checks, since 0 is not
    // reserved and the server port is already at least 1024.
    if (localPort != 0 && (localPort < 502 || localPort > 65534))
        return refuse(jdk4msg::LocalPortRange, jdk4ctl::LocalPort);
    if (isReservedPort(localPort))
        return refuse(jdk4msg::LocalPortReserved, jdk4ctl::LocalPort);
    // Equal ports such as 5000 and 5000 are refused on the local-port box.
    if (localPort == serverPort)
        return refuse(jdk4msg::PortsEqual, jdk4ctl::LocalPort);
    if (station < 1 || station > 99)
        return refuse(jdk4msg::StationRange, jdk4ctl::Station);
    if (timeout < 1 || timeout > 10000)
        return refuse(jdk4msg::TimeoutRange, jdk4ctl::ResponseTimeout);
    if (interval < 1 || interval > 15000)
        return refuse(jdk4msg::IntervalRange, jdk4ctl::Interval);
    // reg is unsigned, so only its upper bound needs a test.
    if (reg > 9000)
        return refuse(jdk4msg::RegisterRange, jdk4ctl::Register);
    return std::nullopt;
}

CommSettings jdk4Result(const CommSettings& settings, const JDK4CommSetForm& f, std::uint8_t modelCode) {
    CommSettings s = settings;
    // Both mode bytes are overwritten with the fixed values, whatever the record or the form
    // holds.
    s.protocolFlags = kProtocolFlags;
    s.connectionFlags = kConnectionFlags;
    s.peerAddress = f.peerAddress;
    take(s.peerPort, f.peerPort);
    take(s.localPort, f.localPort);
    take(s.serverPort, f.serverPort);
    take(s.outputRegister, f.outputRegister);
    take(s.stationNumber, f.stationNumber);
    take(s.outputInterval, f.outputInterval);
    take(s.responseTimeout, f.responseTimeout);
    s.continuousOutput = f.continuousOutput ? 1 : 0;
    if (f.outputContent >= 0)
        s.outputContent = f.outputContent;
    if (f.operatingMode >= 0)
        s.operatingMode = f.operatingMode;
    if (f.precision >= 0)
        s.precision = f.precision;
    if (f.protocolEntry == kJdk4McEntry)
        s.protocolCode = kMcProtocol;
    else if (f.protocolEntry == kJdk4VorlinksEntry)
        s.protocolCode = kVorlinks;
    // The model code comes from the caller: confirmJdk4Settings passes the unit's own.
    s.modelCode = modelCode;
    return s;
}

// The unit record is unused.
std::optional<SettingsCheckFailure> checkJdk4Settings(const CommSettings& settings, const UnitRecord&) {
    return checkJdk4Form(jdk4Form(settings));
}

CommSettings confirmJdk4Settings(const CommSettings& settings, const UnitRecord& unit) {
    return jdk4Result(settings, jdk4Form(settings), unit.modelCode);
}

} // namespace orvex
