#pragma once
#include "core/commands/RunState.h"
#include "core/commands/Services.h"

namespace orvex {

struct UnitRecord;

// How a settings-file or printout command ended. Every message was shown where it arose.
enum class SettingsFileEnd {
    NoSelection, // 10103 without a unit, 10123 for a family without a settings file; nothing read
    SendFailed,  // the read could not be sent (the link said why)
    NotFound,    // the unit did not answer the read (nothing shown, as in the window)
    Cancelled,   // the chooser, the question or the print dialog was cancelled
    FileFailed,  // the file could not be written or read (a message named it and the reason)
    Refused,     // the file is not for this unit (a message said why); nothing sent
    Done,        // the file was written, or the page printed
    Replied,     // the write's reply wait ran; `replyState` is its final state (0 = 10124)
};

struct SettingsFileResult {
    SettingsFileEnd end = SettingsFileEnd::Cancelled;
    int replyState = 0;
    bool succeeded() const {
        return end == SettingsFileEnd::Done || (end == SettingsFileEnd::Replied && replyState == 0);
    }
};

// Message numbers of the settings-file commands.
namespace settingsfilemsg {
inline constexpr int SelectUnit = 10103, SelectSettingsUnit = 10123, FileFilter = 15001;
}

// Command 32796 (save settings data): the selected cassette's or converter's settings read, the
// save chooser (filter 15001, extension "cfg", overwrite question), then the file with the family's
// magic, 0x01 0x03, the unit's version bytes, the frame length modulo 256 and the general frame.
// The file is replaced through a temporary file, so a failed save leaves any earlier file as it
// was; the failure is shown naming the file and the reason.
SettingsFileResult runSaveSettingsFile(const Services& services, RunState& state, const UnitRecord* selected);

// Command 32797 (write settings data): the open chooser, the file read and checked for the selected
// unit (a file of another family, a damaged one and an extended cassette's file for a cassette of
// version 1.0 are refused with a message naming the file), the family's Yes/No question (naming
// the unit the frame goes to when that is not the selected one), then the frame sent to
// currentDestination and the single-reply wait with its letter, which shows 10124 or the failure.
SettingsFileResult runLoadSettingsFile(const Services& services, RunState& state, const UnitRecord* selected);

// Command 32798 (print): the selected cassette's or converter's settings read first (nothing is
// printed without an answer), then the page's lines through the printer service. A page that could
// not be printed is shown with the printer's reason.
SettingsFileResult runPrintSettings(const Services& services, RunState& state, const UnitRecord* selected);

} // namespace orvex
