/*
 * Runs the firmware-update command for the selected unit, and the unit's family decides the path.
 * Refused families only get a warning. Loader families choose an image file, which is checked and
 * handed to a LoaderTask. FTP families upload the chosen file with an UploadTask and then send the
 * 'C' start request to the unit. Both paths share the chooser preset, settle (which stores the
 * chosen folder and measures the file) and the unit-write log. Each ends in its warning messages
 * and a FirmwareResult that says how it ended.
 */
#include "core/firmware/FirmwareCommand.h"

#include "core/firmware/FirmwareAccess.h"
#include "core/firmware/FirmwareImage.h"
#include "core/firmware/FirmwareLinks.h"
#include "core/firmware/FirmwareRequests.h"
#include "core/firmware/LoaderTask.h"
#include "core/firmware/UploadTask.h"
#include "core/protocol/Exchange.h"
#include "core/protocol/Frame.h"
#include "core/protocol/UnitWriteLog.h"
#include "core/protocol/WaitUi.h"
#include "core/settings/SettingsKeys.h"
#include "core/units/UnitFamilies.h"
#include "core/units/UnitRecord.h"
#include "core/util/Codec.h"
#include "core/util/Messages.h"
#include "core/util/PathText.h"
#include "core/util/TextFunctions.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>

namespace orvex {

namespace {

constexpr int kSelectUnitMessage = 10103;
constexpr int kBlockedMessage = 10128;
constexpr int kUndefinedMessage = 10119;
constexpr int kLoaderNotRun = -2; // no result: the transfer never ran (shown as 10119)

// A settled choice: the size is the file's length when it opened, 0 when it could not be opened,
// -1 when the chooser was cancelled; the texts are set only with a size.
struct Choice {
    std::int64_t size = -1;
    std::string fileName;
    std::string fullPath;
    std::string user;
    std::string password;
};

FirmwareChooser chooser(const RunState& state, std::string user, std::string password) {
    // The chooser starts in the current folder, filters on the firmware file type and is preset
    // with the given login texts.
    return {{state.currentFolder, {kFirmwareFileType}, {}}, std::move(user), std::move(password)};
}

std::int64_t openedFileSize(const std::string& path) {
    const std::filesystem::path p = pathFromUtf8(path);
    std::error_code ec;
    // A directory counts as a file that could not be opened, giving size 0.
    if (std::filesystem::is_directory(p, ec))
        return 0;
    // The file is opened positioned at its end, so tellg gives the length directly.
    std::ifstream in(p, std::ios::binary | std::ios::ate);
    if (!in)
        return 0;
    const std::streamoff size = in.tellg();
    // A failed tellg returns -1, which also yields 0, so an unreadable file is treated like one
    // that did not open.
    return size < 0 ? 0 : static_cast<std::int64_t>(size);
}

// The chosen file's folder becomes the current folder, also when the file then fails to open.
Choice settle(const Services& services, RunState& state, const std::optional<FirmwareAccessInput>& input) {
    Choice c;
    if (!input)
        return c;
    const std::string name = firmwareFileName(input->path);
    // The folder is the path minus its file name, and the min guards against a name longer than
    // the path. For example, path dir/fw/a.bin with name a.bin leaves dir/fw/.
    const std::string folder = input->path.substr(0, input->path.size() - std::min(name.size(), input->path.size()));
    state.currentFolder = folder;
    keys::CurrentFolder.write(services.settings, folder);
    c.size = openedFileSize(input->path);
    // An empty file gives size 0 like an unopenable one, so the callers treat both as a cancel.
    if (c.size > 0) {
        c.fileName = name;
        c.fullPath = input->path;
        c.user = input->user;
        c.password = input->password;
    }
    return c;
}

void warnUndefined(const Services& services) {
    // Message 10119 is shown with -1 as its argument.
    warn(services.messages, services.texts, kUndefinedMessage, {std::int64_t{-1}});
}

// The wait cursor of the FTP case: on from the store to the end of the command, whichever way it
// ends; it goes before a failure message is shown.
class WaitCursor {
public:
    explicit WaitCursor(WaitUi& ui) : m_ui(ui) { m_ui.setWaitCursor(true); }
    ~WaitCursor() { release(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    // Calling release more than once is harmless: an early release before a message and the
    // destructor's release switch the cursor off only once.
    void release() {
        if (m_on)
            m_ui.setWaitCursor(false);
        m_on = false;
    }

private:
    WaitUi& m_ui;
    bool m_on = true;
};

FirmwareResult runLoaderCase(const Services& services, RunState& state, const UnitRecord& record,
                             FirmwareDialogs& dialogs) {
    const TextKey* preset = loaderPasswordKey(record.modelCode);
    const Choice choice = settle(
        services, state, dialogs.chooseFirmwareWithPassword(chooser(state, {}, preset->read(services.settings))));
    if (choice.size <= 0)
        return {FirmwareEnd::Cancelled, 0};

    const auto image = readImageFile(choice.fullPath);
    if (!image) {
        warnUndefined(services);
        return {FirmwareEnd::FileRefused, 0};
    }
    // A nonzero result of the image check is the message number of the refusal.
    if (const int refused = checkFirmwareImage(*image, record.modelCode)) {
        warn(services.messages, services.texts, refused);
        return {FirmwareEnd::FileRefused, 0};
    }

    LoaderJob job;
    job.filePath = choice.fullPath;
    job.nameText = record.nameBytes();
    // The password goes to the unit in CP932 exactly as typed; the FTP login replacement does not
    // apply to the loader.
    job.passwordText = utf8ToCp932(choice.password);
    job.unit = record;
    const auto total =
        static_cast<std::uint32_t>(std::min<std::size_t>(image->size(), std::numeric_limits<std::uint32_t>::max()));
    LoaderTask task(std::move(job), total, services.settings, services.firmwareLinks, services.clock);
    dialogs.runLoader(task);

    // The link's messages of the transfer come first, then the outcome.
    task.messages().replay(services.messages);
    // A task that did not finish counts as not run, and its result then maps to the undefined
    // message.
    const int result = task.finished() ? task.result() : kLoaderNotRun;
    logUnitWrite(services, record, "firmware",
                 {{"path", "loader"}, {"file", quotedLogText(choice.fileName)}, {"size", std::to_string(choice.size)}},
                 result == kLoaderDone       ? std::string("done")
                 : result == kLoaderNoAnswer ? std::string("no answer")
                                             : "failed (loader result " + std::to_string(result) + ")");
    const int message = loaderOutcomeMessage(result);
    // The undefined outcome gets warnUndefined's -1 argument; every other outcome gets its plain
    // message.
    if (message == kUndefinedMessage)
        warnUndefined(services);
    else
        warn(services.messages, services.texts, message);
    // Every loader outcome past the file check returns Transferred, and the loader result tells
    // success from failure.
    return {FirmwareEnd::Transferred, result};
}

FirmwareResult runFtpCase(const Services& services, RunState& state, const UnitRecord& record,
                          FirmwareDialogs& dialogs) {
    using namespace keys::firmware;
    const Choice choice = settle(services, state,
                                 dialogs.chooseFirmwareWithLogin(chooser(state, FirmwareUser.read(services.settings),
                                                                         FirmwarePassword.read(services.settings))));
    if (choice.size <= 0)
        return {FirmwareEnd::Cancelled, 0};

    // The 'C' request carries the texts as typed and the name the image is stored under; each
    // behind a one-byte length. Built first, so that nothing is stored for a request that cannot go.
    const auto request = buildFirmwareStartRequest(record.macAddress, utf8ToCp932(choice.user),
                                                   utf8ToCp932(choice.password), choice.fileName);
    // The request is built from the typed texts, not the replaced login, so the unit sees what the
    // operator entered.
    if (!request) {
        warnUndefined(services);
        return {FirmwareEnd::FileRefused, 0};
    }

    // From here on the cursor stays on until release is called or the function returns.
    WaitCursor cursor(services.waitUi);
    // Only the FTP session's login goes through the stored replacement rule.
    const FtpLogin login = ftpLoginFor(choice.user, choice.password, readFtpLoginRule(services.settings));
    // The upload goes to the unit's own IP address with the CP932 login and the length measured in
    // settle.
    UploadTask upload(services.firmwareLinks.createFtpSession(), ipToText(record.ipAddress),
                      {utf8ToCp932(login.user), utf8ToCp932(login.password)}, choice.fullPath,
                      static_cast<std::uint64_t>(choice.size));
    dialogs.runUpload(upload);
    const std::vector<LoggedValue> sentValues = {
        {"path", "ftp"}, {"file", quotedLogText(choice.fileName)}, {"size", std::to_string(choice.size)}};

    const FtpStatus& connected = upload.connectStatus();
    // An upload that did not finish or could not connect shows the FTP client's own text if there
    // is one, otherwise the connect message.
    if (!upload.finished() || !connected.ok) {
        // The cursor goes off before any message box appears.
        cursor.release();
        if (!connected.clientText.empty())
            services.messages.show({0, connected.clientText, MsgIcon::Warning, MsgButtons::Ok});
        else
            warn(services.messages, services.texts, kFtpConnectMessage);
        logUnitWrite(services, record, "firmware", sentValues, "not sent (FTP connection failed)");
        return {FirmwareEnd::FtpFailed, 0};
    }
    if (!upload.putStatus().ok) {
        cursor.release();
        // A put that failed because the session was not connected shows that message first; the
        // transfer message always follows.
        if (upload.putStatus().message == kFtpNotConnectedMessage)
            warn(services.messages, services.texts, kFtpNotConnectedMessage);
        warn(services.messages, services.texts, kFtpTransferMessage);
        logUnitWrite(services, record, "firmware", sentValues, "failed (FTP transfer)");
        return {FirmwareEnd::FtpFailed, 0};
    }

    // The unit's own address; in directed mode the link sends to the configured address instead.
    const CommandResult sent = exchangeWithUnit(services, record.ipAddress, *request, cmd::Firmware);
    logUnitWrite(services, record, "firmware", sentValues, sent);
    // Any end other than a failed send counts as Replied, carrying the unit's reply state.
    if (sent.end == CommandEnd::SendFailed)
        return {FirmwareEnd::SendFailed, 0};
    return {FirmwareEnd::Replied, sent.replyState};
}

} // namespace

FirmwareResult runFirmwareUpdate(const Services& services, RunState& state, const UnitRecord* selected,
                                 FirmwareDialogs& dialogs) {
    if (!selected) {
        warn(services.messages, services.texts, kSelectUnitMessage);
        return {FirmwareEnd::NoSelection, 0};
    }
    // The record is copied so that the selection list may change while the dialogs run.
    const UnitRecord record = *selected; // the dialogs must not hold on to the list
    switch (unitFamily(record.modelCode).firmware) {
    case FirmwarePath::Refused:
        warn(services.messages, services.texts, kBlockedMessage);
        return {FirmwareEnd::Blocked, 0};
    case FirmwarePath::LoaderJdK4:
    case FirmwarePath::LoaderQm9Cnx2:
        return runLoaderCase(services, state, record, dialogs);
    case FirmwarePath::Ftp:
        break;
    }
    return runFtpCase(services, state, record, dialogs);
}

} // namespace orvex
