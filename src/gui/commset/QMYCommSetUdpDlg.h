#pragma once
#include "gui/commset/CassetteFormDialog.h"

class QGroupBox;

namespace orvex {

// Dialog 160 "通信設定", the UDP form of the QM-Y NC8 and RZ NC8 cassettes: protocol, operation
// mode, COM1 speed and communication mode, send method, server port, destination and source.
// A unit in communication mode 2 or 3, which the list does not offer, shows no selection; until
// the operator picks a mode the unit's own mode is kept and stored by OK, the option button and
// a switch to TCP.
class QMYCommSetUdpDlg : public CassetteFormDialog {
    Q_OBJECT
public:
    QMYCommSetUdpDlg(const CommSettings& settings, const UnitRecord& unit, const Services& services,
                     QWidget* parent = nullptr);

protected:
    CassetteForm form() const override;
    std::pair<int, int> modeFlags(Moment moment) const override;

private:
    void buildUi();
    void updateWidgets();
    int commMode() const;
    int operationMode() const;

    int m_unitMode; // bits 0-1 of protocolFlags as read
    QComboBox* m_commMode = nullptr;
    QComboBox* m_opMode = nullptr;
    QComboBox* m_sendMethod = nullptr;
    QGroupBox* m_server = nullptr;
    QGroupBox* m_client = nullptr;
    QLabel* m_peerPortRange = nullptr;
    Ipv4Edit* m_peer = nullptr;
};

} // namespace orvex
