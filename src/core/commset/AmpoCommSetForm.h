#pragma once
#include "core/commset/SettingsCheck.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orvex {

struct CommSettings;
struct UnitRecord;

// Control ids of dialog 187 (PX8N-NU communication settings).
namespace ampoctl {
inline constexpr int ProtocolList = 1101, ModeList = 1098, CommModeList = 1097, SendMethodList = 1037,
                     ServerPort = 1107, IdleTime = 1041, PeerAddress = 1106, PeerPort = 1105, LocalPort = 1104,
                     DemandOn = 1146, DemandOff = 1147, DemandContent = 1100, DemandCommMode = 1099,
                     DemandRegisterPrefix = 1148, DemandRegister = 1108, DemandStation = 1111, DemandTimeout = 1109;
}

// Message numbers of dialog 187's checks.
namespace ampomsg {
inline constexpr int NotNumber = 61719, PeerAddress = 61220, PeerPortClient = 61214, PeerPortRange = 61274,
                     LocalPortRange = 61215, LocalPortReserved = 61271;
}

// What dialog 187 shows of the record: the lists as entry indexes (-1: nothing selected), the
// numeric boxes as the operator's text. The demand-notification group is no part of the record.
struct AmpoCommSetForm {
    int protocolEntry = 0;         // list 1101: 0 TCP, 1 UDP
    int modeEntry = 0;             // list 1098: 0 "server connection", its only entry
    int commModeEntry = 0;         // list 1097: 0 VORLINKS, 1 Modbus TCP
    int sendMethodEntry = 0;       // list 1037: 0 unicast, 1 broadcast (not stored)
    std::uint32_t peerAddress = 0; // IP box 1106
    std::string serverPort;        // 1107
    std::string peerPort;          // 1105
    std::string localPort;         // 1104
    bool operator==(const AmpoCommSetForm&) const = default;
};

inline constexpr int kAmpoVorlinksEntry = 0, kAmpoModbusEntry = 1;
inline constexpr int kAmpoTcpEntry = 0, kAmpoUdpEntry = 1;

// The dialog's opening values: TCP and VORLINKS whatever the unit reported; the operation mode by
// bit 0 of connectionFlags (a unit reporting client mode shows no entry, the list having only the
// server entry) and the send method by bit 7.
AmpoCommSetForm ampoForm(const CommSettings& settings);

// OK: the boxes hold unsigned numbers (1107, 1105, 1104; the listening port, which has no range
// of its own, also fits 16 bits), then the destination address (last octet 255), the destination
// port, the source port's range and the reserved source port 9090. The first refusal, or none.
std::optional<SettingsCheckFailure> checkAmpoForm(const AmpoCommSetForm& form);

// The record dialog 187 hands back on OK (the form passed its check): protocolFlags from the
// communication mode plus 128 for UDP, connectionFlags 0, the address and the three ports from
// the form, modelCode of the unit, dialogDone 1.
CommSettings ampoResult(const CommSettings& settings, const AmpoCommSetForm& form, std::uint8_t modelCode);

// The family check of the PX8N-NU ('U'): dialog 187's check on the record's values.
std::optional<SettingsCheckFailure> checkAmpoSettings(const CommSettings& settings, const UnitRecord& unit);

// The family's `confirm` column: what dialog 187 always hands back besides the operator's choices
// (connectionFlags 0, dialogDone 1, the unit's modelCode). protocolFlags stays as given: its
// protocol and communication mode are lists the operator sets. Applying it again changes nothing.
CommSettings confirmAmpoSettings(const CommSettings& settings, const UnitRecord& unit);

} // namespace orvex
