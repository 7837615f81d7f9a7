/*
 * Runs the three settings-file commands on the selected unit: saving its settings to a file,
 * sending a file's stored frame to it, and printing its settings. Each command first resolves the
 * unit's file family and ends with a warning when there is none. Save and print then read the unit
 * and stop if no settings come back. Load instead reads and checks a file, asks the operator,
 * sends the frame and logs the write. Every path shows its own messages and reports how it ended
 * through SettingsFileResult.
 */
#include "core/commset/SettingsFileCommands.h"

#include "core/commset/CommSettingsFrames.h"
#include "core/commset/CommSettingsRead.h"
#include "core/commset/SettingsFile.h"
#include "core/commset/SettingsFileFamilies.h"
#include "core/commset/SettingsPrintout.h"
#include "core/environment/EnvironmentDialogModel.h"
#include "core/protocol/Exchange.h"
#include "core/protocol/UnitWriteLog.h"
#include "core/settings/SettingsKeys.h"
#include "core/units/UnitRecord.h"
#include "core/util/FileChooser.h"
#include "core/util/FileIo.h"
#include "core/util/Messages.h"
#include "core/util/PathText.h"
#include "core/util/Printer.h"

#include <string>
#include <system_error>

namespace orvex {

namespace {
using End = SettingsFileEnd;

// The family of the selected unit, or the message the command ends with (10103 without a unit,
// 10123 for a family without a settings file).
const SettingsFileFamily* fileFamilyOf(const Services& services, const UnitRecord* selected) {
    // Both failures return null, each after its own warning, so callers only test the pointer.
    if (!selected) {
        warn(services.messages, services.texts, settingsfilemsg::SelectUnit);
        return nullptr;
    }
    const SettingsFileFamily* family = settingsFileFamilyFor(selected->modelCode);
    if (!family)
        warn(services.messages, services.texts, settingsfilemsg::SelectSettingsUnit);
    return family;
}

// String 15001 ("...|*.cfg|") as the chooser's file types; a name saved without an extension gets
// ".cfg" from it.
FileChoice settingsFileChoice(const StringTable& texts) {
    // Splits "description|pattern|" pairs: "A|*.a|B|*.b|" gives (A, *.a) and (B, *.b). Trailing
    // text without a bar is dropped, and a last pattern with no closing bar runs to the end of the
    // string.
    FileChoice choice;
    const std::string filter = texts.text(settingsfilemsg::FileFilter);
    std::size_t pos = 0;
    while (pos < filter.size()) {
        const std::size_t bar = filter.find('|', pos);
        if (bar == std::string::npos)
            break;
        const std::size_t end = filter.find('|', bar + 1);
        const std::string pattern =
            filter.substr(bar + 1, end == std::string::npos ? std::string::npos : end - bar - 1);
        choice.filters.push_back({filter.substr(pos, bar - pos), pattern});
        if (end == std::string::npos)
            break;
        pos = end + 1;
    }
    return choice;
}

// What the operator sees when a file could not be written or read: the command's own line, then the
// system's file-error text naming the file (and the system's own words for an unusual cause).
void showFileFailure(const Services& services, std::string_view leadKey, const std::string& path,
                     const std::error_code& error) {
    // When the error maps to the same message as code 0, the system's own wording is added in
    // parentheses.
    const int number = fileErrorMessageNumber(error.value());
    std::string text = services.texts.text(leadKey) + "\n" + formatText(services.texts.text(number), {path});
    if (number == fileErrorMessageNumber(0))
        text += "\n(" + error.message() + ")";
    services.messages.show(Message{0, text, MsgIcon::Warning, MsgButtons::Ok});
}

// The selected unit's settings as the read returns them, or how the command ends.
struct ReadOutcome {
    std::optional<CommSettings> settings;
    End end = End::NotFound;
};
// A read that went out but brought no settings ends as NotFound with nothing shown; only a failed
// send becomes SendFailed.
ReadOutcome readFor(const Services& services, const RunState& state, const UnitRecord& unit) {
    SettingsRead read = readCommSettings(services, state, unit);
    if (!read.sent)
        return {std::nullopt, End::SendFailed};
    return {std::move(read.settings), End::NotFound};
}
} // namespace

// The unit is read before the chooser opens, so a unit that does not answer ends the command
// without asking for a path.
SettingsFileResult runSaveSettingsFile(const Services& services, RunState& state, const UnitRecord* selected) {
    const SettingsFileFamily* family = fileFamilyOf(services, selected);
    if (!family)
        return {End::NoSelection};
    const UnitRecord unit = *selected; // nothing below may hold on to the list
    ReadOutcome read = readFor(services, state, unit);
    if (!read.settings)
        return {read.end};
    CommSettings& settings = *read.settings;
    // The read record gets the selected unit's model code before the general frame is built from
    // it.
    settings.modelCode = unit.modelCode;

    const std::optional<std::string> path = services.files.saveFile(settingsFileChoice(services.texts));
    if (!path)
        return {End::Cancelled};
    // The stored setting must be exactly 1 for buildGeneralFrame to get directed = true.
    const bool directed = keys::UseCheckFlg.read(services.settings) == 1;
    const std::vector<std::uint8_t> frame = buildGeneralFrame(*family->commset, settings, directed);
    // The file records the unit's firmware bytes at saving time, and a later load compares them
    // with the selected unit's.
    const std::vector<std::uint8_t> file = encodeSettingsFile(*family, unit.firmwareVersion, frame);
    const std::error_code error = replaceFileViaTemporary(
        pathFromUtf8(*path), std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
    if (error) {
        showFileFailure(services, "CS.file.saveFailed", *path, error);
        return {End::FileFailed};
    }
    return {End::Done};
}

// Unlike save, nothing is read from the unit first; the checked file frame goes out only after the
// operator answers Yes.
SettingsFileResult runLoadSettingsFile(const Services& services, RunState& state, const UnitRecord* selected) {
    const SettingsFileFamily* family = fileFamilyOf(services, selected);
    if (!family)
        return {End::NoSelection};
    const UnitRecord unit = *selected;

    const std::optional<std::string> path = services.files.openFile(settingsFileChoice(services.texts));
    if (!path)
        return {End::Cancelled};
    std::string content;
    // At most kSettingsFileReadLimit bytes are read, so a larger file is judged by its head alone.
    if (const std::error_code error = readFileHead(pathFromUtf8(*path), kSettingsFileReadLimit, content)) {
        showFileFailure(services, "CS.file.readFailed", *path, error);
        return {End::FileFailed};
    }
    const SettingsFileLoad load = readSettingsFile(
        *family, unit,
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()));
    if (load.refusal != SettingsFileRefusal::None) {
        services.messages.show(settingsFileRefusalMessage(services.texts, *family, load, *path));
        return {End::Refused};
    }
    // Any answer but Yes cancels, and nothing is sent.
    if (services.messages.show(settingsLoadQuestion(services.texts, *family, unit, load)) != MsgAnswer::Yes)
        return {End::Cancelled};
    // The frame goes to state.currentDestination, and the reply is awaited under the load's wait
    // letter.
    const CommandResult sent = exchangeWithUnit(services, state.currentDestination, load.frame, load.waitLetter);
    // The frame goes as the file holds it; the log names the file and what was sent, not its bytes.
    const std::string fileName = pathToUtf8(pathFromUtf8(*path).filename());
    // The write is logged whatever the send's result, which is passed along. The letter is frame
    // byte 1, or 0 for a frame of one byte or none.
    logUnitWrite(services, unit, "settings-load",
                 {{"file", quotedLogText(fileName)},
                  {"letter", std::string(1, static_cast<char>(load.frame.size() > 1 ? load.frame[1] : 0))},
                  {"bytes", std::to_string(load.frame.size())}},
                 sent);
    // Any other end counts as a reply; succeeded() then accepts only reply state 0.
    if (sent.end == CommandEnd::SendFailed)
        return {End::SendFailed};
    return {End::Replied, sent.replyState};
}

// Nothing is printed unless the unit answers the read.
SettingsFileResult runPrintSettings(const Services& services, RunState& state, const UnitRecord* selected) {
    const SettingsFileFamily* family = fileFamilyOf(services, selected);
    if (!family)
        return {End::NoSelection};
    const UnitRecord unit = *selected;
    ReadOutcome read = readFor(services, state, unit);
    if (!read.settings)
        return {read.end};
    // The version line reads the record's firmwareVersion, so it is filled from the unit record
    // before the lines are built.
    read.settings->firmwareVersion = unit.firmwareVersion;
    const PrintOutcome printed = services.printer.printPage(settingsPrintoutLines(*family, *read.settings));
    // Printed and Cancelled return at once; Failed falls through to the warning below.
    switch (printed.end) {
    case PrintEnd::Printed:
        return {End::Done};
    case PrintEnd::Cancelled:
        return {End::Cancelled};
    case PrintEnd::Failed:
        break;
    }
    // The printer's reason goes on its own line when it has one; the command then ends as
    // FileFailed.
    std::string text = services.texts.text("CS.print.failed");
    if (!printed.reason.empty())
        text += "\n" + printed.reason;
    services.messages.show(Message{0, text, MsgIcon::Warning, MsgButtons::Ok});
    return {End::FileFailed};
}

} // namespace orvex
