/*
 * Paints a list of text lines onto one page and offers that page in a preview dialog. The dialog's
 * Print button opens the print dialog. paintPrintPage serves both the preview's paintRequested
 * signal and the real print, so the preview matches the paper. print() stores the real print's
 * result in m_outcome before accepting. m_runDialog shows the print dialog and by default runs it
 * modally.
 */
#include "gui/app/PrintPreviewDlg.h"

#include "gui/widgets/ButtonSizes.h"
#include "gui/widgets/QtText.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvex {

// On success it returns a default PrintOutcome. If painting cannot begin, it returns Failed with a
// message that names the output file when one is set, and the printer otherwise.
PrintOutcome paintPrintPage(QPrinter& printer, const std::vector<std::string>& lines, const StringTable& texts) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        const QString device = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        return {PrintEnd::Failed, formatText(texts.text("PRINT.notStarted"), {device.toStdString()})};
    }
    // Margins and line pitch are in device units, derived from the printer's resolution.
    const PageLineLayout layout = pageLineLayout(printer.resolution());
    // The layout gives the top of each line; Qt draws text from its baseline.
    const int ascent = painter.fontMetrics().ascent();
    int y = layout.top;
    for (const std::string& line : lines) {
        // Each line is drawn from its baseline. With a top of 100, an ascent of 30 and a pitch of
        // 50, the baselines fall at 130, 180, 230 and so on.
        painter.drawText(layout.left, y + ascent, toQString(line));
        y += layout.pitch;
    }
    // A failure to finish the page is reported with the same message, naming the printer.
    if (!painter.end())
        return {PrintEnd::Failed, formatText(texts.text("PRINT.notStarted"), {printer.printerName().toStdString()})};
    return {};
}

PrintPreviewDlg::PrintPreviewDlg(QPrinter& printer, std::vector<std::string> lines, const StringTable& texts,
                                 QWidget* parent)
    : QDialog(parent), m_printer(printer), m_lines(std::move(lines)), m_texts(texts),
      m_runDialog([](QPrintDialog& dialog) { return dialog.exec() == QDialog::Accepted; }) {
    setObjectName(QStringLiteral("PrintPreviewDlg"));
    setWindowTitle(uiText(texts, "PRINT.caption"));

    m_preview = new QPrintPreviewWidget(&m_printer, this);
    m_preview->setObjectName(QStringLiteral("preview"));
    // Scales the page to fit the preview area.
    m_preview->fitInView();
    // The preview paints the page exactly as the printer will.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* target) { paintPrintPage(*target, m_lines, m_texts); });

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* printButton = buttons->addButton(uiText(texts, "PRINT.print"), QDialogButtonBox::AcceptRole);
    printButton->setObjectName(QStringLiteral("print"));
    printButton->setDefault(true);
    printButton->setAutoDefault(true);
    QPushButton* close = buttons->addButton(uiText(texts, "PRINT.close"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("close"));
    matchButtonSizes({printButton, close});
    // The Print button calls print() directly instead of the button box's accepted signal, so the
    // dialog closes only after a print actually runs.
    connect(printButton, &QPushButton::clicked, this, &PrintPreviewDlg::print);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_preview, 1);
    layout->addWidget(buttons);
    resize(560, 720);
    printButton->setFocus();
}

void PrintPreviewDlg::print() {
    // The print dialog edits m_printer itself, so the chosen printer or file is what
    // paintPrintPage draws on.
    QPrintDialog dialog(&m_printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    // Limits the page range to the single page.
    dialog.setMinMax(1, 1); // one page
    if (!m_runDialog(dialog))
        return; // back to the preview: nothing printed
    // The result is kept for the caller, and the dialog closes as accepted even when painting
    // failed.
    m_outcome = paintPrintPage(m_printer, m_lines, m_texts);
    accept();
}

} // namespace orvex
