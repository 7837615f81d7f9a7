/*
 * Routes four settings commands for the selected unit: it answers which ids it owns, whether each
 * is enabled, and runs the matching routine with that unit. The dialog-existence test is held as a
 * function pointer so it can be replaced; null selects the dialog table's commsetDialogsExist.
 */
#include "gui/commset/CommsetCommands.h"

#include "core/commands/CommandIds.h"
#include "core/commands/EnableRules.h"
#include "core/commset/CommsetCommand.h"
#include "core/commset/CommsetFamilies.h"
#include "core/commset/SettingsFileCommands.h"
#include "core/units/UnitRecord.h"
#include "gui/commset/CommsetDialogTable.h"

namespace orvex {

CommsetCommands::CommsetCommands(const Services& services, RunState& state, const UnitSelection& selection,
                                 CommsetDialogs& dialogs, DialogsExist dialogsExist)
    : m_services(services), m_state(state), m_selection(selection), m_dialogs(dialogs),
      m_dialogsExist(dialogsExist ? dialogsExist : &commsetDialogsExist) {}

bool CommsetCommands::handlesCommand(int id) const {
    return id == cmdid::CommSettings || id == cmdid::SaveSettings || id == cmdid::WriteSettings || id == cmdid::Print;
}

bool CommsetCommands::commandEnabled(int id) const {
    // Every command except CommSettings follows the shared per-unit rule.
    if (id != cmdid::CommSettings)
        return commandAllowedFor(id, m_selection.selectedUnit());
    const UnitRecord* unit = m_selection.selectedUnit();
    const CommsetFamily* family = unit ? commsetFamilyFor(unit->modelCode) : nullptr;
    // The command is enabled when no unit is selected or the model code has no family; otherwise
    // only when all of the family's dialogs exist.
    return !family || m_dialogsExist(*family);
}

void CommsetCommands::runCommand(int id) {
    // Both tests run again here, so an id this target does not own, or a disabled command, does
    // nothing.
    if (!handlesCommand(id) || !commandEnabled(id))
        return;
    const UnitRecord* unit = m_selection.selectedUnit();
    switch (id) {
    case cmdid::CommSettings:
        runCommSettings(m_services, m_state, unit, m_dialogs);
        break;
    case cmdid::SaveSettings:
        runSaveSettingsFile(m_services, m_state, unit);
        break;
    case cmdid::WriteSettings:
        runLoadSettingsFile(m_services, m_state, unit);
        break;
    case cmdid::Print:
        runPrintSettings(m_services, m_state, unit);
        break;
    default:
        break;
    }
}

} // namespace orvex
