#include "gui/app/OrvexApp.h"

#include "core/launch/AppFiles.h"
#include "core/settings/Language.h"
#include "services/QtSettingsStore.h"
#include "core/settings/SettingsKeys.h"
#include "core/settings/WindowPlacement.h"

#include "gui/environment/EnvironmentCommands.h"

#include "gui/address/AddressCommands.h"
#include "core/launch/LaunchCommands.h"
#include "gui/mainwnd/COrvexView.h"
#include "gui/mainwnd/CMainFrame.h"
#include "services/UdpLink.h"

#include <QApplication>

#include <filesystem>

namespace orvex {

OrvexApp::OrvexApp() : OrvexApp(Options{}) {}

OrvexApp::OrvexApp(Options options) : m_options(std::move(options)) {}

OrvexApp::~OrvexApp() {
    // The frame goes first: its widgets refer to the services and the command targets. The view
    // is one of its widgets and saves its column layout as it is destroyed.
    m_frame.reset();
    m_appCommands.reset();
    m_environmentCommands.reset();
    m_addressCommands.reset();
    m_launchCommands.reset();
}

bool OrvexApp::start(bool show) {
    // The sockets layer needs no start on this platform; the application name is the caption of
    // every message box.
    QApplication::setApplicationName(QStringLiteral("Orvex"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvex"));

    m_settings = m_options.settingsFile.empty() ? std::make_unique<QtSettingsStore>()
                                                : std::make_unique<QtSettingsStore>(m_options.settingsFile);

    const std::string exePath = m_platform.executablePath();
    m_state.currentFolder = keys::CurrentFolder.read(*m_settings);
    loadEnvironment(*m_settings, m_state.env);
    if (m_state.currentFolder.empty())
        m_state.currentFolder = executableFolder(exePath);

    // The document: the first new-document request, which succeeds.
    if (!m_document.onNewDocument())
        return false;

    // The language module is chosen while the main window is made; its texts are the table every
    // window and message takes its words from. Without it the built-in Japanese texts serve.
    m_languageIndex = chooseLanguage(*m_settings, m_platform.systemLanguageName());
    std::string folder = m_options.moduleFolder.empty() ? executableFolder(exePath) : m_options.moduleFolder;
    std::filesystem::path module = std::filesystem::path(folder) / languageModuleName(m_languageIndex);
    m_moduleLoaded = m_texts.loadFile(module.string());
    if (!m_moduleLoaded)
        m_texts = StringTable::builtinJapanese();

    m_links = std::make_unique<UdpLinkFactory>(*m_settings, m_messages, m_texts);
    m_services =
        std::make_unique<Services>(Services{*m_settings, m_messages, m_clock, *m_links, m_platform, m_waitUi, m_texts});

    m_frame = std::make_unique<CMainFrame>(m_texts, m_languageIndex, *m_settings, m_platform);
    m_messages.setParent(m_frame.get());
    m_waitUi.setFrame(m_frame.get());
    m_appCommands = std::make_unique<AppCommands>(*m_frame, m_texts, m_document);
    m_frame->addTarget(m_appCommands.get());

    // The list view fills the window; every command target acts on its selected unit.
    m_view = new COrvexView(*m_services, m_state, *m_frame, m_frame.get());
    m_frame->setCentralWidget(m_view);
    m_frame->setSelection(m_view);
    m_launchCommands = std::make_unique<LaunchCommands>(*m_services, m_state, *m_view);
    m_view->setRecentToolsSource(m_launchCommands.get());
    m_addressCommands = std::make_unique<AddressCommands>(*m_services, m_state, *m_view, m_frame.get());
    m_environmentCommands = std::make_unique<EnvironmentCommands>(*m_services, m_state, *m_view, m_frame.get());
    m_frame->addTarget(m_view);
    m_frame->addTarget(m_addressCommands.get());
    m_frame->addTarget(m_environmentCommands.get());
    m_frame->addTarget(m_launchCommands.get());

    m_frame->applyPlacement(loadWindowPlacement(*m_settings));
    if (show) {
        m_frame->show();
        m_frame->update();
    }
    return true;
}

} // namespace orvex
