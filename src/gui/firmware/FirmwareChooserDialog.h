#pragma once
#include "core/firmware/FirmwareDialogs.h"

#include <QFileDialog>

class QLineEdit;

namespace orvex {

class StringTable;

// The firmware file chooser: Qt's own file dialog (not the platform's, so that it can take a
// panel) opening a ".bin" file that must exist, titled with string 10020 (firmware selection) and
// opened in the chooser's folder, with an access panel of ours beneath the standard controls:
// group "ユニットへのアクセス情報" (unit access information) with the user name (1010, panel 136
// only) and the masked password (1011), each limited to 16 bytes. CPwdChkDlg and CUsrChkDlg are
// its two forms.
class FirmwareChooserDialog : public QFileDialog {
    Q_OBJECT
public:
    // The chosen file's full path (the platform's separators) and the panel's texts.
    FirmwareAccessInput input() const;
    QLineEdit* userField() const { return m_user; }
    QLineEdit* passwordField() const { return m_password; }

protected:
    // `panelId` 136 with the user name, 176 with the password alone.
    FirmwareChooserDialog(const StringTable& texts, const FirmwareChooser& chooser, int panelId, QWidget* parent);

private:
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
};

} // namespace orvex
