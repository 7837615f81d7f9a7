// orvex-cli firmware: command 32773 (firmware update) with the file and the access texts from the
// arguments in place of the file chooser.
#include "CliCommand.h"
#include "CliContext.h"
#include "CliFirmwareDialogs.h"

#include "core/firmware/FirmwareCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

#include <unistd.h>

namespace orvex::cli {

namespace {

// "--password -" takes the password from the first line of standard input, so that it need not
// stand in the process list.
bool readPasswordFromInput(FirmwareOptions& options) {
    if (!options.password || *options.password != "-")
        return true;
    std::string line;
    if (!std::getline(std::cin, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    options.password = line;
    return true;
}

int runFirmwareCommand(CliContext& ctx, FirmwareOptions& options, const std::string& unit) {
    if (!readPasswordFromInput(options)) {
        ctx.report("CLI.address.noPasswordInput");
        return kExitBadInput;
    }
    int exitCode = kExitOk;
    const UnitRecord* record = findUnit(ctx, unit, exitCode);
    if (!record)
        return exitCode;
    CliFirmwareDialogs dialogs(ctx.texts(), ctx.messages(), stderr, ::isatty(STDERR_FILENO) == 1);
    dialogs.setOptions(options);
    const FirmwareResult result = runFirmwareUpdate(ctx.services(), ctx.state(), record, dialogs);
    // The window ends silently for an empty or unreadable file; here the caller learns why.
    if (result.end == FirmwareEnd::Cancelled && !dialogs.refused())
        ctx.report("CLI.firmware.noFile", {options.file});
    return firmwareExitCode(result);
}

} // namespace

CommandRun defineFirmware(CLI::App& sub) {
    auto options = std::make_shared<FirmwareOptions>();
    auto unit = std::make_shared<std::string>();
    sub.add_option("UNIT", *unit, "The unit, by MAC address or IP address")->required();
    sub.add_option("FILE", options->file, "The firmware image (.bin)")->required();
    sub.add_option("--user", options->user, "User name for the unit (FTP families; default: the preset)")
        ->option_text("U");
    sub.add_option("--password", options->password,
                   "Password for the unit (default: the preset); - reads it from standard input")
        ->option_text("P");
    return [options, unit](CliContext& ctx) { return runFirmwareCommand(ctx, *options, *unit); };
}

} // namespace orvex::cli
