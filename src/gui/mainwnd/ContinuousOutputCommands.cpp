/*
 * Handles only the continuous-output command: it reports the checked state from the current
 * selection and runs the switch on the selected unit.
 */
#include "gui/mainwnd/ContinuousOutputCommands.h"

#include "core/commands/CommandIds.h"
#include "core/list/ContinuousOutput.h"

namespace orvex {

bool ContinuousOutputCommands::handlesCommand(int id) const {
    return id == cmdid::ContinuousOutput;
}

bool ContinuousOutputCommands::commandChecked(int id) const {
    return id == cmdid::ContinuousOutput && continuousOutputOn(m_selection.selectedUnit());
}

void ContinuousOutputCommands::runCommand(int id) {
    if (id == cmdid::ContinuousOutput)
        runContinuousOutput(m_services, m_state, m_selection.selectedUnit());
}

} // namespace orvex
