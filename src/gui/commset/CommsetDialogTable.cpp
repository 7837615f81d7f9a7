#include "gui/commset/CommsetDialogTable.h"

#include "core/commset/CommsetFamilies.h"

#include <vector>

namespace orvex {

namespace {
// A family's dialog lands as one row here (and its header above):
//     {143, &makeCommsetDialog<QMYCommSetDlg>},
const std::vector<CommsetDialogRow>& rows() {
    static const std::vector<CommsetDialogRow> table = {};
    return table;
}
} // namespace

std::span<const CommsetDialogRow> commsetDialogRows() {
    return rows();
}

const CommsetDialogRow* commsetDialogRow(int dialogId) {
    for (const CommsetDialogRow& row : rows())
        if (row.dialogId == dialogId)
            return &row;
    return nullptr;
}

bool commsetDialogsExist(const CommsetFamily& family) {
    return commsetDialogRow(family.dialogId) && (family.udpDialogId == 0 || commsetDialogRow(family.udpDialogId));
}

} // namespace orvex
