// orvex-cli set-ip: command 32772 (IP address settings) with the values from the arguments in place of the dialog.
#include "AddressCli.h"
#include "CliAddressDialogs.h"
#include "CliCommand.h"
#include "CliContext.h"

#include "core/address/AddressCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

namespace orvex::cli {

namespace {
// The unit argument and the set-ip options, filled in by CLI11 while it parses and read only when
// the run function is called later.
struct SetIpArgs {
    std::string unit;
    SetIpOptions options;
};

// "--password -" takes the password from the first line of standard input, so that it need not
// stand in the process list.
bool readPasswordFromInput(SetIpOptions& options) {
    // Returns true without change when no password was given or it is not "-"; false only when
    // standard input yields no line at all, for example at end of file.
    if (!options.password || *options.password != "-")
        return true;
    std::string line;
    if (!std::getline(std::cin, line))
        return false;
    // Drops a carriage return left by a Windows line ending, so input "secret\r\n" sets the
    // password "secret".
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    options.password = line;
    return true;
}

// The password is read before findUnit, so a missing input line ends with kExitBadInput before any
// unit is looked up.
int runSetIpCommand(CliContext& ctx, SetIpArgs& args) {
    if (!readPasswordFromInput(args.options)) {
        ctx.report("CLI.address.noPasswordInput");
        return kExitBadInput;
    }
    int exitCode = kExitOk;
    const UnitRecord* record = findUnit(ctx, args.unit, exitCode);
    if (!record)
        return exitCode;
    CliAddressDialogs dialogs(ctx.texts(), ctx.messages());
    dialogs.setIpOptions(args.options);
    // The dialogs answer runSetIp with the parsed options in place of the window's dialog, and
    // addressExitCode turns its result into the exit code.
    return addressExitCode(runSetIp(ctx.services(), ctx.state(), record, dialogs));
}
} // namespace

CommandRun defineSetIp(CLI::App& sub) {
    auto args = std::make_shared<SetIpArgs>();
    SetIpOptions& o = args->options;
    sub.add_option("UNIT", args->unit, "The unit, by MAC address or IP address")->required();
    CLI::Option* dhcp = sub.add_flag("--dhcp", o.dhcp, "Obtain the address automatically (DHCP)");
    CLI::Option* ip = sub.add_option("--ip", o.ip, "New IP address")->option_text("A");
    CLI::Option* mask = sub.add_option("--mask", o.mask, "New subnet mask")->option_text("M");
    CLI::Option* gateway = sub.add_option("--gateway", o.gateway, "New default gateway")->option_text("G");
    // CLI11 rejects --dhcp together with --ip, --mask or --gateway at parse time; --name, --user,
    // --password and --port combine with either.
    dhcp->excludes(ip)->excludes(mask)->excludes(gateway);
    sub.add_option("--name", o.name, "New unit name")->option_text("TEXT");
    sub.add_option("--user", o.user, "User name (data loggers)")->option_text("U");
    sub.add_option("--password", o.password, "Password (data loggers); - reads it from standard input")
        ->option_text("P");
    sub.add_option("--port", o.port, "Listening port (programmable displays)")->option_text("N");
    // The lambda holds the shared pointer, so the parsed values outlive defineSetIp until main
    // calls the run function.
    return [args](CliContext& ctx) { return runSetIpCommand(ctx, *args); };
}

} // namespace orvex::cli
