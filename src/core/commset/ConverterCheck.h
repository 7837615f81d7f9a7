#pragma once
#include "core/commset/ConverterForm.h"
#include "core/commset/SettingsCheck.h"

#include <optional>

namespace orvex {

// Message numbers of dialog 153's OK check.
namespace convertermsg {
inline constexpr int NotUnsigned = 61719, NotInteger = 61712, IntegerRange = 61714;
inline constexpr int Com1Port = 61223, Com1TimeoutMs = 61224, Com1Idle = 61225, Com1EndWait = 61232,
                     Com1TimeoutSeconds = 61235;
inline constexpr int Com2Port = 61226, Com2TimeoutMs = 61227, Com2Idle = 61228, Com2EndWait = 61233,
                     Com2TimeoutSeconds = 61236;
inline constexpr int SamePorts = 61229;
inline constexpr int ModbusHint = 61275; // the red hint 1140 under Modbus TCP
} // namespace convertermsg

// Control ids of dialog 153 that the check names.
namespace convertercontrol {
inline constexpr int Timeout = 1070, ListenPort = 1071, IdleTime = 1072, DelayLoop = 1073, EndWait = 1076;
}

// A refusal of dialog 153 and the port whose field it names (converter::kCom1 or kCom2); no port
// for the shared delay-loop box and for equal listening ports, which concern the port shown.
struct ConverterCheckFailure {
    SettingsCheckFailure failure;
    std::optional<int> port;
    bool operator==(const ConverterCheckFailure&) const = default;
};

// Dialog 153's OK check over the form, first failure only, in this order:
//   1. every box holds a number: for COM1 then COM2 the listening port 1071, the receive time-out
//      1070, the idle time 1072 and the no-terminator time 1076 an unsigned one (61719), then the
//      delay-loop count 1073 an integer (61712) that its one byte in the frame carries, 0 to 255
//      (61714 with the bounds);
//   2. COM1: listening port 1 to 32767 (61223); receive time-out 61 to 300 with the 61-300 s box
//      ticked (61235), else 10 to 60000 (61224); idle time at most 1800 (61225); no-terminator
//      time at most 255 (61232);
//   3. COM2 the same (61226, 61236 / 61227, 61228, 61233);
//   4. the two listening ports differ (61229).
std::optional<ConverterCheckFailure> checkConverterForm(const ConverterForm& form);

// The '@' family's check column: the same check over the form of a record.
std::optional<SettingsCheckFailure> checkConverterSettings(const CommSettings& settings, const UnitRecord& unit);

} // namespace orvex
