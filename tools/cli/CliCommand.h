#pragma once
#include <functional>

namespace CLI {
class App;
}

namespace orvex::cli {

class CliContext;

// What a command does once the arguments are parsed; returns the process's exit code.
using CommandRun = std::function<int(CliContext&)>;

// One command of orvex-cli. `define` adds the command's own options and arguments to its
// subcommand (already created with `name` and `summary`) and returns what runs when the
// operator chooses it. Commands live in their own files and are listed in main.cpp.
struct CliCommand {
    const char* name;
    const char* summary;
    CommandRun (*define)(CLI::App& subcommand);
};

// Exit codes of every command.
inline constexpr int kExitOk = 0;         // done (a search also when it found no unit)
inline constexpr int kExitUnitError = 1;  // the unit answered with an error, no answer in time, or the wait broke off
inline constexpr int kExitBadInput = 2;   // bad arguments, or input the family's checks refuse (nothing sent)
inline constexpr int kExitNotFound = 3;   // the unit given is not among the units the search listed
inline constexpr int kExitLinkFailed = 4; // the datagram link could not be opened (nothing sent)

// The exit codes as `orvex-cli --help` lists them.
struct ExitCodeText {
    int code;
    const char* meaning;
};
inline constexpr ExitCodeText kExitCodes[] = {
    {kExitOk, "done (a search also when it found no unit)"},
    {kExitUnitError,
     "the unit answered with an error or not in time, or the wait broke off (a receive error or --deadline)"},
    {kExitBadInput, "bad arguments, or input the unit's checks refuse (nothing sent)"},
    {kExitNotFound, "the unit given is not among the units the search listed"},
    {kExitLinkFailed, "the network link could not be opened (nothing sent)"},
};

} // namespace orvex::cli
