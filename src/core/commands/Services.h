#pragma once

namespace orvex {

class ChangeLog;
class Clock;
class FileChooser;
class FirmwareLinks;
class LinkFactory;
class Messages;
class Platform;
class Printer;
class SettingsStore;
class StringTable;
class WaitUi;

// The services the commands work with. The GUI wires the real ones; orvex-cli wires the same with
// console messages and its arguments in place of choosers; tests wire fakes (tests/support).
struct Services {
    SettingsStore& settings;
    Messages& messages;
    Clock& clock;
    LinkFactory& links;
    Platform& platform;
    WaitUi& waitUi;
    const StringTable& texts;
    FileChooser& files;
    Printer& printer;
    FirmwareLinks& firmwareLinks; // the firmware update's FTP session and loader link
    ChangeLog& changeLog;         // one line per write to a unit
};

} // namespace orvex
