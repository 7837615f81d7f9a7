#pragma once
#include "core/commset/ConverterCheck.h"
#include "core/commset/ConverterForm.h"
#include "gui/commset/CommsetDialog.h"

#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabBar;

namespace orvex {

class ColorStatic;

// Dialog 153 "通信設定": the signal converter's ('@') two serial ports, COM1 (RS-232C) and COM2
// (RS-485), each with its Ethernet side (TCP or Modbus TCP server) and its serial parameters. One
// set of controls shows the port of the tab chosen; each port keeps its values, as typed, while
// the other is shown. Values in: a copy of the read record, the unit (its version number), the
// store's "SoftCtrl" (the unit's serial settings are set by its switches: the serial lists are
// locked). Values out: settings() after OK (checkConverterForm passed); after Cancel the record as
// it came.
class ChangeCommsetDlg : public CommsetDialog {
    Q_OBJECT
public:
    ChangeCommsetDlg(const CommSettings& settings, const UnitRecord& unit, const Services& services, QWidget* parent);
    ~ChangeCommsetDlg() override;

    CommSettings settings() const override { return m_result; }
    // The port shown: converter::kCom1 or kCom2.
    int shownPort() const { return m_shown; }

    // Update (OK): the shown controls into their port, the check; closes with OK when it passes,
    // else shows the refusal, shows the port it names and focuses the field.
    void accept() override;

private:
    void buildUi();
    void connectControls();
    // The single place of the enable rules and of the texts that follow the values (the Modbus
    // hint 1140 and the time-out unit labels 1094 and 1095).
    void updateWidgets();
    // The shown controls into the form's port, and a port of the form into the controls.
    void storeControls();
    void loadControls();
    void switchToPort(int port);
    // Modbus TCP: the radio of the port's ASCII flag and the end code it forces.
    void applyProtocolRule();
    // Radio rule: the framing chosen (RTU or ASCII) into the shown port, and the end code it forces.
    void chooseModbusMode(bool ascii);
    void setEndCode(int entry);
    void showRefusal(const ConverterCheckFailure& refused);
    bool modbusChosen() const;
    QString text(const std::string& tag) const;
    QComboBox* makeList(int id, int entries);
    QLabel* makeLabel(const std::string& tag, QWidget* parent);

    const Services& m_services;
    const CommSettings m_initial;
    CommSettings m_result;
    ConverterForm m_form;
    int m_shown = converter::kCom1;
    int m_version = 0;
    bool m_softCtrl = false;
    bool m_serviceFile = false;
    bool m_loading = false; // the controls are being filled: their change signals are not edits

    QTabBar* m_tabs = nullptr;
    QComboBox* m_protocol = nullptr; // 1062
    QRadioButton* m_rtu = nullptr;   // 1138
    QRadioButton* m_ascii = nullptr; // 1139
    QButtonGroup* m_modbusMode = nullptr;
    QComboBox* m_method = nullptr;      // 1037
    QComboBox* m_flow = nullptr;        // 1064 (hidden)
    QLineEdit* m_port = nullptr;        // 1071
    ColorStatic* m_hint = nullptr;      // 1140
    QLineEdit* m_idle = nullptr;        // 1072
    QLineEdit* m_endWait = nullptr;     // 1076 (hidden)
    QComboBox* m_speed = nullptr;       // 1063
    QComboBox* m_dataLength = nullptr;  // 1065
    QComboBox* m_parity = nullptr;      // 1066
    QComboBox* m_stopBits = nullptr;    // 1067
    QComboBox* m_endCode = nullptr;     // 1069
    QLineEdit* m_timeout = nullptr;     // 1070
    QLabel* m_timeoutUnit = nullptr;    // 1095
    QLabel* m_timeoutRange = nullptr;   // 1094
    QCheckBox* m_longTimeout = nullptr; // 1093
    QLineEdit* m_delayLoop = nullptr;   // 1073
    QLabel* m_delayLabel = nullptr;     // 1074
    QLabel* m_delayRange = nullptr;     // 1075
};

} // namespace orvex
