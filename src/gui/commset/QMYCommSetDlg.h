#pragma once
#include "gui/commset/CassetteFormDialog.h"

class QGroupBox;

namespace orvex {

// Dialog 143 "通信設定", the TCP form of the QM-Y NC8 and RZ NC8 cassettes: protocol, operation
// mode, COM1 speed and communication mode, server and client settings. The operation modes on
// offer follow the communication mode: a first-generation cassette (extendedFormat 0) in
// computer-link mode offers only the server; its protocol list and option button are disabled.
class QMYCommSetDlg : public CassetteFormDialog {
    Q_OBJECT
public:
    QMYCommSetDlg(const CommSettings& settings, const UnitRecord& unit, const Services& services,
                  QWidget* parent = nullptr);

protected:
    CassetteForm form() const override;
    std::pair<int, int> modeFlags(Moment moment) const override;

private:
    void buildUi();
    void fillOperationModes(); // the offered operation modes for the communication mode
    void updateWidgets();
    int commMode() const;
    int operationMode() const;

    int m_keptBit7; // bit 7 of connectionFlags (the UDP send method), kept unchanged
    QComboBox* m_commMode = nullptr;
    QComboBox* m_opMode = nullptr;
    QGroupBox* m_server = nullptr;
    QGroupBox* m_client = nullptr;
    Ipv4Edit* m_peer = nullptr;
};

} // namespace orvex
