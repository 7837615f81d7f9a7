#pragma once
#include "core/util/Printer.h"
#include "core/util/StringTable.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QPrinter;

namespace orvex {

class PrintPreviewDlg;

// The main view's print job: the page in a preview (PrintPreviewDlg) whose "Print..." opens the
// system's print dialog (a printer, or a PDF file) and prints the page there. Cancelled when the
// preview is closed without printing. The printer chosen is kept for the next job.
class QtPrinter : public Printer {
public:
    // Runs the preview to its end; true when it ended accepted. Tests put in one without a modal loop.
    using PreviewRunner = std::function<bool(PrintPreviewDlg& preview)>;

    explicit QtPrinter(const StringTable& texts);
    ~QtPrinter() override;

    void setParent(QWidget* parent) { m_parent = parent; }
    void setPreviewRunner(PreviewRunner runner) { m_runPreview = std::move(runner); }
    PrintOutcome printPage(const std::vector<std::string>& lines) override;

private:
    const StringTable& m_texts;
    QPointer<QWidget> m_parent;
    std::unique_ptr<QPrinter> m_printer;
    PreviewRunner m_runPreview;
};

} // namespace orvex
