#pragma once
#include "core/commset/CommSettings.h"
#include "gui/commset/DialogParts.h"

#include <QDialog>

#include <cstddef>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QGroupBox;
class QTableWidget;

namespace orvex {

class Messages;
class StringTable;

// Dialog 182 "オプション設定" of the QM9 settings: the user connection's end code and
// no-terminator time, the table of destination unit numbers 1 to 20 with address and port, and
// the tool connection (a fixed TCP VORLINKS server: its port and idle time). Works on a copy of
// dialog 180's record, whose mode bytes decide whether the unit table applies; after OK
// settings() is the whole record with the option fields changed.
class QM9CNX2CommOptionDlg : public QDialog {
    Q_OBJECT
public:
    QM9CNX2CommOptionDlg(const CommSettings& settings, const StringTable& texts, Messages& messages,
                         QWidget* parent = nullptr);

    // The record after OK; the record as it came otherwise.
    CommSettings settings() const { return m_result; }

    // How dialog 188 is run; modally unless a test plays it.
    void setDialogRunner(SubDialogRunner runner);
    // Opens dialog 188 on a row of the table (what a double click on the row does when it did
    // not toggle a tick, and Enter on the current row).
    void editRow(int row);

    // OK: checks the boxes; closes only when they pass.
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    QWidget* buildUserGroup();
    QWidget* buildTableGroup();
    QWidget* buildToolGroup();
    void fillTable();
    void updateWidgets();
    std::uint32_t rowTicks() const;
    void onDoubleClicked(int row);

    CommSettings m_settings; // the dialog's copy: the table's addresses, ports and flags live here
    CommSettings m_result;
    const StringTable& m_texts;
    Messages& m_messages;
    SubDialogRunner m_runner = runModally;
    std::uint32_t m_clickTicks = 0; // the ticks when the list was last pressed

    QComboBox* m_endCode = nullptr;
    QLineEdit* m_endWait = nullptr;
    QGroupBox* m_tableGroup = nullptr;
    QCheckBox* m_useTable = nullptr;
    QTableWidget* m_table = nullptr;
    QLineEdit* m_toolPort = nullptr;
    QLineEdit* m_toolIdle = nullptr;
};

} // namespace orvex
