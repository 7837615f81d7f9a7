#pragma once
#include "gui/firmware/FirmwareChooserDialog.h"

namespace orvex {

// The firmware file chooser with panel 136: user name and password (the FTP families).
class CPwdChkDlg : public FirmwareChooserDialog {
    Q_OBJECT
public:
    CPwdChkDlg(const StringTable& texts, const FirmwareChooser& chooser, QWidget* parent)
        : FirmwareChooserDialog(texts, chooser, 136, parent) {}
};

} // namespace orvex
