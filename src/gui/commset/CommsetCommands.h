#pragma once
#include "core/commands/CommandTarget.h"
#include "core/commands/RunState.h"
#include "core/commands/Services.h"
#include "core/commands/UnitSelection.h"
#include "core/commset/CommsetDialogs.h"

namespace orvex {

struct CommsetFamily;

// Command 32795 (communication settings) of the edit menu and the list's context menu. Enabled
// without a selection and for units without settings (the command answers 10123), and for a
// unit of a family with settings only when its dialogs exist (gui/commset/CommsetDialogTable.cpp).
// Commands 32796 (save settings data), 32797 (write settings data) and 32798 (print) of the file
// menu and the context menu, enabled by rule C (a unit with a settings file selected).
class CommsetCommands : public CommandTarget {
public:
    // `dialogsExist` tells whether a family's dialogs exist (the dialog table; tests put in their
    // own).
    using DialogsExist = bool (*)(const CommsetFamily& family);
    CommsetCommands(const Services& services, RunState& state, const UnitSelection& selection, CommsetDialogs& dialogs,
                    DialogsExist dialogsExist = nullptr);

    bool handlesCommand(int id) const override;
    bool commandEnabled(int id) const override;
    void runCommand(int id) override;

private:
    const Services& m_services;
    RunState& m_state;
    const UnitSelection& m_selection;
    CommsetDialogs& m_dialogs;
    DialogsExist m_dialogsExist;
};

} // namespace orvex
