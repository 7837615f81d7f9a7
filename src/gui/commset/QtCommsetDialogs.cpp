/*
 * Looks up the dialog table row for a dialog id, builds that row's dialog and runs it through
 * DialogHost, returning whether it was accepted and the settings it then holds.
 */
#include "gui/commset/QtCommsetDialogs.h"

#include "gui/commset/CommsetDialogTable.h"

namespace orvex {

CommsetDialogResult QtCommsetDialogs::editSettings(int dialogId, const CommSettings& settings, const UnitRecord& unit) {
    const CommsetDialogRow* row = commsetDialogRow(dialogId);
    if (!row) {
        CommsetDialogResult cancelled{false, settings};
        cancelled.settings.dialogDone = 1;
        return cancelled;
    }
    std::unique_ptr<CommsetDialog> dialog = row->create(settings, unit, m_services, parent());
    const bool ok = run(*dialog);
    return {ok, dialog->settings()};
}

} // namespace orvex
