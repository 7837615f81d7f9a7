#pragma once
#include "gui/commset/IpNumSetDialogBase.h"

namespace orvex {

// Dialog 166 "送信ユニットNo．別 IPアドレス設定": the address of one destination unit number of
// a QM-Y or RZ cassette and whether it uses unit number 'EE'. The 'EE' box is available by the
// unit's firmware version, and always on an RZ NC8 (unitEeSelectable).
class IpNumSetDlg : public IpNumSetDialogBase {
    Q_OBJECT
public:
    // `options`: the option dialog's record copy; `unit`: the record of the unit (its firmware
    // version and model code); `row`: 0-based, unit number row + 1.
    IpNumSetDlg(const CommSettings& options, const UnitRecord& unit, int row, const Services& services,
                QWidget* parent = nullptr);
};

} // namespace orvex
