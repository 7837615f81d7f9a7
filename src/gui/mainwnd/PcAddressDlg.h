#pragma once
#include "core/settings/PcAddressSettings.h"

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QRadioButton;

namespace orvex {

struct Services;

// Dialog 165: whether requests leave through one of the PC's own addresses, and which.
// Writes section "SetOwnIP" only when closed with OK.
class PcAddressDlg : public QDialog {
    Q_OBJECT
public:
    PcAddressDlg(const Services& services, QWidget* parent = nullptr);

    // The values the dialog ends with (as stored by OK).
    const OwnIpChoice& values() const { return m_values; }
    // OK (button 1): takes the choice from the controls, stores it and closes.
    void onOk();

private:
    void updateWidgets();

    const Services& m_services;
    OwnIpChoice m_values;
    QRadioButton* m_noBind = nullptr; // 1113
    QRadioButton* m_bind = nullptr;   // 1114
    QComboBox* m_addresses = nullptr; // 1037
};

} // namespace orvex
