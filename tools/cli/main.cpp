// orvex-cli: the commands of Orvex from the command line.
//
// Adding a command: write tools/cli/<Name>Command.cpp (the build picks it up) with a
// `CommandRun define<Name>(CLI::App&)` that adds the command's options and arguments and returns
// its run function; declare it below and add one line to kCommands.
#include "CliCommand.h"
#include "CliContext.h"
#include "services/Console.h"

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace orvex::cli {
CommandRun defineSearch(CLI::App& sub);
CommandRun defineOutput(CLI::App& sub);
CommandRun defineSetIp(CLI::App& sub);
CommandRun defineSetMac(CLI::App& sub);
CommandRun defineFirmware(CLI::App& sub);
CommandRun defineSettings(CLI::App& sub);
CommandRun defineApply(CLI::App& sub);
CommandRun defineLog(CLI::App& sub);
} // namespace orvex::cli

namespace {
using namespace orvex::cli;

const CliCommand kCommands[] = {
    {"search", "Search for units and list them (one line per unit, or JSON with --json)", &defineSearch},
    {"output", "Switch the continuous output of a JD-K4 on or off", &defineOutput},
    {"set-ip", "Set a unit's IP address, subnet mask, gateway, DHCP use and name", &defineSetIp},
    {"set-mac", "Set a unit's MAC address (maintenance)", &defineSetMac},
    {"firmware", "Update a unit's firmware from a .bin image (FTP, or the datagram loader)", &defineFirmware},
    {"settings",
     "Read (get) or write (write) a unit's communication settings as JSON; save them to a .cfg file (save), write "
     "such a file to a unit (load), print them (print)",
     &defineSettings},
    {"apply",
     "Apply an address plan (CSV: mac, ip, mask, gateway, name[, dhcp]) to the units it names; exit 0 "
     "only when every row is done",
     &defineApply},
    {"log", "Print the change log: one line per write to a unit (time, unit, command, values sent, outcome)",
     &defineLog},
};

// The exit codes for the end of --help.
std::string exitCodeFooter() {
    std::string text = "Exit codes:";
    for (const ExitCodeText& e : kExitCodes)
        text += "\n  " + std::to_string(e.code) + "  " + e.meaning;
    return text;
}
} // namespace

int main(int argc, char** argv) {
    orvex::Console console(argc, argv);
    CLI::App app{"orvex-cli: the commands of Orvex from the command line"};
    app.require_subcommand(1);
    // Options are --name on every system: on Windows a path such as "/tmp/x.bin" is an argument.
    app.allow_windows_style_options(false);
    app.set_version_flag("--version", std::string("orvex-cli ") + ORVEX_VERSION, "Print the version and exit");
    app.footer(exitCodeFooter());
    GlobalOptions options;
    app.add_option("--to", options.to, "Directed search to ADDRESS for this run (the store is not changed)")
        ->option_text("ADDRESS");
    app.add_option("--bind", options.bind, "Bind to this PC address for this run (the store is not changed)")
        ->option_text("ADDRESS");
    app.add_flag("--json", options.json, "Print units as JSON");
    app.add_option("--deadline", options.deadlineSeconds,
                   "End the run's waits after this many seconds, even while replies keep arriving (exit 1)")
        ->option_text("SECONDS")
        ->check(CLI::Range(1, 86400))
        ->default_val(GlobalOptions::kDefaultDeadlineSeconds);

    std::vector<std::pair<CLI::App*, CommandRun>> commands;
    for (const CliCommand& c : kCommands) {
        CLI::App* sub = app.add_subcommand(c.name, c.summary);
        sub->fallthrough(); // the global options may also follow the command name
        commands.emplace_back(sub, c.define(*sub));
    }

    try {
        app.parse(console.argc(), console.argv());
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e);
        return code == 0 ? kExitOk : kExitBadInput;
    }

    CliContext ctx(options);
    if (!ctx.socketsReady())
        return kExitLinkFailed;
    if (!ctx.applyOptions())
        return kExitBadInput;
    for (auto& [sub, run] : commands)
        if (sub->parsed())
            return ctx.finish(run(ctx));
    return kExitBadInput;
}
