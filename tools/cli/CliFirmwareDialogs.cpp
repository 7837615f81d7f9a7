/*
 * Drives firmware transfers from the command line. The choose methods build the access input from
 * the options, falling back to the chooser's presets, and refuse over-long texts or a --user the
 * unit does not take. The run methods feed a task's progress into a TransferProgress made for that
 * run, and firmwareExitCode maps how the transfer ended onto the exit codes.
 */
#include "CliFirmwareDialogs.h"

#include "CliCommand.h"

#include "core/firmware/LoaderTask.h"
#include "core/firmware/UploadTask.h"
#include "core/util/Codec.h"
#include "core/util/Messages.h"
#include "core/util/PathText.h"

#include <filesystem>

namespace orvex::cli {

namespace {
constexpr int kBarWidth = 30;

void refuse(const StringTable& texts, Messages& messages, std::string_view key, std::initializer_list<FormatArg> args) {
    messages.show({0, formatText(texts.text(key), args), MsgIcon::Warning, MsgButtons::Ok});
}

std::string bytesLine(const StringTable& texts, std::uint64_t sent, std::uint64_t total) {
    return formatText(texts.text("D177.bytes"), {std::to_string(sent), std::to_string(total)});
}
} // namespace

void TransferProgress::show(std::uint64_t sent, std::uint64_t total) {
    m_sent = sent;
    m_total = total;
    if (!m_terminal || total == 0)
        return;
    // Progress is kept in tenths of a percent, with sent clamped to total. A total of 0 returned
    // above before this division, though the counts were still recorded for finish.
    const int tenths = static_cast<int>(std::min<std::uint64_t>(sent, total) * 1000 / total);
    if (tenths == m_drawn)
        return; // a redraw per tenth of a percent at most
    m_drawn = tenths;
    // For 512 of 2048 bytes, tenths is 250, so 7 of the 30 cells fill and 25% is shown.
    const int filled = tenths * kBarWidth / 1000;
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.resize(kBarWidth, '.');
    std::fprintf(m_out, "\r[%s] %3d%%  %s", bar.c_str(), tenths / 10, bytesLine(m_texts, sent, total).c_str());
    std::fflush(m_out);
}

// On a terminal, a drawn bar only needs its line ended, and with nothing drawn no newline is
// added. Off a terminal, this prints the single summary line with the last counts.
void TransferProgress::finish() {
    if (m_terminal && m_drawn >= 0)
        std::fprintf(m_out, "\n");
    else if (!m_terminal)
        std::fprintf(
            m_out, "%s\n",
            formatText(m_texts.text("CLI.firmware.sent"), {std::to_string(m_sent), std::to_string(m_total)}).c_str());
    std::fflush(m_out);
}

bool CliFirmwareDialogs::fits(const char* option, const std::string& text) {
    // A text passes when its cp932Length is within kAccessFieldLimit; otherwise the refusal names
    // the option and the limit.
    if (cp932Length(text) <= kAccessFieldLimit)
        return true;
    refuse(m_texts, m_messages, "CLI.address.tooLong",
           {std::string(option), static_cast<std::int64_t>(kAccessFieldLimit)});
    return false;
}

std::optional<FirmwareAccessInput> CliFirmwareDialogs::choose(const FirmwareChooser& chooser, bool withUser) {
    // The password-only chooser takes no user, so a given --user is refused rather than dropped
    // without notice.
    if (!withUser && m_options.user) {
        refuse(m_texts, m_messages, "CLI.address.notForUnit", {std::string("--user")});
        m_refused = true;
        return std::nullopt;
    }
    FirmwareAccessInput input;
    input.user = withUser ? m_options.user.value_or(chooser.user) : std::string();
    input.password = m_options.password.value_or(chooser.password);
    if ((withUser && !fits("--user", input.user)) || !fits("--password", input.password)) {
        m_refused = true;
        return std::nullopt;
    }
    // A full path, as the window's chooser gives: its folder is remembered.
    std::error_code ec;
    // If absolute fails, the path is kept as typed instead of ending the command.
    const std::filesystem::path full = std::filesystem::absolute(pathFromUtf8(m_options.file), ec);
    input.path = pathToUtf8(ec ? pathFromUtf8(m_options.file) : full);
    return input;
}

std::optional<FirmwareAccessInput> CliFirmwareDialogs::chooseFirmwareWithLogin(const FirmwareChooser& chooser) {
    return choose(chooser, true);
}

std::optional<FirmwareAccessInput> CliFirmwareDialogs::chooseFirmwareWithPassword(const FirmwareChooser& chooser) {
    return choose(chooser, false);
}

void CliFirmwareDialogs::runLoader(LoaderTask& task) {
    // Adapts the loader's callbacks to the progress display; the finished callback is ignored
    // because finish runs once task.run returns.
    struct Observer : LoaderObserver {
        explicit Observer(TransferProgress& p) : progress(p) {}
        void loaderProgress(std::uint32_t sent, std::uint32_t total) override { progress.show(sent, total); }
        void loaderFinished(int) override {}
        TransferProgress& progress;
    };
    TransferProgress progress(m_texts, m_progressOut, m_terminal);
    // Showing 0 first draws an empty bar on a terminal, when the total is nonzero, before any byte
    // is reported.
    progress.show(0, task.total());
    Observer observer(progress);
    task.run(observer);
    progress.finish();
}

void CliFirmwareDialogs::runUpload(UploadTask& task) {
    TransferProgress progress(m_texts, m_progressOut, m_terminal);
    const std::uint64_t total = task.total();
    progress.show(0, total);
    // The session reports the bytes stored of the file; the total is the size the command saw.
    task.run([&](std::uint64_t sent, std::uint64_t) { progress.show(sent, total); });
    progress.finish();
}

int firmwareExitCode(const FirmwareResult& result) {
    // Blocked, Cancelled, FileRefused and any value the switch does not list end as kExitBadInput;
    // NoSelection maps to kExitNotFound.
    switch (result.end) {
    case FirmwareEnd::Transferred:
    case FirmwareEnd::Replied:
        return result.code == 0 ? kExitOk : kExitUnitError;
    case FirmwareEnd::FtpFailed:
        return kExitUnitError;
    case FirmwareEnd::SendFailed:
        return kExitLinkFailed;
    case FirmwareEnd::NoSelection:
        return kExitNotFound;
    case FirmwareEnd::Blocked:
    case FirmwareEnd::Cancelled:
    case FirmwareEnd::FileRefused:
        break;
    }
    return kExitBadInput;
}

} // namespace orvex::cli
