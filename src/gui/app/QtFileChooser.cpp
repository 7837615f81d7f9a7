#include "gui/app/QtFileChooser.h"

#include "gui/widgets/QtText.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

namespace orvex {

namespace {
std::optional<std::string> chosen(const QString& path) {
    if (path.isEmpty())
        return std::nullopt;
    return path.toStdString();
}
} // namespace

QString QtFileChooser::filterText(const std::vector<FileTypeFilter>& filters) {
    QStringList parts;
    for (const FileTypeFilter& f : filters) {
        const QString description = toQString(f.description);
        const QString pattern = toQString(f.pattern);
        // The descriptions already end in their pattern, which is where Qt reads it from.
        const QString tail = QLatin1Char('(') + pattern + QLatin1Char(')');
        parts << (description.endsWith(tail) ? description : description + QLatin1Char(' ') + tail);
    }
    return parts.join(QStringLiteral(";;"));
}

QWidget* QtFileChooser::owner() const {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return m_parent;
}

std::optional<std::string> QtFileChooser::openFile(const FileChoice& choice) {
    // The chooser has no read-only check box to hide: Qt's open chooser never shows one.
    return chosen(
        QFileDialog::getOpenFileName(owner(), QString(), toQString(choice.folder), filterText(choice.filters)));
}

std::optional<std::string> QtFileChooser::saveFile(const FileChoice& choice) {
    QString start = toQString(choice.folder);
    if (!choice.fileName.empty())
        start = start.isEmpty() ? toQString(choice.fileName) : start + QLatin1Char('/') + toQString(choice.fileName);
    return chosen(QFileDialog::getSaveFileName(owner(), QString(), start, filterText(choice.filters)));
}

} // namespace orvex
