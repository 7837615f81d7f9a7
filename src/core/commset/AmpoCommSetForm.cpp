/*
 * Maps a PX8N-NU communication record onto dialog 187's form and back. ampoForm fills the form
 * from the record, checkAmpoForm checks it in the dialog's order, and ampoResult builds the record
 * the dialog returns. The family check runs the form check on the record's own values through
 * ampoForm, while confirmAmpoSettings applies only the fixed parts of the dialog's result.
 */
#include "core/commset/AmpoCommSetForm.h"

#include "core/commset/BoxNumber.h"
#include "core/commset/CommSettings.h"

#include <algorithm>

namespace orvex {

namespace {
constexpr std::uint64_t kPortMax = 65535;

SettingsCheckFailure refuse(int message, int control) {
    return {message, control, {}};
}

// Bounds are inclusive: 1025 and 32767 pass, 1024 fails.
bool clientPort(std::uint64_t port) {
    return port >= 1025 && port <= 32767;
}

// A box that does not parse leaves the record's field as it was.
template <class T> void take(T& field, const std::string& text) {
    if (const std::optional<std::uint64_t> n = parseBoxNumber(text))
        field = static_cast<T>(*n);
}
} // namespace

AmpoCommSetForm ampoForm(const CommSettings& s) {
    AmpoCommSetForm f;
    f.protocolEntry = kAmpoTcpEntry;
    f.commModeEntry = kAmpoVorlinksEntry;
    // With -1 selected, the VORLINKS client rule in checkAmpoForm, which needs modeEntry 1, does
    // not apply.
    f.modeEntry = (s.connectionFlags & 0x01) == 0 ? 0 : -1;
    f.sendMethodEntry = (s.connectionFlags & 0x80) == 0 ? 0 : 1;
    f.peerAddress = s.peerAddress;
    f.serverPort = boxText(s.serverPort);
    f.peerPort = boxText(s.peerPort);
    f.localPort = boxText(s.localPort);
    return f;
}

std::optional<SettingsCheckFailure> checkAmpoForm(const AmpoCommSetForm& f) {
    const std::optional<std::uint64_t> serverPort = parseBoxNumber(f.serverPort);
    // Only the listening port gets a 16-bit cap here; the other two boxes get just the numeric
    // check before their own range rules.
    if (!serverPort || *serverPort > kPortMax)
        return refuse(ampomsg::NotNumber, ampoctl::ServerPort);
    const std::optional<std::uint64_t> peerPort = parseBoxNumber(f.peerPort);
    if (!peerPort)
        return refuse(ampomsg::NotNumber, ampoctl::PeerPort);
    const std::optional<std::uint64_t> localPort = parseBoxNumber(f.localPort);
    if (!localPort)
        return refuse(ampomsg::NotNumber, ampoctl::LocalPort);

    if ((f.peerAddress & 0xFFu) == 255)
        return refuse(ampomsg::PeerAddress, ampoctl::PeerAddress);
    // A VORLINKS client needs a destination port; the list offers the server entry only, so the
    // second rule is the one that applies.
    if (f.commModeEntry == kAmpoVorlinksEntry && f.modeEntry == 1) {
        if (!clientPort(*peerPort))
            return refuse(ampomsg::PeerPortClient, ampoctl::PeerPort);
    } else if (*peerPort != 0 && !clientPort(*peerPort)) {
        return refuse(ampomsg::PeerPortRange, ampoctl::PeerPort);
    }
    if (*localPort != 0 && !clientPort(*localPort))
        return refuse(ampomsg::LocalPortRange, ampoctl::LocalPort);
    // 9090 lies inside the allowed range, so it needs its own rule after the range check.
    if (*localPort == 9090)
        return refuse(ampomsg::LocalPortReserved, ampoctl::LocalPort);
    return std::nullopt;
}

CommSettings ampoResult(const CommSettings& settings, const AmpoCommSetForm& f, std::uint8_t modelCode) {
    CommSettings s = settings;
    // The mode index fills the low bits and UDP adds 128, so Modbus TCP over UDP gives 1 + 128 =
    // 129; a list with no selection (-1) counts as entry 0.
    s.protocolFlags = std::max(f.commModeEntry, 0) + 128 * std::max(f.protocolEntry, 0);
    s.connectionFlags = 0;
    s.peerAddress = f.peerAddress;
    take(s.peerPort, f.peerPort);
    take(s.localPort, f.localPort);
    take(s.serverPort, f.serverPort);
    s.modelCode = modelCode;
    s.dialogDone = 1;
    return s;
}

std::optional<SettingsCheckFailure> checkAmpoSettings(const CommSettings& settings, const UnitRecord&) {
    return checkAmpoForm(ampoForm(settings));
}

CommSettings confirmAmpoSettings(const CommSettings& settings, const UnitRecord& unit) {
    CommSettings s = settings;
    s.connectionFlags = 0;
    s.modelCode = unit.modelCode;
    s.dialogDone = 1;
    return s;
}

} // namespace orvex
