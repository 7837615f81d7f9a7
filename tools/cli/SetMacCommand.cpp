// orvex-cli set-mac: command 32781 (MAC address setting) with the new address from the arguments in place of MacDlg.
#include "AddressCli.h"
#include "CliAddressDialogs.h"
#include "CliCommand.h"
#include "CliContext.h"

#include "core/address/AddressCommand.h"

#include <CLI/CLI.hpp>

#include <memory>

namespace orvex::cli {

namespace {
struct SetMacArgs {
    std::string unit;
    std::string newMac;
};

int runSetMacCommand(CliContext& ctx, const SetMacArgs& args) {
    // The new address is checked before the search, so a typing error costs no network time.
    std::optional<MacAddress> mac = parseNewMac(args.newMac, ctx.texts(), ctx.messages());
    if (!mac)
        return kExitBadInput;
    int exitCode = kExitOk;
    const UnitRecord* record = findUnit(ctx, args.unit, exitCode);
    if (!record)
        return exitCode;
    CliAddressDialogs dialogs(ctx.texts(), ctx.messages());
    dialogs.setNewMac(*mac);
    return addressExitCode(runSetMac(ctx.services(), ctx.state(), record, dialogs));
}
} // namespace

CommandRun defineSetMac(CLI::App& sub) {
    auto args = std::make_shared<SetMacArgs>();
    sub.add_option("UNIT", args->unit, "The unit, by MAC address or IP address")->required();
    sub.add_option("NEW-MAC", args->newMac, "The new MAC address (00:C0:8F:12:34:56)")->required();
    return [args](CliContext& ctx) { return runSetMacCommand(ctx, *args); };
}

} // namespace orvex::cli
