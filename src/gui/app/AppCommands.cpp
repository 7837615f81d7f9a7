/*
 * Runs the application's own commands: the About box, exit, the tool-bar and status-bar switches,
 * and the new-document request, all against the main frame and the document.
 */
#include "gui/app/AppCommands.h"

#include "core/commands/CommandIds.h"

#include "core/list/COrvexDoc.h"
#include "gui/app/AboutDialog.h"

#include "gui/mainwnd/CMainFrame.h"

namespace orvex {

bool AppCommands::handlesCommand(int id) const {
    // Lists the five ids this target answers. runCommand ignores any other id.
    return id == cmdid::About || id == cmdid::Exit || id == cmdid::ViewToolBar || id == cmdid::ViewStatusBar ||
           id == cmdid::FileNew;
}

bool AppCommands::commandChecked(int id) const {
    // Only the two View switches carry a check mark, and each reads the frame's current state.
    if (id == cmdid::ViewToolBar)
        return m_frame.toolBarShown();
    if (id == cmdid::ViewStatusBar)
        return m_frame.statusBarShown();
    return false;
}

void AppCommands::runCommand(int id) {
    switch (id) {
    case cmdid::About: {
        // The About box runs modally on the stack with the frame as its parent.
        AboutDialog dialog(m_texts, &m_frame);
        dialog.exec();
        break;
    }
    case cmdid::Exit:
        m_frame.close();
        break;
    case cmdid::ViewToolBar:
        // Each switch flips the bar's current shown state.
        m_frame.setToolBarShown(!m_frame.toolBarShown());
        break;
    case cmdid::ViewStatusBar:
        m_frame.setStatusBarShown(!m_frame.statusBarShown());
        break;
    case cmdid::FileNew:
        m_document.onNewDocument(); // refused: the one document already exists
        break;
    default:
        break;
    }
}

} // namespace orvex
