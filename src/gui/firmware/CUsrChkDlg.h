#pragma once
#include "gui/firmware/FirmwareChooserDialog.h"

namespace orvex {

// The firmware file chooser with panel 176: the password alone, opened with the family's preset
// (the datagram-loader families).
class CUsrChkDlg : public FirmwareChooserDialog {
    Q_OBJECT
public:
    CUsrChkDlg(const StringTable& texts, const FirmwareChooser& chooser, QWidget* parent)
        : FirmwareChooserDialog(texts, chooser, 176, parent) {}
};

} // namespace orvex
