// orvex-sim: a unit simulator that answers the unit protocol on UDP port 9090.
#include "SimServer.h"
#include "SimUnits.h"

#include "core/protocol/DatagramLink.h"
#include "core/util/TextFunctions.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>

// Reads the command line, rejects a listen address that is not dotted IPv4, loads units from the
// JSON file or the default set, and opens the log in append mode or falls back to standard output.
// It then opens a SimServer on kUnitPort and runs it. Bad input exits with 2, a socket that cannot
// be opened exits with 1, and a finished run exits with 0.
int main(int argc, char** argv) {
    CLI::App app{"orvex-sim: simulated units answering the unit protocol on UDP port 9090"};
    std::string listen;
    std::string unitFile;
    std::string logFile;
    // A value of -1 means no time limit. The NonNegativeNumber check only applies when --duration
    // is given, so the default stays at -1.
    double duration = -1;
    app.add_option("--listen", listen, "Address to answer on (0.0.0.0 also takes broadcasts)")->required();
    app.add_option("--units", unitFile, "Unit file (JSON); default: one unit of every model code");
    app.add_option("--log", logFile, "Log file for received datagrams (default: standard output)");
    app.add_option("--duration", duration, "Stop after this many seconds (default: run until SIGINT/SIGTERM)")
        ->check(CLI::NonNegativeNumber);
    CLI11_PARSE(app, argc, argv);

    std::uint32_t address = 0;
    if (!orvex::parseIpv4(listen, address)) {
        std::fprintf(stderr, "orvex-sim: --listen needs a dotted IPv4 address, not \"%s\"\n", listen.c_str());
        return 2;
    }

    std::vector<orvex::sim::SimUnit> units;
    try {
        units = unitFile.empty() ? orvex::sim::defaultUnits() : orvex::sim::loadUnitFile(unitFile);
    } catch (const orvex::sim::UnitFileError& e) {
        std::fprintf(stderr, "orvex-sim: %s\n", e.what());
        return 2;
    }

    // The fclose deleter closes the log file on every return path. It stays null when the log is
    // stdout, so stdout is never closed.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> logHandle(nullptr, &std::fclose);
    std::FILE* log = stdout;
    if (!logFile.empty()) {
        logHandle.reset(std::fopen(logFile.c_str(), "a"));
        if (!logHandle) {
            std::perror(("orvex-sim: " + logFile).c_str());
            return 2;
        }
        log = logHandle.get();
    }

    // The count is taken before the move, because units is empty after being moved into the
    // server.
    const std::size_t unitCount = units.size();
    orvex::sim::SimServer server(std::move(units), log);
    std::string error;
    if (!server.open(address, orvex::kUnitPort, error)) {
        std::fprintf(stderr, "orvex-sim: cannot listen on %s:%u: %s\n", listen.c_str(), orvex::kUnitPort,
                     error.c_str());
        return 1;
    }
    // Scripts wait for this line before they send.
    std::fprintf(stderr, "orvex-sim: listening on %s:%u with %zu units\n", listen.c_str(), orvex::kUnitPort, unitCount);
    std::fflush(stderr);
    // Converts seconds to milliseconds, so 2.5 becomes 2500; a negative duration passes -1 for no
    // limit.
    server.run(duration < 0 ? -1 : static_cast<long>(duration * 1000));
    return 0;
}
