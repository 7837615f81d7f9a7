#include "gui/app/OrvexApp.h"

#include "core/launch/Launcher.h"
#include "core/settings/CurrentFolder.h"
#include "core/settings/Language.h"
#include "core/settings/WindowPlacement.h"
#include "core/util/FileChangeLog.h"
#include "core/util/Messages.h"
#include "core/util/PathText.h"
#include "core/util/StringTable.h"
#include "gui/address/AddressCommands.h"
#include "gui/address/QtAddressDialogs.h"
#include "gui/app/AppCommands.h"
#include "gui/commset/CommsetCommands.h"
#include "gui/commset/QtCommsetDialogs.h"
#include "gui/environment/EnvironmentCommands.h"
#include "gui/environment/QtEnvironmentDialogs.h"
#include "gui/firmware/FirmwareCommands.h"
#include "gui/firmware/QtFirmwareDialogs.h"
#include "gui/launch/LaunchCommands.h"
#include "gui/mainwnd/CMainFrame.h"
#include "gui/mainwnd/COrvexView.h"
#include "gui/mainwnd/ContinuousOutputCommands.h"
#include "gui/mainwnd/ListExportCommands.h"
#include "gui/mainwnd/PcAddressCommands.h"
#include "gui/mainwnd/QtPcAddressDialogs.h"
#include "gui/widgets/QtTranslation.h"
#include "services/FirmwareLinkFactory.h"
#include "services/SocketsLayer.h"
#include "services/UdpLinkFactory.h"
#include "services/UserSettingsStore.h"

#include <QApplication>
#include <QTranslator>

#include <filesystem>

namespace orvex {

// The command targets of the main window with the dialogs they show. Every unit command acts on
// the list's selected unit; the dialogs belong to the main window.
struct OrvexApp::Targets {
    Targets(const Services& services, RunState& state, COrvexDoc& document, CMainFrame& frame, COrvexView& view,
            Launcher& launcher)
        : app(frame, services.texts, document), addressDialogs(services, &frame),
          address(services, state, view, addressDialogs), environmentDialogs(services, &frame),
          environment(services, state, environmentDialogs), pcAddressDialogs(services.texts, &frame),
          pcAddress(services, pcAddressDialogs), output(services, state, view), launch(view, launcher),
          firmwareDialogs(services, &frame), firmware(services, state, view, firmwareDialogs),
          commsetDialogs(services, &frame), commset(services, state, view, commsetDialogs),
          exportList(services, state) {}

    AppCommands app;
    QtAddressDialogs addressDialogs;
    AddressCommands address;
    QtEnvironmentDialogs environmentDialogs;
    EnvironmentCommands environment;
    QtPcAddressDialogs pcAddressDialogs;
    PcAddressCommands pcAddress;
    ContinuousOutputCommands output;
    LaunchCommands launch;
    QtFirmwareDialogs firmwareDialogs;
    FirmwareCommands firmware;
    QtCommsetDialogs commsetDialogs;
    CommsetCommands commset;
    ListExportCommands exportList;
};

OrvexApp::OrvexApp() : OrvexApp(Options{}) {}

void OrvexApp::loadQtTexts(int languageIndex) {
    m_qtTexts = std::make_unique<QTranslator>();
    m_qtTextsLoaded = installQtTranslation(*m_qtTexts, languageIndex);
}

OrvexApp::OrvexApp(Options options) : m_options(std::move(options)) {}

// Defined here, where the targets are complete; the members go in their declared order.
OrvexApp::~OrvexApp() = default;

bool OrvexApp::start(bool show) {
    // The application name is the caption of every message box.
    QApplication::setApplicationName(QStringLiteral("Orvex"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvex"));

    m_settings = m_options.settingsFile.empty() ? std::make_unique<UserSettingsStore>()
                                                : std::make_unique<UserSettingsStore>(m_options.settingsFile);

    // The sockets layer (Winsock; nothing to start elsewhere). When it cannot start, message 104
    // in the stored language ends the run before any window is shown.
    m_sockets = std::make_unique<SocketsLayer>();
    if (!m_sockets->started()) {
        StringTable texts;
        const std::string module = (std::filesystem::path(executableFolder(m_platform.executablePath())) /
                                    languageModuleName(storedLanguage(*m_settings)))
                                       .string();
        if (!texts.loadFile(module))
            texts = StringTable::builtinJapanese();
        QtMessages messages(texts);
        warn(messages, texts, SocketsLayer::kStartFailedMessage);
        return false;
    }

    const std::string exePath = m_platform.executablePath();
    m_state.currentFolder = initialCurrentFolder(*m_settings, exePath);
    loadEnvironment(*m_settings, m_state.env);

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
    loadQtTexts(m_moduleLoaded ? m_languageIndex : 0);

    m_links = std::make_unique<UdpLinkFactory>(*m_settings, m_messages, m_texts);
    m_firmwareLinks = std::make_unique<FirmwareLinkFactory>(m_texts);
    m_changeLog = std::make_unique<FileChangeLog>(m_settings->changeLogFile(), [this](const std::string& path) {
        m_messages.show(
            Message{0, formatText(m_texts.text("LOG.cannotWrite"), {path}), MsgIcon::Warning, MsgButtons::Ok});
    });
    m_services = std::make_unique<Services>(Services{*m_settings, m_messages, m_clock, *m_links, m_platform, m_waitUi,
                                                     m_texts, m_files, m_printer, *m_firmwareLinks, *m_changeLog});
    m_launcher = std::make_unique<Launcher>(*m_services, m_state);

    m_frame = std::make_unique<CMainFrame>(m_texts, m_languageIndex, *m_settings, m_platform);
    m_messages.setParent(m_frame.get());
    m_files.setParent(m_frame.get());
    m_printer.setParent(m_frame.get());
    m_waitUi.setFrame(m_frame.get());

    // The list view fills the window; every command target acts on its selected unit.
    m_view = new COrvexView(*m_services, m_state, m_launcher->state(), *m_frame, m_frame.get());
    m_frame->setCentralWidget(m_view);
    m_targets = std::make_unique<Targets>(*m_services, m_state, m_document, *m_frame, *m_view, *m_launcher);
    for (CommandTarget* target : std::initializer_list<CommandTarget*>{
             &m_targets->app, m_view, &m_targets->address, &m_targets->environment, &m_targets->pcAddress,
             &m_targets->output, &m_targets->launch, &m_targets->firmware, &m_targets->commset, &m_targets->exportList})
        m_frame->addTarget(target);
    // The tool bar and the menus follow the selected unit at once, not at the next idle update.
    QObject::connect(m_view, &COrvexView::selectedUnitChanged, m_frame.get(), &CMainFrame::updateCommandUi);

    m_frame->applyPlacement(loadWindowPlacement(*m_settings));
    if (show) {
        m_frame->show();
        m_frame->update();
    }
    // A settings path that is no regular file was not opened: the run goes on with the defaults.
    if (!m_settings->refusedFile().empty())
        m_messages.show(Message{0, formatText(m_texts.text("SETTINGS.notAFile"), {m_settings->refusedFile()}),
                                MsgIcon::Warning, MsgButtons::Ok});
    return true;
}

} // namespace orvex
