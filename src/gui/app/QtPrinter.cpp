#include "gui/app/QtPrinter.h"

#include "gui/widgets/QtText.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace orvex {

namespace {
constexpr int kLeft = 10, kTop = 10, kLineStep = 75;
}

QtPrinter::QtPrinter() = default;
QtPrinter::~QtPrinter() = default;

bool QtPrinter::choosePrinter() {
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>();
    QPrintDialog dialog(m_printer.get(), m_parent);
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrinter::printPage(const std::vector<std::string>& lines) {
    if (!m_printer)
        return false;
    QPainter painter;
    if (!painter.begin(m_printer.get()))
        return false;
    // The positions are those of the top of each line; Qt draws text from its baseline.
    const int ascent = painter.fontMetrics().ascent();
    int y = kTop;
    for (const std::string& line : lines) {
        painter.drawText(kLeft, y + ascent, toQString(line));
        y += kLineStep;
    }
    return painter.end();
}

} // namespace orvex
