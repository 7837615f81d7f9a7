#pragma once
#include "core/settings/PcAddressSettings.h"

#include <QDialog>

class QRadioButton;

namespace orvex {

struct Services;
class Ipv4Edit;

// Dialog 169: directed mode on or off and the one unit address that requests then go to.
// Writes "Enviroment"/"ipaddress" and "use_checkflg" only when closed with OK.
class DirectedSearchDlg : public QDialog {
    Q_OBJECT
public:
    DirectedSearchDlg(const Services& services, QWidget* parent = nullptr);

    const DirectedSearch& values() const { return m_values; }
    // OK (button 1): reads the address (blank octets count 0), stores both values and closes.
    void onOk();

private:
    void updateWidgets();

    const Services& m_services;
    DirectedSearch m_values;
    QRadioButton* m_off = nullptr; // 1142
    QRadioButton* m_on = nullptr;  // 1143
    Ipv4Edit* m_address = nullptr; // 1141
};

} // namespace orvex
