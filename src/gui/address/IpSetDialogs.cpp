/*
 * Maps each IP dialog id to its controls row and the concrete dialog class that shows it.
 * createIpSetDialog looks up the dialog id of the record's address family, falls back to row 157
 * for an id with no row, and calls that row's factory. The dialog holds its row's controls by
 * reference, and the table is a namespace-scope constant, so each row outlives every dialog made
 * from it.
 */
#include "gui/address/IpSetDialogs.h"

namespace orvex {

namespace {
// Box id triples shared by several rows, in the order IP address, mask, gateway.
constexpr std::array<int, 3> kBoxes142{1022, 1023, 1024};
constexpr std::array<int, 3> kBoxes130{1002, 1003, 1004};

// Each instantiation is a plain function, so each row can store its class as a function pointer.
template <class Dialog>
std::unique_ptr<IpSetDialogBase> make(const IpDialogControls& controls, const UnitRecord& record,
                                      const AddressSettings& initial, const StringTable& texts, Messages& messages,
                                      QWidget* parent) {
    return std::make_unique<Dialog>(controls, record, initial, texts, messages, parent);
}

// One row per dialog id: its controls and the class that shows it.
struct IpDialogRow {
    IpDialogControls controls;
    std::unique_ptr<IpSetDialogBase> (*create)(const IpDialogControls&, const UnitRecord&, const AddressSettings&,
                                               const StringTable&, Messages&, QWidget*);
};

// clang-format off
const IpDialogRow kRows[] = {
    // dlg  name  name label     name group       password  auto  fixed boxes              port   class
    {{130, 1009, "label_name", "group_basic",  0,    0,    0,    kBoxes130,           1048}, &make<IpSetDlg>},
    {{142, 1009, "label_name", nullptr,        0,    1113, 1112, kBoxes142,           0},    &make<IpSetQMYDlg>},
    {{148, 1009, "label_user", "group_access", 1008, 1000, 1005, kBoxes130,           0},    &make<IpSetLguDlg>},
    {{157, 1089, "label_name", "group_basic",  0,    0,    0,    {1086, 1087, 1088},  0},    &make<ChangeIPsetDlg>},
    {{159, 1096, "label_name", "group_basic",  1106, 0,    0,    {1101, 1102, 1103},  0},    &make<IpSetKZDlg>},
    {{170, 1009, "label_user", "group_access", 1008, 1000, 1005, kBoxes130,           0},    &make<IpSetLgmDlg>},
    {{174, 1009, "label_name", nullptr,        0,    1113, 1112, kBoxes142,           0},    &make<IpSetJDK4Dlg>},
    {{181, 1009, "label_name", nullptr,        0,    1113, 1112, kBoxes142,           0},    &make<IpSetQM9CNX2Dlg>},
    {{184, 1009, "label_name", nullptr,        0,    1113, 1112, kBoxes142,           0},    &make<IpSetQM9CPUDlg>},
    {{185, 1009, "label_name", nullptr,        0,    1113, 1112, kBoxes142,           0},    &make<IpSetQM9NULANDlg>},
    {{186, 1009, "label_name", nullptr,        0,    1113, 1112, kBoxes142,           0},    &make<IpSetAmpoDlg>},
    {{190, 1009, "label_name", nullptr,        0,    1113, 1112, kBoxes142,           1048}, &make<IpSetHV5Dlg>},
};
// clang-format on

// The row of a dialog id; the signal converter's dialog 157 (IP settings) for an id without one.
const IpDialogRow& rowOf(int dialogId) {
    // A single pass returns an exact match, or remembers row 157 on the way. Row 157 is in the
    // table, so the fallback is set whenever no row matches; an unknown id 999 gives
    // ChangeIPsetDlg.
    const IpDialogRow* fallback = nullptr;
    for (const IpDialogRow& row : kRows) {
        if (row.controls.dialogId == dialogId)
            return row;
        if (row.controls.dialogId == 157)
            fallback = &row;
    }
    return *fallback;
}
} // namespace

std::unique_ptr<IpSetDialogBase> createIpSetDialog(const UnitRecord& record, const AddressSettings& initial,
                                                   const StringTable& texts, Messages& messages, QWidget* parent) {
    // On the fallback, the row's dialog id 157 differs from the family's, so the constructor's
    // familyFor applies the rules of the family row whose dialog id is 157.
    const IpDialogRow& row = rowOf(addressFamily(record.modelCode).dialogId);
    return row.create(row.controls, record, initial, texts, messages, parent);
}

} // namespace orvex
