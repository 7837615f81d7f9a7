// orvex-cli log: the change log, one line per write to a unit, oldest first.
#include "CliCommand.h"
#include "CliContext.h"
#include "UnitOutput.h"

#include "core/util/FileIo.h"
#include "core/util/PathText.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

namespace orvex::cli {

namespace {
int runLog(CliContext& ctx) {
    const std::filesystem::path& file = ctx.changeLogFile();
    std::string content;
    bool existed = false;
    if (!readWholeFile(file, content, &existed)) {
        ctx.report("LOG.cannotRead", {pathToUtf8(file)});
        return kExitBadInput;
    }
    if (!existed) {
        ctx.report("LOG.none", {pathToUtf8(file)});
        return kExitOk;
    }
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos)
            end = content.size();
        // Lines are written safe for a terminal; a file edited by hand may not be. The tabs between
        // the fields stay.
        const std::string_view line = std::string_view(content).substr(start, end - start);
        std::string out;
        for (std::size_t from = 0;;) {
            const std::size_t tab = line.find('\t', from);
            out += terminalText(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
            if (tab == std::string_view::npos)
                break;
            out += '\t';
            from = tab + 1;
        }
        std::printf("%s\n", out.c_str());
        start = end + 1;
    }
    return kExitOk;
}
} // namespace

CommandRun defineLog(CLI::App&) {
    return runLog;
}

} // namespace orvex::cli
