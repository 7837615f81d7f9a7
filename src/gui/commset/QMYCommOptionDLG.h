#pragma once
#include "core/commands/Services.h"
#include "core/commset/CassetteOptions.h"
#include "core/commset/CommSettings.h"
#include "gui/widgets/DialogHost.h"

#include <QDialog>

#include <array>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace orvex {

class UnitNumberTable;

// Dialog 163 "オプション設定" of the cassettes' forms: response time-out, end code, no-terminator
// time, the network information area with its three range labels, and the destination unit
// table (dialog 166 edits a row). It works on a copy of the record its form hands it, whose mode
// fields say which controls apply (cassetteOptionModes). A unit without option settings
// (optEndWaitTime 0 or 0xFFFF) opens with the defaults and without the unit table.
// On OK, optionResult() holds the option fields; the form copies them into its record.
class QMYCommOptionDLG : public QDialog {
    Q_OBJECT
public:
    QMYCommOptionDLG(const CommSettings& record, const Services& services, QWidget* parent = nullptr);

    // The record with the option fields as OK left them (copyCassetteOptionFields takes them).
    const CommSettings& optionResult() const { return m_work; }

    // How dialog 166 runs: modally unless a test plays it.
    void setChildRunner(DialogHost::Runner runner);

    // Opens dialog 166 for a row (0-based): the ticks go into unitEnabledBits first; on OK its
    // option fields replace the dialog's and the table is rebuilt.
    void editRow(int row);

    void accept() override;

private:
    void buildUi();
    void showValues();
    void fillTable();
    void updateLabels();
    void updateWidgets();
    void takeTicks();
    QString text(const std::string& key) const;
    CassetteOptionForm form() const;

    CommSettings m_record; // as the form handed it: its modes decide what applies
    CommSettings m_work;   // the option fields being edited
    CassetteOptionModes m_modes;
    bool m_withOptions;
    const Services& m_services;
    DialogHost::Runner m_childRunner;

    QLineEdit* m_timeout = nullptr;
    QComboBox* m_endCode = nullptr;
    QLineEdit* m_endWait = nullptr;
    QLineEdit* m_infoArea = nullptr;
    QLineEdit* m_checkWords = nullptr;
    QCheckBox* m_notify = nullptr;
    QCheckBox* m_netCheck = nullptr;
    QCheckBox* m_connCheck = nullptr;
    QCheckBox* m_useTable = nullptr;
    QCheckBox* m_telnet = nullptr;
    std::array<QLabel*, 3> m_ranges{}; // 1135, 1136, 1137
    UnitNumberTable* m_table = nullptr;
};

} // namespace orvex
