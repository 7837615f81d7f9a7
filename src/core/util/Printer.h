#pragma once
#include <string>
#include <vector>

namespace orvex {

// The printer of the main view. The core lays out what is printed; the printer only puts the
// lines on paper. The GUI prints through the system's print dialog, orvex-cli writes the lines
// to standard output, tests record them.
class Printer {
public:
    virtual ~Printer() = default;
    // The print dialog: false when the operator cancels it (nothing is printed then).
    virtual bool choosePrinter() = 0;
    // One page of plain text lines in the printer's default font: each line at the left margin
    // (x = 10 device units), the first at y = 10, each further one 75 device units lower; no line
    // is wrapped and no second page is started. False when the page could not be printed.
    virtual bool printPage(const std::vector<std::string>& lines) = 0;
};

} // namespace orvex
