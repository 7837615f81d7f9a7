// The print job of the main view, offscreen: the page painted into a PDF (its text in order, its
// line pitch the same at any resolution), the preview in both languages with its pictures in the
// build folder's screenshots/, and how the job ends.
#include "gui/app/PrintPreviewDlg.h"
#include "FakeServices.h"
#include "TempDir.h"
#include "TestFiles.h"
#include "core/util/StringTable.h"
#include "gui/app/QtFileChooser.h"
#include "gui/app/QtPrinter.h"

#include <QApplication>
#include <QDir>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace orvex {
namespace {

// Every test here prints these lines. The order test looks for each entry after the one before it.
// The pitch test expects each entry to give exactly one distinct line top, so adding an entry
// changes the counts that are checked below.
const std::vector<std::string> kPage = {
    "-----------------------------------------",
    "Type:QM-Y Ethernet Cassete",
    "Unit Version: 1. 2. 0",
    "-----------------------------------------",
    "MAC:00:c0:8f:12:34:56",
    "Unit Name:ライン3 カセット",
    "IP:192.168.1.5",
    "MASK:255.255.255.0",
    "GW:192.168.1.1",
    "-----------------------------------------",
    "Protocol:TCP",
    "Mode:Computer-Link",
    "Action:Server Mode",
    "COM1 Bordrate:9600bps",
};

// A file that fails to load is reported as a non-fatal failure naming the file. The table is still
// returned, so the loop over both languages keeps going.
StringTable languageModule(const char* fileName) {
    StringTable table;
    EXPECT_TRUE(table.loadFile(std::string(ORVEX_LANG_DIR) + "/" + fileName)) << fileName;
    return table;
}

// mkpath is called on every use and also succeeds when the folder already exists, so any test may
// save a picture first.
QString screenshotPath(const std::string& name) {
    QDir().mkpath(QStringLiteral(ORVEX_SCREENSHOT_DIR));
    return QStringLiteral(ORVEX_SCREENSHOT_DIR) + QLatin1Char('/') + QString::fromStdString(name);
}

// pdftotext counts as present only when `pdftotext -v` exits with status 0; its output is thrown
// away.
bool havePoppler() {
    return std::system("pdftotext -v >/dev/null 2>&1") == 0;
}

// Standard output goes into a file in a temporary folder that lives only for this call, so the
// text is read back before the folder is removed.
std::string run(const std::string& command) {
    test::TempDir dir;
    const std::string out = (dir / "out.txt").string();
    // Any non-zero exit status gives an empty string, so callers see no text and no words rather
    // than a crash.
    if (std::system((command + " > '" + out + "'").c_str()) != 0)
        return {};
    return test::readAll(out);
}

// The page on a PDF printer of the resolution.
std::string printPdf(const test::TempDir& dir, const char* name, int resolution) {
    // HighResolution mode is requested and then setResolution overrides the dots per inch, so that
    // 1200 and 300 can be compared.
    QPrinter printer(QPrinter::HighResolution);
    printer.setResolution(resolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::string path = (dir / name).string();
    printer.setOutputFileName(QString::fromStdString(path));
    const PrintOutcome r = paintPrintPage(printer, kPage, StringTable::builtinJapanese());
    // A page that was not printed is a non-fatal failure that shows its reason; the path is
    // returned anyway.
    EXPECT_EQ(r.end, PrintEnd::Printed) << r.reason;
    return path;
}

// The top (in PDF points) of each line's first word, as pdftotext -bbox reports the words.
std::vector<double> lineTops(const std::string& pdf) {
    const QString html = QString::fromStdString(run("pdftotext -bbox '" + pdf + "' -"));
    std::vector<double> tops;
    // Only yMin (capture 2) is used; xMin is matched just to anchor the pattern on each word
    // element.
    const QRegularExpression word(QStringLiteral(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)")re"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const double y = it.next().captured(2).toDouble();
        if (tops.empty() || y > tops.back() + 1.0)
            tops.push_back(y);
    }
    return tops;
}

TEST(PrintPage, PdfHoldsTheLinesInOrderOneQuarterInchApartAtAnyResolution) {
    if (!havePoppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    test::TempDir dir;
    const std::string pdf = printPdf(dir, "page.pdf", 1200);
    const std::string text = run("pdftotext -layout '" + pdf + "' -");
    std::size_t at = 0;
    for (const std::string& line : kPage) {
        const std::size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " not after offset " << at << " in:\n" << text;
        // Searching from just past the previous match makes the test fail if two lines come out
        // swapped.
        at = found + line.size();
    }
    // The first page as a picture, for a person to look at.
    const std::string png = screenshotPath("settings-page").toStdString();
    // pdftoppm treats the target as a file root and adds .png itself. Its exit status is not
    // checked, so a missing picture never fails the test.
    std::system(("pdftoppm -png -r 72 -singlefile '" + pdf + "' '" + png + "'").c_str());

    const std::vector<double> fine = lineTops(pdf);
    const std::vector<double> coarse = lineTops(printPdf(dir, "coarse.pdf", 300));
    // One top per page line; a wrapped line or a word split off onto its own top would change this
    // count.
    ASSERT_EQ(fine.size(), kPage.size());
    ASSERT_EQ(coarse.size(), kPage.size());
    for (std::size_t i = 1; i < fine.size(); ++i) {
        EXPECT_NEAR(fine[i] - fine[i - 1], 18.0, 0.6) << i; // 75 of 300 dots per inch: 18 points
        // The same line sits at the same point position at 300 and 1200 dpi, within 0.6 points.
        EXPECT_NEAR(coarse[i], fine[i], 0.6) << i;
    }
}

TEST(PrintPage, APrinterThatCannotStartIsNamed) {
    test::TempDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder "no" is never created, so the printer cannot open its file, and the reason has to
    // name that path.
    const std::string path = (dir / "no" / "page.pdf").string();
    printer.setOutputFileName(QString::fromStdString(path));
    const PrintOutcome r = paintPrintPage(printer, kPage, StringTable::builtinJapanese());
    EXPECT_EQ(r.end, PrintEnd::Failed);
    EXPECT_NE(r.reason.find(path), std::string::npos) << r.reason;
}

TEST(PrintPreview, BothLanguagesPrintThroughThePrintDialog) {
    for (const auto& [language, module] : {std::pair{"ja", "orvexlangjp.lng"}, std::pair{"en", "orvexlangen.lng"}}) {
        SCOPED_TRACE(language);
        const StringTable texts = languageModule(module);
        test::TempDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString((dir / "page.pdf").string()));
        PrintPreviewDlg preview(printer, kPage, texts, nullptr);
        int dialogs = 0;
        // This stands in for the modal print dialog. The first click gives dialogs = 1 and returns
        // false (cancelled); the second gives 2 and returns true (OK).
        preview.setPrintDialogRunner([&](QPrintDialog&) { return ++dialogs > 1; }); // first cancelled, then OK
        preview.show();
        QApplication::processEvents();
        EXPECT_EQ(preview.windowTitle().toStdString(), texts.text("PRINT.caption"));
        EXPECT_EQ(preview.preview()->pageCount(), 1);
        auto* print = preview.findChild<QPushButton*>(QStringLiteral("print"));
        auto* close = preview.findChild<QPushButton*>(QStringLiteral("close"));
        ASSERT_TRUE(print && close);
        EXPECT_EQ(print->text().toStdString(), texts.text("PRINT.print"));
        EXPECT_EQ(close->text().toStdString(), texts.text("PRINT.close"));
        EXPECT_TRUE(print->isDefault());
        EXPECT_TRUE(preview.grab().save(screenshotPath(std::string("print-preview-") + language + ".png")));

        print->click(); // the print dialog cancelled: back in the preview, nothing printed
        EXPECT_TRUE(preview.isVisible());
        EXPECT_EQ(preview.outcome().end, PrintEnd::Cancelled);
        EXPECT_FALSE(std::filesystem::exists(dir / "page.pdf"));
        print->click();
        EXPECT_EQ(preview.result(), QDialog::Accepted);
        EXPECT_EQ(preview.outcome().end, PrintEnd::Printed);
        // rfind with position 0 returns 0 only if the file begins with the PDF signature.
        EXPECT_EQ(test::readAll(dir / "page.pdf").rfind("%PDF", 0), 0u);
    }
}

TEST(QtPrinter, TheJobEndsAsThePreviewEnds) {
    const StringTable& texts = StringTable::builtinJapanese();
    QtPrinter printer(texts);
    // Pressing close leaves the preview not accepted, and the job then ends as Cancelled.
    printer.setPreviewRunner([](PrintPreviewDlg& preview) {
        preview.findChild<QPushButton*>(QStringLiteral("close"))->click();
        return preview.result() == QDialog::Accepted;
    });
    EXPECT_EQ(printer.printPage(kPage).end, PrintEnd::Cancelled);

    test::TempDir dir;
    const std::string path = (dir / "job.pdf").string();
    printer.setPreviewRunner([&](PrintPreviewDlg& preview) {
        // The preview's own printer is switched to PDF before print is pressed, so the job's
        // output lands in the temporary folder.
        preview.printer().setOutputFormat(QPrinter::PdfFormat);
        preview.printer().setOutputFileName(QString::fromStdString(path));
        preview.setPrintDialogRunner([](QPrintDialog&) { return true; });
        preview.findChild<QPushButton*>(QStringLiteral("print"))->click();
        return preview.result() == QDialog::Accepted;
    });
    EXPECT_EQ(printer.printPage(kPage).end, PrintEnd::Printed);
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(QtFileChooser, TheSaveChoosersExtensionComesFromTheFirstFileType) {
    const std::pair<std::vector<FileTypeFilter>, const char*> cases[] = {
        {{{"通信設定ファイル (*.cfg)", "*.cfg"}}, "cfg"},
        {{{"All(*.*)", "*.*"}}, ""},
        {{{"Text", "*.txt;*.ini"}}, ""},
        {{}, ""},
    };
    // In these cases only a single plain "*.ext" pattern yields a suffix; "*.*", two patterns or
    // no filter at all give an empty one.
    for (const auto& [filters, suffix] : cases)
        EXPECT_EQ(QtFileChooser::defaultSuffix(filters).toStdString(), suffix);
}

} // namespace
} // namespace orvex
