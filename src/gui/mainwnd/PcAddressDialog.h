#pragma once
#include "core/settings/PcAddressSettings.h"

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QRadioButton;

namespace orvex {

class StringTable;

// Dialog 165 (PC address): whether requests leave through one of the PC's own addresses, and
// which. Values in: the stored choice and the PC's addresses as listed. Values out: values()
// after OK.
class PcAddressDialog : public QDialog {
    Q_OBJECT
public:
    PcAddressDialog(const OwnIpChoice& current, const std::vector<std::string>& addresses, const StringTable& texts,
                    QWidget* parent = nullptr);

    // The values the dialog ends with.
    const OwnIpChoice& values() const { return m_values; }
    // OK (button 1): takes the choice from the controls and closes.
    void onOk();

private:
    void updateWidgets();

    OwnIpChoice m_values;
    QRadioButton* m_noBind = nullptr; // radio 1113: no PC address chosen
    QRadioButton* m_bind = nullptr;   // radio 1114: one of the PC's addresses
    QComboBox* m_addresses = nullptr; // list 1037: the PC's addresses
};

} // namespace orvex
