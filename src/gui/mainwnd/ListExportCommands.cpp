/*
 * Handles only the list-export command, passing the shared services and run state to
 * runExportList.
 */
#include "gui/mainwnd/ListExportCommands.h"

#include "core/commands/CommandIds.h"
#include "core/list/ListExport.h"

namespace orvex {

bool ListExportCommands::handlesCommand(int id) const {
    return id == cmdid::ExportList;
}

void ListExportCommands::runCommand(int id) {
    if (id == cmdid::ExportList)
        runExportList(m_services, m_state);
}

} // namespace orvex
