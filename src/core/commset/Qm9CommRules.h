#pragma once
#include "core/commset/CommSettings.h"
#include "core/commset/SettingsCheck.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvex {

struct UnitRecord;

// The QM9 communication-settings dialog 180 as values and rules: the form its controls hold, the
// enable rule, the OK checks and the record it hands back. The QM9 units have one port and one
// idle time for their user connection; the dialog shows a server pair and a client pair of boxes
// and stores the pair of the operation mode in both fields of serverPort/localPort and of
// serverIdleTime/clientIdleTime. The command line runs the same checks on a record.

// Control ids of dialog 180.
namespace qm9ctl {
inline constexpr int Protocol = 1154, OperationMode = 1029, CommMode = 1027, SendMethod = 1037, ListenPort = 1052,
                     ServerIdle = 1155, PeerAddress = 1156, PeerPort = 1157, LocalPort = 1158, ClientIdle = 1159,
                     Options = 1025, ServerGroup = 1128, ClientGroup = 1129;
}

// Message numbers of dialog 180's checks.
namespace qm9msg {
inline constexpr int PeerAddressRange = 61220, PeerPortRange = 61293, LocalPortRange = 61295, LocalPort9090 = 61294,
                     LocalPortClash = 61298, ClientIdleRange = 61216, ListenPortRange = 61292, ListenPort9090 = 61296,
                     ListenPortClash = 61297, ServerIdleRange = 61213;
}

// The values of dialog 180's controls as the operator left them.
struct Qm9CommForm {
    int protocol = 0;              // list 1154: 0 TCP, 1 UDP
    int commMode = 0;              // list 1027: 0 VORLINKS, 1 general-purpose
    int operationMode = 0;         // list 1029: 0 server, 1 client
    int sendMethod = 0;            // list 1037: 0 UNICAST, 1 BROADCAST
    std::string listenPort;        // box 1052
    std::string serverIdle;        // box 1155
    std::string peerPort;          // box 1157, destination port
    std::string localPort;         // box 1158, source port
    std::string clientIdle;        // box 1159
    std::uint32_t peerAddress = 0; // box 1156
    bool operator==(const Qm9CommForm&) const = default;
};

// The form as dialog 180 opens on the record: the lists from bits 7 and 0 of protocolFlags and
// of connectionFlags, the boxes from serverPort, serverIdleTime, peerPort, localPort,
// clientIdleTime, the address from peerAddress.
Qm9CommForm qm9CommFormOf(const CommSettings& settings);

// The mode bytes the lists stand for: protocolFlags = communication mode + 128 x protocol;
// connectionFlags = operation mode, plus 128 x send method over UDP.
std::int32_t qm9ProtocolFlags(const Qm9CommForm& form);
std::int32_t qm9ConnectionFlags(const Qm9CommForm& form);

// True when the user connection works as a client: the operation mode is client, or the
// connection is UDP general-purpose, which is always a client. The client boxes are then the ones
// enabled, checked and stored.
bool qm9ClientCase(const Qm9CommForm& form);

// Which controls of dialog 180 the lists enable.
struct Qm9CommEnables {
    bool operationMode = true; // list 1029
    bool serverGroup = true;   // group 1128 with its labels 1127, 1130 to 1134
    bool clientGroup = true;   // the frame of group 1129 (its boxes have their own states)
    bool sendMethod = true;    // list 1037
    bool listenPort = true;    // 1052
    bool serverIdle = true;    // 1155
    bool peerAddress = true;   // 1156
    bool peerPort = true;      // 1157
    bool localPort = true;     // 1158
    bool clientIdle = true;    // 1159
    bool operator==(const Qm9CommEnables&) const = default;
};
Qm9CommEnables qm9CommEnables(const Qm9CommForm& form);

// The first box (in the order 1052, 1155, 1157, 1158, 1159) that holds no unsigned number:
// message 61719 on that box. Dialog 180 takes its boxes this way whenever its rule runs.
std::optional<SettingsCheckFailure> takeQm9CommBoxes(const Qm9CommForm& form);

// Every refusal of dialog 180's OK, in order; the dialog shows each. A box without a number is
// the only refusal then (the boxes cannot be taken). Otherwise: the destination address 0.0.0.0,
// *.*.*.0, *.*.*.255 or 255.*.*.* (61220); then in the client case the destination port outside
// 502 to 65534 (61293), the source port neither 0 nor within 502 to 65534 (61295), the source
// port 9090 (61294) or the tool connection's port `toolPort` (61298), the client idle time above
// 1800 (61216); in the server case the listening port outside 502 to 65534 (61292), 9090
// (61296) or `toolPort` (61297), the server idle time above 1800 (61213).
std::vector<SettingsCheckFailure> qm9CommFailures(const Qm9CommForm& form, std::uint16_t toolPort);

// What dialog 180 hands back on OK for a form that passed its check: the record with the mode
// bytes of the lists, baudCode 0 (the QM9 units have no serial speed to choose), peerAddress and
// peerPort from their boxes, modelCode, dialogDone 1, and the one port and idle time of the user
// connection in both fields of each pair: the source port and client idle time in the client
// case, the listening port and server idle time otherwise.
CommSettings qm9CommResult(const CommSettings& settings, const Qm9CommForm& form, std::uint8_t modelCode);

// The QM9 families' OK check on a record (the `check` column): the checks of the option dialog
// 182 on its fields, then those of dialog 180, each on the form the dialog would open with.
std::optional<SettingsCheckFailure> checkQm9Settings(const CommSettings& settings, const UnitRecord& unit);

// What dialog 180 makes of a record that passed the check and is confirmed unchanged (the
// `confirm` column): the record as the dialog would hand it back on OK. Applying it again changes
// nothing.
CommSettings confirmQm9Settings(const CommSettings& settings, const UnitRecord& unit);

} // namespace orvex
