#pragma once
#include "core/commands/RunState.h"
#include "core/commands/Services.h"
#include "core/list/COrvexDoc.h"
#include "core/util/SteadyClock.h"
#include "core/util/StringTable.h"
#include "gui/app/GuiPlatform.h"
#include "gui/app/GuiWaitUi.h"
#include "gui/app/QtFileChooser.h"
#include "gui/app/QtMessages.h"
#include "gui/app/QtPrinter.h"

#include <memory>
#include <string>

class QTranslator;

namespace orvex {

class CMainFrame;
class FileChangeLog;
class FirmwareLinks;
class COrvexView;
class Launcher;
class LinkFactory;
class SocketsLayer;
class UserSettingsStore;

// The application: owns the real services, the run's state, the document, the main frame and the
// command targets, and runs the start-up sequence. Closing the main window saves its placement.
// The members are destroyed in the reverse order of their declaration: the frame first (its
// widgets refer to the targets and the services; the list view saves its column layout as it
// goes), then the targets, then the services.
class OrvexApp {
public:
    struct Options {
        std::string settingsFile; // empty: the user's store (or ORVEX_SETTINGS)
        std::string moduleFolder; // empty: the executable's folder
    };

    OrvexApp();
    explicit OrvexApp(Options options);
    ~OrvexApp();
    OrvexApp(const OrvexApp&) = delete;
    OrvexApp& operator=(const OrvexApp&) = delete;

    // Runs start-up up to the shown main window. False when the run has to end.
    bool start(bool show = true);

    CMainFrame* mainFrame() const { return m_frame.get(); }
    const Services& services() const { return *m_services; }
    RunState& state() { return m_state; }
    COrvexDoc& document() { return m_document; }
    int languageIndex() const { return m_languageIndex; }
    bool languageModuleLoaded() const { return m_moduleLoaded; }
    // True when Qt's own texts (the standard dialogs, the file chooser) are in the window's language.
    bool qtTextsLoaded() const { return m_qtTextsLoaded; }
    const StringTable& texts() const { return m_texts; }

private:
    struct Targets;
    void loadQtTexts(int languageIndex);

    Options m_options;
    std::unique_ptr<UserSettingsStore> m_settings;
    std::unique_ptr<SocketsLayer> m_sockets; // stopped after everything that could use a socket
    StringTable m_texts;
    QtMessages m_messages{m_texts};
    SteadyClock m_clock;
    std::unique_ptr<LinkFactory> m_links;
    std::unique_ptr<FirmwareLinks> m_firmwareLinks;
    std::unique_ptr<FileChangeLog> m_changeLog;
    GuiPlatform m_platform;
    GuiWaitUi m_waitUi;
    QtFileChooser m_files;
    QtPrinter m_printer{m_texts};
    RunState m_state;
    COrvexDoc m_document{m_state.units};
    std::unique_ptr<Services> m_services;
    std::unique_ptr<Launcher> m_launcher;
    int m_languageIndex = 0;
    bool m_moduleLoaded = false;
    std::unique_ptr<QTranslator> m_qtTexts; // Qt's own texts in the run's language
    bool m_qtTextsLoaded = false;
    std::unique_ptr<Targets> m_targets;
    std::unique_ptr<CMainFrame> m_frame;
    COrvexView* m_view = nullptr; // owned by the frame
};

} // namespace orvex
