#pragma once
#include "core/settings/PcAddressSettings.h"

#include <QDialog>

class QRadioButton;

namespace orvex {

class StringTable;
class Ipv4Edit;

// Dialog 169 (directed search): directed mode on or off and the one unit address that requests
// then go to. Values in: the stored ones. Values out: values() after OK.
class DirectedSearchDialog : public QDialog {
    Q_OBJECT
public:
    DirectedSearchDialog(const DirectedSearch& current, const StringTable& texts, QWidget* parent = nullptr);

    const DirectedSearch& values() const { return m_values; }
    // OK (button 1): reads the address (blank octets count 0) and closes.
    void onOk();

private:
    void updateWidgets();

    DirectedSearch m_values;
    QRadioButton* m_off = nullptr; // radio 1142: directed mode off
    QRadioButton* m_on = nullptr;  // radio 1143: directed mode on
    Ipv4Edit* m_address = nullptr; // address box 1141: the unit address
};

} // namespace orvex
