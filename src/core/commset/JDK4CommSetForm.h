#pragma once
#include "core/commset/SettingsCheck.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orvex {

struct CommSettings;
struct UnitRecord;

// Control ids of dialog 175 (JD-K4 communication settings).
namespace jdk4ctl {
inline constexpr int ModeList = 1101, CommandList = 1097, ServerPort = 1107, ProtocolList = 1099, Station = 1152,
                     ResponseTimeout = 1109, PeerAddress = 1106, PeerPort = 1105, LocalPort = 1104, Content = 1100,
                     Single = 1149, Double = 1150, RegisterPrefix = 1148, Register = 1151, Interval = 1110,
                     ContinuousOn = 1146, ContinuousOff = 1147;
}

// Message numbers of dialog 175's checks.
namespace jdk4msg {
inline constexpr int NotNumber = 61719, PeerAddress = 61220, ServerPortRange = 61282, ServerPortReserved = 61285,
                     PeerPortRange = 61283, LocalPortRange = 61281, LocalPortReserved = 61284, PortsEqual = 61290,
                     StationRange = 61286, TimeoutRange = 61287, IntervalRange = 61288, RegisterRange = 61289;
}

// What dialog 175 shows: the list entries and radios as indexes (-1: nothing selected, for a value
// the list has no entry for), the numeric boxes as the operator's text.
struct JDK4CommSetForm {
    int operatingMode = 0;         // list 1101: 0 standard mode, 1 iQSS mode
    int protocolEntry = 0;         // list 1099: 0 MC protocol (code 2), 1 VORLINKS (code 0)
    int outputContent = 0;         // list 1100, entries 0 to 7
    int precision = 0;             // radios 1149 (0, single) and 1150 (1, double)
    bool continuousOutput = false; // radios 1146 (on) and 1147 (off)
    std::uint32_t peerAddress = 0; // IP box 1106
    std::string serverPort;        // 1107
    std::string stationNumber;     // 1152
    std::string responseTimeout;   // 1109
    std::string peerPort;          // 1105
    std::string localPort;         // 1104
    std::string outputRegister;    // 1151
    std::string outputInterval;    // 1110
    bool operator==(const JDK4CommSetForm&) const = default;
};

inline constexpr int kJdk4StandardMode = 0, kJdk4IqssMode = 1;
inline constexpr int kJdk4McEntry = 0, kJdk4VorlinksEntry = 1;

// List 1099's entry of a protocolCode (2 MC protocol, 0 VORLINKS); -1 for any other code.
int jdk4ProtocolEntry(std::int32_t protocolCode);

// The dialog's opening values for a record, its mode rule applied: in iQSS mode continuous output
// is on and list 1099 on the MC protocol, whatever the record holds.
JDK4CommSetForm jdk4Form(const CommSettings& settings);

// OK: the boxes hold unsigned numbers (in the dialog's order: 1107, 1152, 1109, 1105, 1104, 1151,
// 1110), then the destination address, the listening port's range and its reserved ports, the
// destination port, the source port's range and reserved ports, the source port against the
// listening port, the station number, the response time-out, the output interval and the output
// register. The first refusal, or none.
std::optional<SettingsCheckFailure> checkJdk4Form(const JDK4CommSetForm& form);

// The record dialog 175 hands back on OK (the form passed its check): the form's values over
// `settings`, protocolFlags 0x84 and connectionFlags 0, modelCode of the unit. A list without a
// selection keeps the record's value.
CommSettings jdk4Result(const CommSettings& settings, const JDK4CommSetForm& form, std::uint8_t modelCode);

// The family check of the JD-K4 ('T'): dialog 175's check on the record's values.
std::optional<SettingsCheckFailure> checkJdk4Settings(const CommSettings& settings, const UnitRecord& unit);

// The family's `confirm` column: the record as dialog 175 hands it back when OK is pressed on it
// unchanged (protocolFlags 0x84, connectionFlags 0, the iQSS mode's continuous output and MC
// protocol). Applying it again changes nothing.
CommSettings confirmJdk4Settings(const CommSettings& settings, const UnitRecord& unit);

} // namespace orvex
