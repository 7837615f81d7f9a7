#include "ConsolePrinter.h"

#include "UnitOutput.h"

#include <cstdio>

namespace orvex::cli {

bool ConsolePrinter::printPage(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        std::printf("%s\n", terminalText(line).c_str());
    return std::fflush(stdout) == 0;
}

} // namespace orvex::cli
