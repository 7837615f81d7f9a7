#pragma once
#include "ArgumentFileChooser.h"
#include "CliCommand.h"
#include "CliWaitUi.h"
#include "ConsoleMessages.h"
#include "ConsolePrinter.h"

#include "core/commands/RunState.h"
#include "core/commands/Services.h"
#include "core/protocol/LinkFactory.h"
#include "core/protocol/UnitSink.h"
#include "core/settings/OverlaySettingsStore.h"
#include "core/units/UnitList.h"
#include "core/util/FileChangeLog.h"
#include "core/util/SteadyClock.h"
#include "core/util/StringTable.h"
#include "services/DesktopPlatform.h"
#include "services/FirmwareLinkFactory.h"
#include "services/SocketsLayer.h"
#include "services/UserSettingsStore.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvex::cli {

// The options every command takes (before or after the command name).
struct GlobalOptions {
    std::string to;   // --to ADDRESS: directed search to ADDRESS for this run
    std::string bind; // --bind ADDRESS: bind to this PC address for this run
    bool json = false;
    int deadlineSeconds = kDefaultDeadlineSeconds; // --deadline SECONDS: the whole run's waits end by then
    static constexpr int kDefaultDeadlineSeconds = 120;
};

// Everything a command works with: the settings store (ORVEX_SETTINGS honoured, --to and --bind
// laid over it for this run only), the texts of the store's language, console messages, the real
// clock and datagram links, a file chooser that answers with the path a command took from its
// arguments, a printer on standard output, and the run state with the environment settings loaded.
class CliContext {
public:
    explicit CliContext(const GlobalOptions& options);
    ~CliContext();
    CliContext(const CliContext&) = delete;
    CliContext& operator=(const CliContext&) = delete;

    // Lays --to and --bind over the store; false (message shown) when an address is not valid.
    bool applyOptions();
    // False, with message 104 shown, when the system's sockets layer did not start.
    bool socketsReady();

    const GlobalOptions& options() const { return m_options; }
    bool json() const { return m_options.json; }
    SettingsStore& settings() { return m_overlay; }
    const StringTable& texts() const { return m_texts; }
    ConsoleMessages& messages() { return m_messages; }
    ArgumentFileChooser& files() { return m_files; }
    const Services& services() const { return *m_services; }
    RunState& state() { return m_state; }

    // Shows one of the command line's own texts (res/lang/*/90_cli.tsv) on standard error.
    void report(std::string_view key, std::initializer_list<FormatArg> args = {});

    // Runs the search; `sink` sees each listed unit as it arrives. false when the request could
    // not be sent (the link reported why).
    bool search(UnitSink& sink);

    // How the run's reply waits ended.
    const CliWaitUi& waits() const { return m_waitUi; }
    // The change log's file.
    const std::filesystem::path& changeLogFile() const { return m_changeLog->path(); }
    // The exit code of a finished command: a run whose wait broke off (a receive error, or the
    // deadline reached, which this reports) never ends with kExitOk.
    int finish(int exitCode);

private:
    GlobalOptions m_options;
    SocketsLayer m_sockets;
    std::unique_ptr<UserSettingsStore> m_store;
    OverlaySettingsStore m_overlay;
    DesktopPlatform m_platform; // opens nothing: the command line launches no tools
    StringTable m_texts;
    ConsoleMessages m_messages;
    SteadyClock m_clock;
    std::unique_ptr<LinkFactory> m_links;
    CliWaitUi m_waitUi;
    ArgumentFileChooser m_files;
    ConsolePrinter m_printer;
    FirmwareLinkFactory m_firmwareLinks{m_texts};
    std::unique_ptr<FileChangeLog> m_changeLog;
    std::unique_ptr<Services> m_services;
    RunState m_state;
};

// The listed unit that `unit` names by MAC or IP address. nullptr with `exitCode` set when there is
// none: kExitBadInput when `unit` is neither form or names several units by one IP address,
// kExitNotFound when no listed unit has it. Reports nothing.
const UnitRecord* matchUnit(const UnitList& units, std::string_view unit, int& exitCode);

// Runs a search first and returns the listed unit named by MAC or IP address, or nullptr with the
// exit code set and the reason shown (kExitLinkFailed when the search could not be sent,
// kExitUnitError when its wait broke off: nothing is then sent to a unit).
const UnitRecord* findUnit(CliContext& ctx, std::string_view unit, int& exitCode);

} // namespace orvex::cli
