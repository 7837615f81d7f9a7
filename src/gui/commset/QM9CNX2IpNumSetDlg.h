#pragma once
#include "core/commset/CommSettings.h"

#include <QDialog>

#include <cstddef>

class QCheckBox;
class QLineEdit;

namespace orvex {

class Ipv4Edit;
class Messages;
class StringTable;

// Dialog 188 "送信ユニットNo．別 IPアドレス設定": the IP address, port and use of unit number 'EE'
// of one destination unit number of the QM9 table (row 0 to 19, unit number row + 1). Works on a
// copy of the option dialog's record; after OK settings() is the record with that row changed.
class QM9CNX2IpNumSetDlg : public QDialog {
    Q_OBJECT
public:
    QM9CNX2IpNumSetDlg(const CommSettings& settings, std::size_t row, const StringTable& texts, Messages& messages,
                       QWidget* parent = nullptr);

    // The record with the row's edits after OK; the record as it came otherwise.
    CommSettings settings() const { return m_result; }
    std::size_t row() const { return m_row; }

    // OK: checks address and port; closes only when they pass.
    void accept() override;

private:
    void buildUi();

    CommSettings m_settings;
    CommSettings m_result;
    std::size_t m_row;
    const StringTable& m_texts;
    Messages& m_messages;
    Ipv4Edit* m_address = nullptr;
    QLineEdit* m_port = nullptr;
    QCheckBox* m_useEe = nullptr;
};

} // namespace orvex
