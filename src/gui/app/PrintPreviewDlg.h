#pragma once
#include "core/util/Printer.h"
#include "core/util/StringTable.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QPrintDialog;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;

namespace orvex {

// Puts one page of lines on a printer (or its preview): each line inside the printable area at the
// page's left margin, one pitch apart, margin and pitch in proportion to the printer's resolution
// (pageLineLayout), in the printer's default font. Failed, naming the printer or the file, when the
// printer cannot start the page.
PrintOutcome paintPrintPage(QPrinter& printer, const std::vector<std::string>& lines, const StringTable& texts);

// The print job of the settings page: the page as it will come out of the printer, with "Print..."
// (the default button: the system's print dialog, whose printers include printing to a PDF file,
// then the page) and "Close". Ends accepted once the page went to the printer; outcome() tells how.
class PrintPreviewDlg : public QDialog {
    Q_OBJECT
public:
    // Runs the system's print dialog; true when the operator confirmed it. Tests put in their own.
    using PrintDialogRunner = std::function<bool(QPrintDialog& dialog)>;

    PrintPreviewDlg(QPrinter& printer, std::vector<std::string> lines, const StringTable& texts, QWidget* parent);

    void setPrintDialogRunner(PrintDialogRunner runner) { m_runDialog = std::move(runner); }
    const PrintOutcome& outcome() const { return m_outcome; }
    QPrinter& printer() const { return m_printer; }
    QPrintPreviewWidget* preview() const { return m_preview; }

private:
    void print();

    QPrinter& m_printer;
    std::vector<std::string> m_lines;
    const StringTable& m_texts;
    QPrintPreviewWidget* m_preview = nullptr;
    PrintDialogRunner m_runDialog;
    PrintOutcome m_outcome{PrintEnd::Cancelled, {}};
};

} // namespace orvex
