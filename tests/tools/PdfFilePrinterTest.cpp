// orvex-cli's PDF page: the lines in order in the file's text, the file replaced only when
// complete, and a failure that names the file.
#include "PdfFilePrinter.h"
#include "TempDir.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace orvex::cli {
namespace {

// The text of a PDF as poppler's pdftotext reads it, with the page's layout kept.
std::string pdfText(const std::filesystem::path& pdf) {
    const std::string out = pdf.string() + ".txt";
    const std::string command = "pdftotext -layout '" + pdf.string() + "' '" + out + "'";
    if (std::system(command.c_str()) != 0)
        return {};
    return test::readAll(out);
}

TEST(PdfFilePrinter, ThePageHoldsTheLinesInOrder) {
    if (std::system("pdftotext -v >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    test::TempDir dir;
    const std::vector<std::string> lines = {"-----------------------------------------", "Type:Signal Converter",
                                            "Unit Version: 1. 0. 3", "Unit Name:ユニット", "COM1 Recv Timeout:61s"};
    PdfFilePrinter printer((dir / "page.pdf").string());
    const PrintOutcome r = printer.printPage(lines);
    ASSERT_EQ(r.end, PrintEnd::Printed) << r.reason;
    const std::string text = pdfText(dir / "page.pdf");
    std::size_t at = 0;
    for (const std::string& line : lines) {
        const std::size_t found = text.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " not after offset " << at << " in:\n" << text;
        at = found + line.size();
    }
    // One file, no temporary left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()),
              2); // page.pdf and the text made from it
}

TEST(PdfFilePrinter, AFileThatCannotBeMadeIsNamed) {
    test::TempDir dir;
    test::writeAll(dir / "old.pdf", "old");
    PdfFilePrinter missing((dir / "no" / "page.pdf").string());
    const PrintOutcome r = missing.printPage({"x"});
    EXPECT_EQ(r.end, PrintEnd::Failed);
    EXPECT_EQ(r.reason.rfind((dir / "no" / "page.pdf").string() + ": ", 0), 0u) << r.reason;
    PdfFilePrinter replaced((dir / "old.pdf").string());
    ASSERT_EQ(replaced.printPage({"new"}).end, PrintEnd::Printed);
    EXPECT_EQ(test::readAll(dir / "old.pdf").rfind("%PDF", 0), 0u);
}

} // namespace
} // namespace orvex::cli
