#pragma once
#include "core/commset/SettingsCheck.h"

#include <array>
#include <cstdint>

namespace orvex {

struct CommSettings;
struct UnitRecord;

// A value that differs for first-generation units, whose firmwareVersion is (1, 0).
template <class T> struct ByFirmware {
    T usual;
    T firmware10;
    T pick(const std::array<std::uint8_t, 2>& version) const {
        return version[0] == 1 && version[1] == 0 ? firmware10 : usual;
    }
};

// A write letter that differs by the record's extendedFormat.
struct ByExtendedFormat {
    std::uint8_t extended;    // extendedFormat not 0
    std::uint8_t notExtended; // extendedFormat 0
    std::uint8_t pick(std::int32_t extendedFormat) const { return extendedFormat != 0 ? extended : notExtended; }
};

// What a family's dialog makes of the record on OK beyond the operator's edits.
using SettingsConfirm = CommSettings (*)(const CommSettings& settings, const UnitRecord& unit);

// Settings-read request forms: 3 bytes 0x88 'P' mode, or 11 bytes with the unit's MAC address.
enum class ReadForm : std::uint8_t { Short, Addressed };

// Which reply decoder reads the family's settings reply.
enum class SettingsDecoder : std::uint8_t {
    General,      // common part, baudCode at o + 31, then the family's general tail
    Displacement, // common part, 40-byte displacement-sensor tail at o + 31
    Qm9Cassette,  // common part, 153-byte QM9 cassette tail at o + 31
};

// What follows baudCode in a general reply or a general frame.
enum class GeneralTail : std::uint8_t {
    None,      // nothing
    Cassette,  // the layout / extendedFormat byte, then the 436-byte option block when extended
    Converter, // the 34-byte converter tail
    FlagByte,  // the extendedFormat byte alone (frames of the PX5N meters)
};

// Whether the per-unit-number dialog (166) offers unit number 'EE': by the unit's firmware version
// (at least (1, 0x11)) or always.
enum class UnitEeChoice : std::uint8_t { ByFirmware, Always };

// Which builder makes the family's settings-write frame.
enum class SettingsFrameKind : std::uint8_t {
    General,      // identity part, channel block, baudCode, the family's general tail
    Displacement, // timed: identity part, 7 timed bytes, channel block, 40-byte tail
    Qm9,          // timed: identity part, 7 timed bytes, channel block, 153-byte tail
};

// One settings family: everything the settings read, its decoding, the dialog and the write do
// differently by model code. Rows are constants so that the unit family table can point at them.
struct CommsetFamily {
    const char* tag;                  // a short label of the family for logs and tests
    ByFirmware<ReadForm> readForm;    // the request form
    std::uint8_t addressedReadLetter; // letter of the addressed form; the short form is always 'P'
    ByFirmware<std::uint8_t> readWaitLetter;
    SettingsDecoder decoder;
    GeneralTail replyTail;                          // with SettingsDecoder::General
    ByFirmware<std::int32_t> decodedExtendedFormat; // extendedFormat a general reply decodes to
    int dialogId;                                   // the settings dialog (the TCP form for the cassettes)
    int udpDialogId;                                // the cassettes' UDP form; 0 when the family has one dialog
    SettingsFrameKind frame;
    GeneralTail frameTail; // with SettingsFrameKind::General
    ByExtendedFormat writeLetter;
    ByFirmware<std::uint8_t> writeWaitLetter;
    // The checks the family's dialog makes on OK (both forms for the cassettes: the record's
    // protocolFlags tells which), run by the dialog and by `orvex-cli settings write`. Null until
    // the family's dialog lands: nothing is checked.
    SettingsCheck check = nullptr;
    // What the family's dialog hands back on OK besides the edits (the QM9 dialog: baudCode 0, one
    // port and one idle time in both fields of each pair). Command 32795 applies it to the record
    // the dialogs confirmed, so that orvex-cli writes what the dialog would. Null: written as is.
    SettingsConfirm confirm = nullptr;
    // Dialog 189 shows the meter's customer-web page row (the PX5N-Y serves one).
    bool customerWebPage = false;
    UnitEeChoice unitEe = UnitEeChoice::ByFirmware; // the cassettes' per-unit-number dialog
};

extern const CommsetFamily kCommsetCassetteQmy;  // '%' QM-Y NC8 Ethernet cassette
extern const CommsetFamily kCommsetCassetteRz;   // '-' RZ NC8 Ethernet cassette
extern const CommsetFamily kCommsetConverter;    // '@' signal converter
extern const CommsetFamily kCommsetDisplacement; // 'T' JD-K4 displacement-sensor controller
extern const CommsetFamily kCommsetQm9Cassette;  // 'S' QM9 CNX2 cassette
extern const CommsetFamily kCommsetQm9Unit;      // 'Q' QM9 CPU, 'R' QM9 NU-LAN unit
extern const CommsetFamily kCommsetPx8nNu;       // 'U' PX8N-NU meter
extern const CommsetFamily kCommsetPx5n;         // 'X' PX5N-A meter
extern const CommsetFamily kCommsetPx5nY;        // 'Y' PX5N-Y meter: the PX5N-A's row with a customer-web page

// The settings family of a model code, as the unit family table's `commset` column gives it; null
// for the families without communication settings (message 10123).
const CommsetFamily* commsetFamilyFor(std::uint8_t modelCode);

// The per-unit choices of a row.
ReadForm readFormFor(const CommsetFamily& family, const UnitRecord& selected);
std::uint8_t readRequestLetter(const CommsetFamily& family, const UnitRecord& selected);
std::uint8_t readWaitLetterFor(const CommsetFamily& family, const UnitRecord& selected);
std::uint8_t writeLetterFor(const CommsetFamily& family, const CommSettings& settings);
// The write wait letter follows the unit's firmwareVersion, which the settings record carries.
std::uint8_t writeWaitLetterFor(const CommsetFamily& family, const CommSettings& settings);
// The dialog for the record: the cassettes' UDP form when bit 7 of protocolFlags is set.
int dialogIdFor(const CommsetFamily& family, const CommSettings& settings);

} // namespace orvex
