#include "gui/commset/CommsetCommands.h"

#include "core/commands/CommandIds.h"
#include "core/commset/CommsetCommand.h"
#include "core/commset/CommsetFamilies.h"
#include "core/units/UnitRecord.h"
#include "gui/commset/CommsetDialogTable.h"

namespace orvex {

CommsetCommands::CommsetCommands(const Services& services, RunState& state, const UnitSelection& selection,
                                 CommsetDialogs& dialogs, DialogsExist dialogsExist)
    : m_services(services), m_state(state), m_selection(selection), m_dialogs(dialogs),
      m_dialogsExist(dialogsExist ? dialogsExist : &commsetDialogsExist) {}

bool CommsetCommands::handlesCommand(int id) const {
    return id == cmdid::CommSettings;
}

bool CommsetCommands::commandEnabled(int) const {
    const UnitRecord* unit = m_selection.selectedUnit();
    const CommsetFamily* family = unit ? commsetFamilyFor(unit->modelCode) : nullptr;
    return !family || m_dialogsExist(*family);
}

void CommsetCommands::runCommand(int id) {
    if (id == cmdid::CommSettings && commandEnabled(id))
        runCommSettings(m_services, m_state, m_selection.selectedUnit(), m_dialogs);
}

} // namespace orvex
