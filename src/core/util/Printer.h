#pragma once
#include <string>
#include <vector>

namespace orvex {

// How a print job ended.
enum class PrintEnd {
    Printed,
    Cancelled, // the operator cancelled the print dialog or the preview: nothing was printed
    Failed,    // the page could not be printed; `reason` says why
};

struct PrintOutcome {
    PrintEnd end = PrintEnd::Printed;
    std::string reason; // with Failed: the platform's reason, naming the printer or file
};

// Where the lines of a page go, in device units of a resolution: the left margin, the top of the
// first line and the pitch from one line to the next. The page keeps the proportions of a margin
// of 10 and a pitch of 75 units at 300 dots per inch (a quarter inch per line) on any resolution.
struct PageLineLayout {
    int left;
    int top;
    int pitch;
};
inline PageLineLayout pageLineLayout(int dotsPerInch) {
    constexpr int kReference = 300, kMargin = 10, kPitch = 75;
    const int dpi = dotsPerInch > 0 ? dotsPerInch : kReference;
    return {kMargin * dpi / kReference, kMargin * dpi / kReference, kPitch * dpi / kReference};
}

// The printer of the main view. The core lays out what is printed; the printer only puts the
// lines on paper: one page of plain text lines (UTF-8) in the printer's default font, each at the
// page's left margin inside the printable area, one pitch apart (pageLineLayout); no line is
// wrapped and no second page is started. The GUI shows the page in a preview and then the system's
// print dialog (which also prints to a PDF file); orvex-cli writes the lines to standard output or
// a PDF file; tests record them.
class Printer {
public:
    virtual ~Printer() = default;
    virtual PrintOutcome printPage(const std::vector<std::string>& lines) = 0;
};

} // namespace orvex
