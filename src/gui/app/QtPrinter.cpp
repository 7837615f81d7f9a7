/*
 * Runs each print job through a PrintPreviewDlg, creating one high-resolution QPrinter on first
 * use and reusing it so later jobs keep the printer chosen.
 */
#include "gui/app/QtPrinter.h"

#include "gui/app/PrintPreviewDlg.h"

#include <QPrinter>

namespace orvex {

QtPrinter::QtPrinter(const StringTable& texts)
    : m_texts(texts), m_runPreview([](PrintPreviewDlg& preview) { return preview.exec() == QDialog::Accepted; }) {}

QtPrinter::~QtPrinter() = default;

PrintOutcome QtPrinter::printPage(const std::vector<std::string>& lines) {
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    PrintPreviewDlg preview(*m_printer, lines, m_texts, m_parent);
    // A preview not ended accepted is Cancelled, whatever its outcome held.
    if (!m_runPreview(preview))
        return {PrintEnd::Cancelled, {}};
    return preview.outcome();
}

} // namespace orvex
