#pragma once
#include "core/commands/CommandIds.h"
#include "core/commands/Services.h"

#include <functional>

class QWidget;

namespace orvex {

class EnvironmentSettingDlg;

// Command 32792 "環境設定": edits the application's environment record in dialog 140. On OK the
// record is replaced and saved at once, so the next search and launch use it; the language takes
// effect at the next start.
class EnvironmentCommands : public CommandTarget {
public:
    // Runs the dialog modally; true when it ended with OK. Tests replace it to drive the dialog
    // without a modal loop.
    using DialogRunner = std::function<bool(EnvironmentSettingDlg& dialog)>;

    // The selection is not used (the command concerns no unit); it is taken so that every
    // command target is constructed alike.
    EnvironmentCommands(const Services& services, RunState& state, UnitSelection& selection, QWidget* parent);

    void setDialogRunner(DialogRunner runner) { m_runner = std::move(runner); }

    bool handlesCommand(int id) const override { return id == cmdid::Environment; }
    void runCommand(int id) override;

private:
    const Services& m_services;
    RunState& m_state;
    QWidget* m_parent;
    DialogRunner m_runner;
};

} // namespace orvex
