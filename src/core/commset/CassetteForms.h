#pragma once
#include "core/commset/SettingsCheck.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvex {

struct CommSettings;
struct UnitRecord;

// Message numbers of the cassettes' TCP and UDP forms (dialogs 143 and 160).
namespace cassettemsg {
inline constexpr int ServerPortRange = 61212, ServerPort9090 = 61270, ServerIdleRange = 61213, PeerPortRange = 61214,
                     LocalPortRange = 61215, LocalPort9090 = 61271, ClientIdleRange = 61216, RetryRange = 61217,
                     PeerAddressRange = 61220, PeerPortOrZero = 61274;
}

// Control ids of the TCP form, dialog 143.
namespace tcpform {
inline constexpr int Protocol = 1101, OperationMode = 1029, Speed = 1037, CommMode = 1027, ServerPort = 1028,
                     ServerIdle = 1030, PeerAddress = 1034, PeerPort = 1032, LocalPort = 1041, ClientIdle = 1033,
                     Retry = 1042, Options = 1025;
}

// Control ids of the UDP form, dialog 160. The server group, its labels and the client group have
// ids of their own; 1041 and 1042 are two boxes that stay disabled.
namespace udpform {
inline constexpr int Protocol = 1101, OperationMode = 1098, Speed = 1099, CommMode = 1097, SendMethod = 1037,
                     ServerPort = 1107, PeerAddress = 1106, PeerPort = 1105, LocalPort = 1104, Options = 1025,
                     ServerGroup = 1128, ClientGroup = 1129, PeerPortHint = 1137, IdleBox = 1041, RetryBox = 1042;
inline constexpr int ServerLabels[] = {1130, 1127, 1131, 1132, 1133, 1134};
} // namespace udpform

// Communication modes, bits 0-1 of a cassette's protocolFlags. The forms offer the first two; a
// unit may report 3 (PC link), and nothing forbids 2.
namespace commmode {
inline constexpr int ComputerLink = 0, GeneralPurpose = 1, PcLink = 3;
}

// The forms' number boxes as unsigned numbers, before they go into the record's 16-bit fields.
struct CassetteFormValues {
    std::uint32_t serverPort = 0;
    std::uint32_t serverIdleTime = 0;
    std::uint32_t peerPort = 0;
    std::uint32_t localPort = 0;
    std::uint32_t clientIdleTime = 0;
    std::uint32_t retryInterval = 0;
};

// One numeric edit box of a cassette form: its control, the record field it edits, where its number
// is checked, and the refusal of a number too large for the field.
struct CassetteNumberBox {
    int controlId;
    std::uint16_t CommSettings::*field;
    std::uint32_t CassetteFormValues::*value;
    int tooLargeMessage;
};

// The number boxes of the TCP form (1028, 1030, 1032, 1041, 1033, 1042) or of the UDP form (1107,
// 1105, 1104), in the order OK takes them.
std::span<const CassetteNumberBox> cassetteNumberBoxes(bool udp);

// What one cassette form holds when OK is pressed: the protocol, the two mode choices, the
// destination address and the texts of the number boxes in cassetteNumberBoxes order.
struct CassetteForm {
    bool udp = false;
    int commMode = commmode::ComputerLink; // 2 or 3 only as a unit reported it
    int operationMode = 0;                 // 0 server, 1 client
    std::uint32_t peerAddress = 0;
    std::vector<std::string> boxTexts;
};

// The form a record fills: the form its protocolFlags names, the modes as that form reads them
// (the TCP form bit 0 of protocolFlags, the UDP form bits 0-1), the numbers as decimal text.
CassetteForm cassetteFormOf(const CommSettings& settings);

// The OK check of the form: every box must hold an unsigned number (61719), then the form's rules
// in order. TCP: 61212, 61270 (server port), 61213, 61214, 61215, 61271 (source port), 61216, 61217,
// 61220 (destination address). UDP: 61220, 61212, 61270, then the destination port (61214 in
// computer-link client mode, else 61274, which lets 0 through), 61215, 61271. Every rule applies
// whatever the modes disable. The first refusal, with the control to focus.
std::optional<SettingsCheckFailure> checkCassetteForm(const CassetteForm& form);

// Takes the boxes into the record's fields and the address into peerAddress, as a form does on
// OK and when the operator switches between TCP and UDP: a box without an unsigned number is
// refused with 61719, a number too large for its 16-bit field with the box's range message;
// nothing changes then.
std::optional<SettingsCheckFailure> takeCassetteForm(const CassetteForm& form, CommSettings& settings);

// The OK check of '%' and '-' (the families' check column): the form the record's protocolFlags
// names, on the record's own values; then, when the record holds option settings (extended layout,
// optEndWaitTime neither 0 nor 0xFFFF), the option dialog's check on them (61240, 61239, 61261).
std::optional<SettingsCheckFailure> checkCassetteSettings(const CommSettings& settings, const UnitRecord& unit);

} // namespace orvex
