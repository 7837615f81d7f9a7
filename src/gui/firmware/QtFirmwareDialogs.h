#pragma once
#include "core/commands/Services.h"
#include "core/firmware/FirmwareDialogs.h"
#include "gui/widgets/DialogHost.h"

namespace orvex {

// The firmware dialogs as windows: CPwdChkDlg and CUsrChkDlg for the file and the access texts;
// the loader on a worker thread behind ProgressDlg (dialog 177); the FTP upload on a worker
// thread with its progress in the status bar while the window keeps painting and takes no input.
// Dialogs run through DialogHost, so tests can play the operator.
class QtFirmwareDialogs : public FirmwareDialogs, public DialogHost {
public:
    QtFirmwareDialogs(const Services& services, QWidget* parent) : DialogHost(parent), m_services(services) {}

    std::optional<FirmwareAccessInput> chooseFirmwareWithLogin(const FirmwareChooser& chooser) override;
    std::optional<FirmwareAccessInput> chooseFirmwareWithPassword(const FirmwareChooser& chooser) override;
    void runLoader(LoaderTask& task) override;
    void runUpload(UploadTask& task) override;

private:
    const Services& m_services;
};

} // namespace orvex
