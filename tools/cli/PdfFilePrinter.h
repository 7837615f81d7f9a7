#pragma once
#include "core/util/Printer.h"

#include <string>

namespace orvex::cli {

// The printer of `orvex-cli settings print --pdf FILE`: the page as a one-page PDF file, laid out as
// on paper (pageLineLayout at the file's resolution, the default font). The file is replaced only
// once the page is complete. Needs no display: without a window system Qt runs offscreen.
class PdfFilePrinter : public Printer {
public:
    explicit PdfFilePrinter(std::string path) : m_path(std::move(path)) {}
    PrintOutcome printPage(const std::vector<std::string>& lines) override;

private:
    std::string m_path;
};

} // namespace orvex::cli
