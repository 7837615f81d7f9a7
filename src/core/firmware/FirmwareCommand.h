#pragma once
#include "core/commands/RunState.h"
#include "core/commands/Services.h"
#include "core/firmware/FirmwareDialogs.h"

#include <cstddef>

namespace orvex {

struct UnitRecord;

// How command 32773 (firmware update) ended. Every message was shown where it arose.
enum class FirmwareEnd {
    NoSelection, // 10103 (select a unit)
    Blocked,     // 10128 (the KZ series is blocked), before any dialog
    Cancelled,   // the chooser was cancelled, or the file is empty or cannot be opened: nothing shown
    FileRefused, // 10133 (file content error), or 10119 with -1 (the file cannot be read again)
    Transferred, // the loader ran: `code` is the job's result (0 done, -1, -3, -4)
    FtpFailed,   // the FTP connection (its text or 10113) or the store (10115) failed: no 'C' request
    SendFailed,  // the 'C' request could not be sent (the link reported why)
    Replied,     // the 'C' reply wait ran: `code` is its final state (0 done)
};

struct FirmwareResult {
    FirmwareEnd end = FirmwareEnd::Cancelled;
    int code = 0;
    bool succeeded() const { return (end == FirmwareEnd::Transferred || end == FirmwareEnd::Replied) && code == 0; }
};

// The file type of the firmware choosers (one entry, ".bin" files).
inline const FileTypeFilter kFirmwareFileType{"Versionup firmware(*.bin)", "*.bin"};
// The most bytes (CP932) the chooser panels' user name and password fields take.
inline constexpr std::size_t kAccessFieldLimit = 16;

// Command 32773 (firmware update) for the selected unit, by its family's firmware path:
// - refused for the KZ vision systems (10128);
// - the datagram loader for the JD-K4 and the QM9 CNX2: the chooser with the family's password
//   preset, the image check (10133), the transfer behind dialog 177, one message by its result
//   (10120, 10132, 10134, 10135, 10119);
// - FTP for every other family: the chooser with user name and password, the store in the unit's
//   "/tmp" under the wait cursor, then the 'C' request with the typed texts to the unit's own
//   address, its single-reply wait and outcome (10120 on success).
// Each chooser's folder is the run's currentFolder; a confirmed choice stores the chosen file's
// folder there and in "Settings"/"Current Folder" before the file is opened.
FirmwareResult runFirmwareUpdate(const Services& services, RunState& state, const UnitRecord* selected,
                                 FirmwareDialogs& dialogs);

} // namespace orvex
