// orvex-cli output UNIT on|off: switches the continuous output of a JD-K4 displacement-sensor
// controller with the request of the list's context menu (on sends 9, off sends 0).
#include "CliCommand.h"
#include "CliContext.h"

#include "core/list/ContinuousOutput.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <string>

namespace orvex::cli {

namespace {
struct OutputArgs {
    std::string unit;
    std::string state;
};

int runOutput(CliContext& ctx, const OutputArgs& args) {
    int exitCode = kExitOk;
    const UnitRecord* unit = findUnit(ctx, args.unit, exitCode);
    if (!unit)
        return exitCode;
    const UnitRecord record = *unit;
    switch (setContinuousOutput(ctx.services(), ctx.state(), record, args.state == "on" ? kOutputOn : kOutputOff)) {
    case OutputResult::Succeeded:
        return kExitOk;
    case OutputResult::NotApplicable:
        ctx.report("CLI.outputNotJdK4", {args.unit});
        return kExitBadInput;
    case OutputResult::Initialising: // message 10131 (not while initialising) shown: nothing sent
        return kExitBadInput;
    case OutputResult::NotSent:
        return kExitLinkFailed;
    case OutputResult::Failed:
        break;
    }
    return kExitUnitError;
}
} // namespace

CommandRun defineOutput(CLI::App& sub) {
    auto args = std::make_shared<OutputArgs>();
    sub.add_option("unit", args->unit, "The unit, by MAC address or IP address")->required()->option_text("UNIT");
    sub.add_option("state", args->state, "on or off")->required()->check(CLI::IsMember({"on", "off"}));
    return [args](CliContext& ctx) { return runOutput(ctx, *args); };
}

} // namespace orvex::cli
