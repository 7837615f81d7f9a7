/*
 * Builds what every command shares and finds the unit a command acts on. The constructor loads the
 * settings store, the texts of its language and the environment, and ties messages, clock, links,
 * waits, files, printer and change log into one Services bundle; applyOptions lays --to and --bind
 * over the store. findUnit searches quietly and hands the listed units to matchUnit, and finish
 * turns a broken-off wait into a failing exit code.
 */
#include "CliContext.h"

#include "core/protocol/Search.h"
#include "core/settings/EnvironmentSettings.h"
#include "core/settings/Language.h"
#include "core/settings/SettingsKeys.h"
#include "core/util/Messages.h"
#include "core/util/PathText.h"
#include "core/util/TextFunctions.h"
#include "services/UdpLinkFactory.h"
#include "services/UserSettingsStore.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace orvex::cli {

namespace {
// The language module of the store's "Language" from the executable's folder; the built-in
// Japanese table when it is missing.
StringTable loadTexts(const SettingsStore& store, const std::string& executable) {
    const std::string file = languageModuleName(storedLanguage(store));
    StringTable table;
    // An empty executable path skips the file and so gives the built-in table, as a file that does
    // not load does.
    if (!executable.empty() && table.loadFile(executableFolder(executable) + file))
        return table;
    return StringTable::builtinJapanese();
}
} // namespace

// The initializers rely on the header's declaration order: m_store exists before m_overlay wraps
// it, m_platform before the texts read its executable path, and m_clock before the wait UI. The
// deadline is in milliseconds and counts from here, so 120 seconds gives 120000.
CliContext::CliContext(const GlobalOptions& options)
    : m_options(options), m_store(std::make_unique<UserSettingsStore>()), m_overlay(*m_store),
      m_texts(loadTexts(*m_store, m_platform.executablePath())),
      m_links(std::make_unique<UdpLinkFactory>(m_overlay, m_messages, m_texts)),
      m_waitUi(m_clock, static_cast<std::uint32_t>(options.deadlineSeconds) * 1000u) {
    m_changeLog = std::make_unique<FileChangeLog>(
        m_store->changeLogFile(), [this](const std::string& path) { report("LOG.cannotWrite", {path}); });
    // Services holds a reference to the change log, so the log must be built first.
    m_services = std::make_unique<Services>(Services{m_overlay, m_messages, m_clock, *m_links, m_platform, m_waitUi,
                                                     m_texts, m_files, m_printer, m_firmwareLinks, *m_changeLog});
    // The environment is read before any --to or --bind override can be laid on, so it sees the
    // stored values.
    loadEnvironment(m_overlay, m_state.env);
    // A settings path that is no regular file was not opened: the run goes on with the defaults.
    if (!m_store->refusedFile().empty())
        report("SETTINGS.notAFile", {m_store->refusedFile()});
}

CliContext::~CliContext() = default;

void CliContext::report(std::string_view key, std::initializer_list<FormatArg> args) {
    std::string text = formatText(m_texts.text(key), args);
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
}

bool CliContext::socketsReady() {
    if (m_sockets.started())
        return true;
    warn(m_messages, m_texts, SocketsLayer::kStartFailedMessage);
    return false;
}

// One address variable serves both options; the first invalid one is reported and stops the rest,
// leaving an earlier --to override in place.
bool CliContext::applyOptions() {
    std::uint32_t address = 0;
    if (!m_options.to.empty()) {
        if (!parseIpv4(m_options.to, address)) {
            report("CLI.badAddress", {m_options.to});
            return false;
        }
        // Both values go into the overlay only, so the saved settings stay as they were.
        m_overlay.overrideInt(keys::UseCheckFlg, 1);
        m_overlay.overrideInt(keys::IpAddress, static_cast<int>(address));
    }
    if (!m_options.bind.empty()) {
        if (!parseIpv4(m_options.bind, address)) {
            report("CLI.badAddress", {m_options.bind});
            return false;
        }
        m_overlay.overrideInt(keys::OwnIPCheck, 0);
        m_overlay.overrideString(keys::OwnIP, ipToText(address));
    }
    return true;
}

bool CliContext::search(UnitSink& sink) {
    return searchUnits(*m_services, m_state, sink);
}

int CliContext::finish(int exitCode) {
    if (m_waitUi.deadlineReached())
        report("CLI.deadline", {std::int64_t{m_options.deadlineSeconds}});
    // A specific failure code passes through, and only a success after a broken-off wait is
    // downgraded: finish(kExitOk) after a receive error gives 1, while finish(kExitNotFound) after
    // the deadline gives 3.
    return m_waitUi.brokeOff() && exitCode == kExitOk ? kExitUnitError : exitCode;
}

const UnitRecord* matchUnit(const UnitList& units, std::string_view unit, int& exitCode) {
    std::array<std::uint8_t, 6> mac{};
    std::uint32_t ip = 0;
    const UnitRecord* found = nullptr;
    if (parseMacText(unit, mac)) {
        for (const UnitRecord& r : units.records())
            if (r.macAddress == mac)
                return &r; // the list holds each MAC address once
    } else if (parseIpv4(unit, ip)) {
        for (const UnitRecord& r : units.records()) {
            if (r.ipAddress != ip)
                continue;
            if (found) {
                // Two units with one address: acting on either could hit the wrong unit.
                exitCode = kExitBadInput;
                return nullptr;
            }
            found = &r;
        }
        if (found)
            return found;
    } else {
        exitCode = kExitBadInput;
        return nullptr;
    }
    exitCode = kExitNotFound;
    return nullptr;
}

const UnitRecord* findUnit(CliContext& ctx, std::string_view unit, int& exitCode) {
    std::array<std::uint8_t, 6> mac{};
    std::uint32_t ip = 0;
    // The form is checked before searching so that a malformed name causes no network traffic.
    if (!parseMacText(unit, mac) && !parseIpv4(unit, ip)) {
        ctx.report("CLI.badUnit", {std::string(unit)});
        exitCode = kExitBadInput;
        return nullptr;
    }
    UnitSink quiet;
    if (!ctx.search(quiet)) {
        exitCode = kExitLinkFailed;
        return nullptr;
    }
    if (ctx.waits().brokeOff()) {
        exitCode = kExitUnitError; // the list may lack the unit: act on no unit
        return nullptr;
    }
    // Because the form was already checked, a kExitBadInput from matchUnit here can only mean that
    // two units share the IP address, hence the ambiguous text.
    const UnitRecord* record = matchUnit(ctx.state().units, unit, exitCode);
    if (!record)
        ctx.report(exitCode == kExitNotFound ? "CLI.notFound" : "CLI.ambiguous", {std::string(unit)});
    return record;
}

} // namespace orvex::cli
