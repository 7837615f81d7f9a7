/*
 * Prints a page's lines through terminalText on standard output and reports a failed flush with
 * the system's error text.
 */
#include "ConsolePrinter.h"

#include "UnitOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace orvex::cli {

PrintOutcome ConsolePrinter::printPage(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        std::printf("%s\n", terminalText(line).c_str());
    if (std::fflush(stdout) != 0)
        return {PrintEnd::Failed, std::strerror(errno)};
    return {};
}

} // namespace orvex::cli
