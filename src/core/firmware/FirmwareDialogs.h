#pragma once
#include "core/util/FileChooser.h"

#include <optional>
#include <string>

namespace orvex {

class LoaderTask;
class UploadTask;

// What a firmware file chooser opens with: the folder and the ".bin" filter, and the presets of
// its access panel (the password is shown masked, never in the clear).
struct FirmwareChooser {
    FileChoice file;
    std::string user;     // panel 136 (user name and password) only
    std::string password; // the password preset
};

// What the operator confirmed in a firmware file chooser: the chosen file's full path (UTF-8)
// and the panel's texts as they stood, an emptied field empty.
struct FirmwareAccessInput {
    std::string path;
    std::string user; // panel 136 only
    std::string password;
};

// The operator's side of command 32773 (firmware update). The command decides everything; these
// show and run. The GUI shows the file dialog with its panel and runs the transfers on worker
// threads while the window keeps painting; orvex-cli takes the file and the texts from its
// arguments and runs the transfers in place with a progress bar on standard error; tests answer
// from a script and run the transfers in place.
class FirmwareDialogs {
public:
    virtual ~FirmwareDialogs() = default;
    // The chooser with panel 136 (user name and password, template of CPwdChkDlg); nothing when
    // the operator cancels.
    virtual std::optional<FirmwareAccessInput> chooseFirmwareWithLogin(const FirmwareChooser& chooser) = 0;
    // The chooser with panel 176 (password only, template of CUsrChkDlg); nothing on cancel.
    virtual std::optional<FirmwareAccessInput> chooseFirmwareWithPassword(const FirmwareChooser& chooser) = 0;
    // Runs task.run() once, behind dialog 177 (downloading) with the bytes taken so far, and
    // returns when the transfer and the thread that ran it have ended. The operator cannot close
    // the dialog before that.
    virtual void runLoader(LoaderTask& task) = 0;
    // Runs task.run() once, showing the bytes stored so far while the window keeps painting, and
    // returns when the store and the thread that ran it have ended.
    virtual void runUpload(UploadTask& task) = 0;
};

} // namespace orvex
