#include "OrvexApp.h"

#include "AppFiles.h"
#include "Language.h"
#include "QtSettingsStore.h"
#include "SettingsKeys.h"
#include "WindowPlacement.h"

#include "../mainwnd/MainFrame.h"

#include <QApplication>
#include <QLabel>

#include <filesystem>

namespace orvex {

namespace {
// Until the datagram endpoint is wired in: a link that cannot send.
class NoLink : public DatagramLink {
public:
    bool send(std::uint32_t, std::uint16_t, const std::uint8_t*, std::size_t) override { return false; }
    int receive(std::uint8_t*, std::size_t) override { return -1; }
    bool close() override { return true; }
};
class NoLinkFactory : public LinkFactory {
public:
    std::unique_ptr<DatagramLink> create() override { return std::make_unique<NoLink>(); }
};
} // namespace

OrvexApp::OrvexApp() : OrvexApp(Options{}) {}

OrvexApp::OrvexApp(Options options) : m_options(std::move(options)) {}

OrvexApp::~OrvexApp() {
    // The frame goes first: its widgets refer to the services.
    m_appCommands.reset();
    m_frame.reset();
}

bool OrvexApp::start(bool show) {
    // The sockets layer needs no start on this platform; the application name is the caption of
    // every message box.
    QApplication::setApplicationName(QStringLiteral("Orvex"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvex"));

    m_settings = m_options.settingsFile.empty() ? std::make_unique<QtSettingsStore>()
                                                : std::make_unique<QtSettingsStore>(m_options.settingsFile);
    m_links = std::make_unique<NoLinkFactory>();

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

    m_services =
        std::make_unique<Services>(Services{*m_settings, m_messages, m_clock, *m_links, m_platform, m_waitUi, m_texts});

    m_frame = std::make_unique<CMainFrame>(m_texts, m_languageIndex, *m_settings, m_platform);
    m_messages.setParent(m_frame.get());
    m_waitUi.setFrame(m_frame.get());
    m_appCommands = std::make_unique<AppCommands>(*m_frame, m_texts, m_document);
    m_frame->addTarget(m_appCommands.get());

    // The list view takes this place once it is wired in.
    auto* list = new QLabel(m_frame.get());
    list->setObjectName(QStringLiteral("listPlaceholder"));
    list->setAutoFillBackground(true);
    list->setBackgroundRole(QPalette::Base);
    m_frame->setCentralWidget(list);

    m_frame->applyPlacement(loadWindowPlacement(*m_settings));
    if (show) {
        m_frame->show();
        m_frame->update();
    }
    return true;
}

} // namespace orvex
