#pragma once
#include "core/commands/Services.h"
#include "core/commset/Qm9CommRules.h"
#include "gui/commset/CommsetDialog.h"
#include "gui/commset/DialogParts.h"

#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orvex {

class FrameGroupBox;
class Ipv4Edit;

// Dialog 180 "通信設定": the user connection of the QM9 CNX2 cassette and the QM9 CPU and NU-LAN
// units: protocol, operation mode, communication mode and send method, a server group (listening
// port, idle time) and a client group (destination address and port, source port, idle time).
// Its option button opens dialog 182. On OK settings() is the record as qm9CommResult makes it:
// the mode bytes of the lists, baudCode 0 and the one port and idle time of the operation mode in
// both fields of each pair.
class QM9CNX2CommSetDlg : public CommsetDialog {
    Q_OBJECT
public:
    QM9CNX2CommSetDlg(const CommSettings& settings, const UnitRecord& unit, const Services& services,
                      QWidget* parent = nullptr);

    // After OK the confirmed record; otherwise the dialog's copy (with what dialog 182 confirmed)
    // and dialogDone 1.
    CommSettings settings() const override;

    // How dialog 182 (and the dialog 188 it opens) is run; modally unless a test plays it.
    void setDialogRunner(SubDialogRunner runner);
    // The option button: the rule, then dialog 182 on the record with the lists' mode bytes.
    void openOptions();
    // OK: the rule, then every check; each refusal is shown and the dialog stays open.
    void accept() override;

    // The controls as the operator left them.
    Qm9CommForm form() const;

private:
    void buildUi();
    QWidget* buildServerGroup();
    QWidget* buildClientGroup();
    void showValues();
    // What runs whenever a list changes: the boxes are taken (61719 for one without a number),
    // then updateWidgets().
    void runRule();
    bool takeBoxes();
    void updateWidgets();

    CommSettings m_settings;
    CommSettings m_result;
    std::uint8_t m_modelCode;
    const Services& m_services;
    SubDialogRunner m_runner = runModally;

    QComboBox* m_protocol = nullptr;
    QComboBox* m_operationMode = nullptr;
    QComboBox* m_commMode = nullptr;
    QComboBox* m_sendMethod = nullptr;
    FrameGroupBox* m_serverGroup = nullptr;
    FrameGroupBox* m_clientGroup = nullptr;
    std::vector<QLabel*> m_serverLabels; // 1127, 1130 to 1134
    Ipv4Edit* m_peerAddress = nullptr;
    // The five numeric boxes in the order they are taken: 1052, 1155, 1157, 1158, 1159.
    std::array<QLineEdit*, 5> m_boxes{};
    std::array<QString, 5> m_taken; // each box's last text that held a number
};

} // namespace orvex
