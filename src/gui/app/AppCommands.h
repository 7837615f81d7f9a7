#pragma once
#include "core/commands/CommandTarget.h"

namespace orvex {

class CMainFrame;
class COrvexDoc;
class StringTable;

// The application's own commands: 57664 (about), 57665 (exit), the tool-bar and status-bar
// switches of the View menu (59392 toggle tool bar, 59393 toggle status bar, checked while shown) and the framework's
// new-document request of Ctrl+N (57600, new document), which the document refuses after start-up.
class AppCommands : public CommandTarget {
public:
    AppCommands(CMainFrame& frame, const StringTable& texts, COrvexDoc& document)
        : m_frame(frame), m_texts(texts), m_document(document) {}

    bool handlesCommand(int id) const override;
    bool commandChecked(int id) const override;
    void runCommand(int id) override;

private:
    CMainFrame& m_frame;
    const StringTable& m_texts;
    COrvexDoc& m_document;
};

} // namespace orvex
