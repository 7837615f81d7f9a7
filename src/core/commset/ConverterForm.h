#pragma once
#include "core/commset/CommSettings.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orvex {

// The signal converter's ('@') settings as dialog 153 (ChangeCommsetDlg) holds them: one block per
// serial port (COM1 = channel 1, COM2 = channel 2) with the list entries as the lists show them and
// the edit boxes as text, as typed. The record converts to a form and back; the dialog's OK check
// and `orvex-cli settings write` judge the same form (checkConverterForm).
namespace converter {
inline constexpr int kPortCount = 2;
inline constexpr int kCom1 = 0;
inline constexpr int kCom2 = 1;

// List entries.
inline constexpr int kProtocolTcp = 0, kProtocolModbus = 1;              // list 1062
inline constexpr int kEndCodeCr = 0, kEndCodeCrLf = 1, kEndCodeNone = 2; // list 1069
inline constexpr int kSpeedEntries = 7;                                  // list 1063
inline constexpr int kMethodEntries = 1;                                 // list 1037: server connection only
inline constexpr int kFlowEntries = 3, kDataLengthEntries = 1, kParityEntries = 3, kStopBitEntries = 2,
                     kEndCodeEntries = 3;

// Receive time-outs above this many milliseconds are seconds: 60001 to 60240 stand for 61 to 300 s.
inline constexpr std::uint32_t kTimeoutMsMax = 60000;
inline constexpr std::uint32_t kTimeoutSecondsBias = 59940;
// The version byte from which the protocol can be chosen (1.3).
inline constexpr int kModbusVersion = 0x13;
} // namespace converter

// One serial port's values. List entries that the list does not hold (a unit reporting a code the
// dialog does not offer) stay as they are until the operator picks an entry.
struct ConverterPortForm {
    int speedEntry = 2;         // list 1063, see converterSpeedEntry
    int method = 0;             // list 1037, connectionFlags
    int flowControl = 0;        // list 1064 (hidden)
    int dataLength = 0;         // list 1065: 8 bits, the only length
    int parity = 0;             // list 1066: none, odd, even
    int stopBits = 0;           // list 1067: 1 bit, 2 bits
    int endCode = 0;            // list 1069: CR, CR+LF, none
    int protocol = 0;           // list 1062: TCP, Modbus TCP
    bool modbusAscii = false;   // radios 1138 (RTU) / 1139 (ASCII)
    bool longTimeout = false;   // check box 1093: the time-out box holds seconds, 61 to 300
    std::string listenPort;     // edit 1071
    std::string receiveTimeout; // edit 1070, milliseconds or (longTimeout) seconds
    std::string idleTime;       // edit 1072, seconds
    std::string endWaitTime;    // edit 1076 (hidden), milliseconds
    bool operator==(const ConverterPortForm&) const = default;
};

struct ConverterForm {
    std::array<ConverterPortForm, converter::kPortCount> ports;
    std::string delayLoopCount; // edit 1073, one value for the unit
    bool operator==(const ConverterForm&) const = default;
};

// Speed list 1063 runs 2400 .. 115200 bps; the record holds the baud code. A code outside 0 to 6
// selects the last entry (115200 bps).
int converterSpeedEntry(std::int32_t baudCode);
std::int32_t converterBaudCode(int speedEntry);

// A receive time-out as the dialog shows it: the box's number and whether it is seconds.
struct ConverterTimeout {
    std::uint32_t value = 0;
    bool seconds = false;
    bool operator==(const ConverterTimeout&) const = default;
};
ConverterTimeout decodeConverterTimeout(std::uint16_t receiveTimeout);
std::uint32_t encodeConverterTimeout(std::uint32_t value, bool seconds);

// The box texts: an unsigned decimal number (61719 when not), the delay-loop count a decimal
// integer (61712 when not). Blanks around the digits are allowed; a number beyond 32 bits is none.
std::optional<std::uint32_t> parseConverterUnsigned(std::string_view text);
std::optional<std::int32_t> parseConverterInteger(std::string_view text);

// The form of a record: both ports from their channel fields, the delay-loop count from the
// record's delayLoopCount.
ConverterForm converterFormFrom(const CommSettings& settings);
// The record with the form's values laid over `settings` (channel fields of both ports,
// delayLoopCount, modelCode '@'); every other field as it was. A box whose text is not a number
// leaves its field as it was (the OK check refuses such a form first).
CommSettings applyConverterForm(const ConverterForm& form, CommSettings settings);

// The unit's version as one number: first firmwareVersion byte times 16, OR the second (0x13 for
// 1.3). Below 0x13 the protocol cannot be changed.
int converterVersion(const UnitRecord& unit);

// The service file that shows the delay-loop count box: "C:\Program Files\Veltrix VORLAN\ox1374.ini"
// on Windows; elsewhere "Veltrix VORLAN/ox1374.ini" in the hand-off folder (handoffFolder()).
std::filesystem::path converterServiceFile();

} // namespace orvex
