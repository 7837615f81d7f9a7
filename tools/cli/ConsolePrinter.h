#pragma once
#include "core/util/Printer.h"

namespace orvex::cli {

// The printer on the command line: the page's lines on standard output, one per line, with control
// characters made harmless for the terminal (terminalText).
class ConsolePrinter : public Printer {
public:
    PrintOutcome printPage(const std::vector<std::string>& lines) override;
};

} // namespace orvex::cli
