#pragma once
#include "core/firmware/FirmwareCommand.h"
#include "core/firmware/FirmwareDialogs.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace orvex {
class Messages;
class StringTable;
} // namespace orvex

namespace orvex::cli {

// The options of `orvex-cli firmware`. A text not given keeps the chooser's preset.
struct FirmwareOptions {
    std::string file;
    std::optional<std::string> user = std::nullopt;
    std::optional<std::string> password = std::nullopt;
};

// Shows how far a transfer got on a stream: on a terminal a bar redrawn in place, else nothing
// until the one plain line of finish().
class TransferProgress {
public:
    TransferProgress(const StringTable& texts, std::FILE* out, bool terminal)
        : m_texts(texts), m_out(out), m_terminal(terminal) {}
    void show(std::uint64_t sent, std::uint64_t total);
    void finish();

private:
    const StringTable& m_texts;
    std::FILE* m_out;
    bool m_terminal;
    std::uint64_t m_sent = 0, m_total = 0;
    int m_drawn = -1; // the bar's last tenth of a percent, -1 before the first
};

// The firmware dialogs on the command line: the file and the access texts come from the
// arguments (the chooser's presets when not given), checked as the chooser's panel limits them;
// the transfers run in place with a TransferProgress on standard error. A refusal shows its
// message and ends the command like a cancelled chooser.
class CliFirmwareDialogs : public FirmwareDialogs {
public:
    CliFirmwareDialogs(const StringTable& texts, Messages& messages, std::FILE* progressOut, bool terminal)
        : m_texts(texts), m_messages(messages), m_progressOut(progressOut), m_terminal(terminal) {}

    void setOptions(const FirmwareOptions& options) { m_options = options; }
    // True when a chooser refused the options (its message shown).
    bool refused() const { return m_refused; }

    std::optional<FirmwareAccessInput> chooseFirmwareWithLogin(const FirmwareChooser& chooser) override;
    std::optional<FirmwareAccessInput> chooseFirmwareWithPassword(const FirmwareChooser& chooser) override;
    void runLoader(LoaderTask& task) override;
    void runUpload(UploadTask& task) override;

private:
    std::optional<FirmwareAccessInput> choose(const FirmwareChooser& chooser, bool withUser);
    bool fits(const char* option, const std::string& text);

    const StringTable& m_texts;
    Messages& m_messages;
    std::FILE* m_progressOut;
    bool m_terminal;
    FirmwareOptions m_options;
    bool m_refused = false;
};

// The exit code of a finished firmware command.
int firmwareExitCode(const FirmwareResult& result);

} // namespace orvex::cli
