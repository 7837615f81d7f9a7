#pragma once
#include "core/commset/JDK4CommSetForm.h"
#include "gui/commset/CommsetDialog.h"
#include "gui/commset/SettingsFormKit.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace orvex {

class Ipv4Edit;

// Dialog 175 "通信設定" of the JD-K4 displacement-sensor controller: the command port the
// controller listens on and the measured values it sends by itself to a PLC. iQSS mode runs with
// continuous output and the MC protocol and locks the command reception. OK runs the family's
// check (checkJdk4Form) and hands back jdk4Result; otherwise the record as it came.
class JDK4CommSetUdpDlg : public CommsetDialog {
    Q_OBJECT
public:
    JDK4CommSetUdpDlg(const CommSettings& settings, const UnitRecord& unit, const Services& services,
                      QWidget* parent = nullptr);

    CommSettings settings() const override { return m_result; }
    // The values the controls show.
    JDK4CommSetForm form() const;

    void accept() override;

private:
    void buildUi();
    void showForm(const JDK4CommSetForm& form);
    void applyModeRule();
    void showRegisterPrefix();
    void updateWidgets();

    SettingsFormKit m_kit;
    CommSettings m_settings;
    CommSettings m_result;
    std::uint8_t m_modelCode;

    QComboBox* m_mode = nullptr;
    QComboBox* m_command = nullptr;
    QLineEdit* m_serverPort = nullptr;
    QComboBox* m_protocol = nullptr;
    QLineEdit* m_station = nullptr;
    QLineEdit* m_timeout = nullptr;
    Ipv4Edit* m_peerAddress = nullptr;
    QLineEdit* m_peerPort = nullptr;
    QLineEdit* m_localPort = nullptr;
    QComboBox* m_content = nullptr;
    QRadioButton* m_single = nullptr;
    QRadioButton* m_double = nullptr;
    QLabel* m_registerPrefix = nullptr;
    QLineEdit* m_register = nullptr;
    QLineEdit* m_interval = nullptr;
    QRadioButton* m_on = nullptr;
    QRadioButton* m_off = nullptr;
};

} // namespace orvex
