#pragma once
#include "gui/app/AppCommands.h"
#include "core/util/Clock.h"
#include "gui/app/GuiPlatform.h"
#include "gui/app/GuiWaitUi.h"
#include "core/list/COrvexDoc.h"
#include "gui/app/QtMessages.h"
#include "core/commands/Services.h"
#include "core/util/StringTable.h"

#include <memory>
#include <string>

class QWidget;

namespace orvex {

class AddressCommands;
class CMainFrame;
class COrvexView;
class EnvironmentCommands;
class LaunchCommands;
class QtSettingsStore;

// The application: owns the real services, the run's state and the document, and runs the
// start-up sequence. Closing the main window saves its placement.
class OrvexApp {
public:
    struct Options {
        std::string settingsFile; // empty: the user's store (or ORVEX_SETTINGS)
        std::string moduleFolder; // empty: the executable's folder
    };

    OrvexApp();
    explicit OrvexApp(Options options);
    ~OrvexApp();

    // Runs start-up up to the shown main window. False when the run has to end.
    bool start(bool show = true);

    CMainFrame* mainFrame() const { return m_frame.get(); }
    const Services& services() const { return *m_services; }
    RunState& state() { return m_state; }
    COrvexDoc& document() { return m_document; }
    int languageIndex() const { return m_languageIndex; }
    bool languageModuleLoaded() const { return m_moduleLoaded; }
    const StringTable& texts() const { return m_texts; }

private:
    Options m_options;
    std::unique_ptr<QtSettingsStore> m_settings;
    StringTable m_texts;
    QtMessages m_messages{m_texts};
    SteadyClock m_clock;
    std::unique_ptr<LinkFactory> m_links;
    GuiPlatform m_platform;
    GuiWaitUi m_waitUi;
    RunState m_state;
    COrvexDoc m_document{m_state.units};
    std::unique_ptr<Services> m_services;
    int m_languageIndex = 0;
    bool m_moduleLoaded = false;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<AppCommands> m_appCommands;
    COrvexView* m_view = nullptr; // owned by the frame
    std::unique_ptr<LaunchCommands> m_launchCommands;
    std::unique_ptr<AddressCommands> m_addressCommands;
    std::unique_ptr<EnvironmentCommands> m_environmentCommands;
};

} // namespace orvex
