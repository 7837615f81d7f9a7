/*
 * Holds the fixed list of settings dialogs that can be built, each dialog id paired with the
 * factory of its class, and answers lookups over it. The table is a function-local static, built
 * on the first call and shared after that.
 */
#include "gui/commset/CommsetDialogTable.h"

#include "core/commset/CommsetFamilies.h"
#include "gui/commset/AmpoCommSetUdpDlg.h"
#include "gui/commset/ChangeCommsetDlg.h"
#include "gui/commset/JDK4CommSetUdpDlg.h"
#include "gui/commset/PX5NACommSetDlg.h"
#include "gui/commset/QM9CNX2CommSetDlg.h"
#include "gui/commset/QMYCommSetDlg.h"
#include "gui/commset/QMYCommSetUdpDlg.h"

#include <vector>

namespace orvex {

namespace {
// A family's dialog lands as one row here (and its header above):
//     {143, &makeCommsetDialog<QMYCommSetDlg>},
const std::vector<CommsetDialogRow>& rows() {
    static const std::vector<CommsetDialogRow> table = {
        {143, &makeCommsetDialog<QMYCommSetDlg>},     {153, &makeCommsetDialog<ChangeCommsetDlg>},
        {160, &makeCommsetDialog<QMYCommSetUdpDlg>},  {175, &makeCommsetDialog<JDK4CommSetUdpDlg>},
        {180, &makeCommsetDialog<QM9CNX2CommSetDlg>}, {187, &makeCommsetDialog<AmpoCommSetUdpDlg>},
        {189, &makeCommsetDialog<PX5NACommSetDlg>},
    };
    return table;
}
} // namespace

std::span<const CommsetDialogRow> commsetDialogRows() {
    return rows();
}

const CommsetDialogRow* commsetDialogRow(int dialogId) {
    // This is a linear search, and the first row with the id wins.
    for (const CommsetDialogRow& row : rows())
        if (row.dialogId == dialogId)
            return &row;
    return nullptr;
}

bool commsetDialogsExist(const CommsetFamily& family) {
    // A udpDialogId of 0 means the family has a single form. For example, dialog 143 with UDP form
    // 160 passes because both rows are in the table.
    return commsetDialogRow(family.dialogId) && (family.udpDialogId == 0 || commsetDialogRow(family.udpDialogId));
}

} // namespace orvex
