#pragma once
#include "core/commset/SettingsCheck.h"
#include "core/util/StringTable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvex {

struct CommSettings;

// Message numbers of the option dialog (163).
namespace optionmsg {
inline constexpr int ResponseTimeoutRange = 61240, EndWaitRange = 61239, InfoAreaRange = 61261, NotifyArea = 61266,
                     CheckArea = 61267, UnknownArea = 61268;
}

// Control ids of the option dialog.
namespace optiondlg {
inline constexpr int ResponseTimeout = 1108, EndCode = 1038, EndWait = 1043, InfoArea = 1126, Notify = 1127,
                     NetCheck = 1130, ConnCheck = 1128, CheckWords = 1129, UseTable = 1120, Table = 1124, Telnet = 1110,
                     NotifyRange = 1135, ConnRange = 1136, NetRange = 1137;
}

// How the option dialog reads the mode fields of the record its form hands it.
struct CassetteOptionModes {
    bool general = false;      // protocolFlags 1, 0x81 or 0x83
    bool udp = false;          // bit 7 of protocolFlags
    bool computerLink = false; // bit 0 of protocolFlags clear
    bool client = false;       // bit 0 of connectionFlags
    bool responseTimeoutEditable = false;
    bool unitTableAvailable = false; // only when the unit holds option settings
    bool netCheckAvailable = false;  // 1130 and its range label 1137
    bool connCheckAvailable = false; // 1128 and its range label 1136
};
CassetteOptionModes cassetteOptionModes(const CommSettings& settings);

// True when the unit holds option settings: optEndWaitTime is neither 0 nor 0xFFFF.
bool hasCassetteOptions(const CommSettings& settings);

// The option dialog's number boxes as typed: 1108, 1043, 1126 and the hidden 1129.
struct CassetteOptionForm {
    std::string responseTimeout;
    std::string endWaitTime;
    std::string infoAreaStart;
    std::string checkAreaWords;
};

// The boxes as the dialog opens them: the record's values, or the defaults 5000, 40, 10000 and 10
// when the unit holds no option settings.
CassetteOptionForm cassetteOptionFormOf(const CommSettings& settings);

// The option dialog's OK check: every box must hold an unsigned number (61719), then 61240 (1108
// not 10..60000), 61239 (1043 not 10..60000), 61261 (1126 not 3000..12000).
std::optional<SettingsCheckFailure> checkCassetteOptionForm(const CassetteOptionForm& form);

// Takes a form that passed its check into the record's option fields.
void takeCassetteOptionForm(const CassetteOptionForm& form, CommSettings& settings);

// The text of one range label: a numbered text and its arguments.
struct AreaLabel {
    int messageId = 0;
    std::vector<FormatArg> args;
    bool operator==(const AreaLabel&) const = default;
};
// The labels 1135 (notification area), 1136 (connection check area) and 1137 (network check area)
// for the information area start and the check area size; "DT???" when the start is not a number
// from 3000 to 12000 (all three) or the size not one from 10 to 200 (1136).
std::array<AreaLabel, 3> cassetteAreaLabels(std::optional<std::uint32_t> infoAreaStart,
                                            std::optional<std::uint32_t> checkAreaWords);

// Copies the option fields (every field from optEndWaitTime to unitPort) from one record into
// another: what the option dialog and the per-unit-number dialogs hand back.
void copyCassetteOptionFields(const CommSettings& from, CommSettings& to);

} // namespace orvex
