#pragma once
#include "gui/commset/CommsetDialog.h"

#include <span>

namespace orvex {

struct CommsetFamily;

// One communication-settings dialog that exists: its dialog id and the class that shows it.
struct CommsetDialogRow {
    int dialogId;
    CommsetDialogFactory create;
};

// Every dialog of the table (CommsetDialogTable.cpp), in no particular order.
std::span<const CommsetDialogRow> commsetDialogRows();
// The row of a dialog id; null when that dialog does not exist yet.
const CommsetDialogRow* commsetDialogRow(int dialogId);
// True when every dialog the family opens exists (both forms for the cassettes): command 32795
// is enabled for the family's units only then.
bool commsetDialogsExist(const CommsetFamily& family);

} // namespace orvex
