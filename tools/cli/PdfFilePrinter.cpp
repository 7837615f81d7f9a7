#include "PdfFilePrinter.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QString>

#include <memory>

namespace orvex::cli {

namespace {
// QPainter needs the application's fonts; the command line has no window system to show.
std::unique_ptr<QGuiApplication> guiApplication() {
    if (QGuiApplication::instance())
        return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "orvex-cli";
    static char* argv[] = {name, nullptr};
    // Qt's start-up remarks about the desktop session (no runtime folder, no display) are no
    // concern of the page and would only clutter the command's standard error.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    qInstallMessageHandler(previous);
    return app;
}

QString failure(const QString& path, const QString& reason) {
    return path + QStringLiteral(": ") + reason;
}
} // namespace

PrintOutcome PdfFilePrinter::printPage(const std::vector<std::string>& lines) {
    const std::unique_ptr<QGuiApplication> app = guiApplication();
    const QString path = QString::fromStdString(m_path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {PrintEnd::Failed, failure(path, file.errorString()).toStdString()};
    {
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("orvex-cli"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            return {PrintEnd::Failed, failure(path, QStringLiteral("the PDF page could not be started")).toStdString()};
        }
        const PageLineLayout layout = pageLineLayout(writer.resolution());
        // The layout gives the top of each line; Qt draws text from its baseline.
        const int ascent = painter.fontMetrics().ascent();
        int y = layout.top;
        for (const std::string& line : lines) {
            painter.drawText(layout.left, y + ascent, QString::fromStdString(line));
            y += layout.pitch;
        }
        painter.end();
    }
    if (!file.commit())
        return {PrintEnd::Failed, failure(path, file.errorString()).toStdString()};
    return {};
}

} // namespace orvex::cli
