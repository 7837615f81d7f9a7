#pragma once
#include "FakeFirmwareLinks.h"
#include "core/commands/Services.h"
#include "core/protocol/DatagramLink.h"
#include "core/protocol/LinkFactory.h"
#include "core/protocol/WaitUi.h"
#include "core/settings/MemorySettingsStore.h"
#include "core/settings/SettingsStore.h"
#include "core/util/ChangeLog.h"
#include "core/util/Clock.h"
#include "core/util/FileChooser.h"
#include "core/util/Messages.h"
#include "core/util/Platform.h"
#include "core/util/Printer.h"
#include "core/util/StringTable.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orvex::test {

// A clock that only moves when the code pauses (or the test advances it); its local date and time
// is what the test sets.
class FakeClock : public Clock {
public:
    std::uint32_t tickCount() override { return m_now; }
    void pause(int ms) override {
        m_now += static_cast<std::uint32_t>(ms);
        ++pauses;
    }
    LocalDateTime localTime() override { return local; }
    void advance(std::uint32_t ms) { m_now += ms; }
    void set(std::uint32_t now) { m_now = now; }
    int pauses = 0;
    LocalDateTime local{2024, 3, 5, 14, 7, 9, 2}; // what localTime() answers

private:
    std::uint32_t m_now = 1000;
};

using Bytes = std::vector<std::uint8_t>;

// One datagram the scripted link hands out once the fake clock has reached `at` (milliseconds
// after the link was created); an `error` entry makes receive return -1. A datagram longer than
// the receive buffer is dropped and counted, as UdpLink does. A `waiting` entry is already queued
// when the link is made (a late reply to an earlier exchange): discardPending drops it.
struct ScriptedDatagram {
    std::uint32_t at = 0;
    Bytes bytes;
    bool error = false;
    bool waiting = false;
};

struct SentDatagram {
    std::uint32_t destination;
    std::uint16_t port;
    Bytes bytes;
};

// Shared record of what all links made by a ScriptedLinkFactory did.
struct LinkLog {
    std::vector<SentDatagram> sent;
    int opened = 0;
    int closed = 0;
    int receiveCalls = 0;
    int discarded = 0;       // datagrams discardPending dropped
    int discardedBefore = 0; // discardPending calls made before the link's first send
};

// A link that replays datagrams by the fake clock's time.
class ScriptedLink : public DatagramLink {
public:
    ScriptedLink(FakeClock& clock, LinkLog& log, std::deque<ScriptedDatagram> script, bool failOpen)
        : m_clock(clock), m_log(log), m_script(std::move(script)), m_failOpen(failOpen), m_start(clock.tickCount()) {}
    bool send(std::uint32_t destination, std::uint16_t port, const std::uint8_t* data, std::size_t length) override;
    int receive(std::uint8_t* buffer, std::size_t capacity) override;
    bool close() override;
    int droppedOverlong() const override { return m_overlong; }
    bool discardPending() override;

private:
    FakeClock& m_clock;
    LinkLog& m_log;
    std::deque<ScriptedDatagram> m_script;
    bool m_failOpen;
    std::uint32_t m_start;
    int m_overlong = 0;
    bool m_sent = false;
};

class ScriptedLinkFactory : public LinkFactory {
public:
    explicit ScriptedLinkFactory(FakeClock& clock) : m_clock(clock) {}
    std::unique_ptr<DatagramLink> create() override;
    // Script for the next link created (then cleared).
    void script(std::deque<ScriptedDatagram> datagrams) { m_next = std::move(datagrams); }
    // Script for a link after the next one: each call scripts one more link of a command that
    // makes several (a settings read, then its write).
    void scriptLater(std::deque<ScriptedDatagram> datagrams) { m_later.push_back(std::move(datagrams)); }
    void failNextOpen() { m_failOpen = true; }
    LinkLog log;

private:
    FakeClock& m_clock;
    std::deque<ScriptedDatagram> m_next;
    std::deque<std::deque<ScriptedDatagram>> m_later;
    bool m_failOpen = false;
};

// Records every message and answers from a queue (Ok/first button when the queue is empty).
class RecordingMessages : public Messages {
public:
    MsgAnswer show(const Message& message) override;
    std::vector<Message> shown;
    std::deque<MsgAnswer> answers;
    std::vector<int> numbers() const;
};

class FakePlatform : public Platform {
public:
    std::vector<std::uint32_t> addresses;
    std::string languageName = "日本語";
    std::vector<std::string> opened;
    bool openSucceeds = true;
    std::set<std::string> missing; // paths that pathExists() reports absent; everything else is there
    std::string exePath = "/opt/orvex/orvex";
    std::map<std::pair<std::string, std::string>, std::string> foreign;
    std::string documents;
    std::pair<int, int> version{10, 0};
    std::vector<PcAdapter> adapters;
    std::optional<std::uint32_t> source; // the route's source address sourceAddressFor() gives
    std::vector<std::uint32_t> routesAsked;

    std::vector<std::uint32_t> pcAddresses() override { return addresses; }
    std::vector<PcAdapter> pcAdapters() override { return adapters; }
    std::optional<std::uint32_t> sourceAddressFor(std::uint32_t destination) override {
        routesAsked.push_back(destination);
        return source;
    }
    std::string systemLanguageName() override { return languageName; }
    bool shellOpen(const std::string& p) override {
        opened.push_back(p);
        return openSucceeds;
    }
    bool pathExists(const std::string& p) override { return missing.count(p) == 0; }
    std::string executablePath() override { return exePath; }
    std::optional<std::string> readForeignValue(const std::string& key, const std::string& name) override;
    std::string documentsFolder() override { return documents; }
    std::pair<int, int> osVersion() override { return version; }
};

// Records what the reply wait showed.
class RecordingWaitUi : public WaitUi {
public:
    void beginProgress(const std::string& text, int maxWidth, int low, int high) override;
    void setProgress(int position) override { positions.push_back(position); }
    void endProgress() override { ++progressEnded; }
    void setWaitCursor(bool on) override { cursor.push_back(on); }
    void showWaitText(const std::string& text) override { waitTexts.push_back(text); }
    void repaint() override { ++repaints; }
    bool stopRequested() override { return stop && stop(); }
    void waitEnded(const WaitEnd& end) override { ends.push_back(end); }
    std::function<bool()> stop; // asked before every receive
    std::vector<WaitEnd> ends;
    std::string progressText;
    std::vector<std::string> waitTexts;
    int progressWidth = 0, progressLow = 0, progressHigh = 0, progressBegun = 0, progressEnded = 0, repaints = 0;
    std::vector<int> positions;
    std::vector<bool> cursor;
};

// Answers the file choosers from a script and records what they were opened with.
class ScriptedFileChooser : public FileChooser {
public:
    std::optional<std::string> openFile(const FileChoice& choice) override;
    std::optional<std::string> saveFile(const FileChoice& choice) override;
    std::deque<std::optional<std::string>> answers; // nothing left: cancelled
    std::vector<FileChoice> opened, saved;

private:
    std::optional<std::string> next();
};

// Records the pages printed; the print dialog answers from `choose`, and a page fails with
// `failure` when it is not empty.
class RecordingPrinter : public Printer {
public:
    PrintOutcome printPage(const std::vector<std::string>& lines) override {
        ++dialogs;
        if (!choose)
            return {PrintEnd::Cancelled, {}};
        if (!failure.empty())
            return {PrintEnd::Failed, failure};
        pages.push_back(lines);
        return {};
    }
    bool choose = true;
    std::string failure;
    int dialogs = 0;
    std::vector<std::vector<std::string>> pages;
};

// Keeps the change log's lines.
class RecordingChangeLog : public ChangeLog {
public:
    void append(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

// All fakes wired together, with the built-in Japanese texts.
struct FakeServices {
    MemorySettingsStore settings;
    RecordingMessages messages;
    FakeClock clock;
    ScriptedLinkFactory links{clock};
    FakePlatform platform;
    RecordingWaitUi waitUi;
    ScriptedFileChooser files;
    RecordingPrinter printer;
    FakeFirmwareLinks firmwareLinks;
    RecordingChangeLog changeLog;
    Services services{settings, messages, clock,         links,    platform, waitUi, StringTable::builtinJapanese(),
                      files,    printer,  firmwareLinks, changeLog};

    // The same fakes with other texts.
    Services withTexts(const StringTable& texts) {
        return {settings, messages, clock, links, platform, waitUi, texts, files, printer, firmwareLinks, changeLog};
    }
};

} // namespace orvex::test
