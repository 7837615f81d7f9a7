#pragma once
#include "core/commset/AmpoCommSetForm.h"
#include "gui/commset/CommsetDialog.h"
#include "gui/commset/SettingsFormKit.h"

class QComboBox;
class QLineEdit;

namespace orvex {

class Ipv4Edit;

// Dialog 187 "通信設定" of the PX8N-NU meter: protocol and communication mode, the listening port,
// the destination address and ports. It opens on TCP and VORLINKS whatever the unit reported. The
// demand-notification group is shown but belongs to no record field. OK runs the family's check
// (checkAmpoForm) and hands back ampoResult; otherwise the record as it came.
class AmpoCommSetUdpDlg : public CommsetDialog {
    Q_OBJECT
public:
    AmpoCommSetUdpDlg(const CommSettings& settings, const UnitRecord& unit, const Services& services,
                      QWidget* parent = nullptr);

    CommSettings settings() const override { return m_result; }
    // The values the controls show.
    AmpoCommSetForm form() const;

    void accept() override;

private:
    void buildUi();
    QWidget* buildDemandGroup();
    void showForm(const AmpoCommSetForm& form);

    SettingsFormKit m_kit;
    CommSettings m_settings;
    CommSettings m_result;
    std::uint8_t m_modelCode;

    QComboBox* m_protocol = nullptr;
    QComboBox* m_mode = nullptr;
    QComboBox* m_commMode = nullptr;
    QComboBox* m_sendMethod = nullptr;
    QLineEdit* m_serverPort = nullptr;
    Ipv4Edit* m_peerAddress = nullptr;
    QLineEdit* m_peerPort = nullptr;
    QLineEdit* m_localPort = nullptr;
};

} // namespace orvex
