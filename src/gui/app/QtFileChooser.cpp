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
    QFileDialog dialog(owner(), QString(), start, filterText(choice.filters));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets the first file type's ("*.cfg": "cfg"); an existing
    // file is replaced only after the chooser's question.
    dialog.setDefaultSuffix(defaultSuffix(choice.filters));
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return chosen(dialog.selectedFiles().constFirst());
}

QString QtFileChooser::defaultSuffix(const std::vector<FileTypeFilter>& filters) {
    if (filters.empty())
        return {};
    const QString pattern = toQString(filters.front().pattern);
    // One plain "*.ext" pattern gives its extension; "*.*" and lists give none.
    const QString suffix = pattern.mid(2);
    if (!pattern.startsWith(QStringLiteral("*.")) || suffix.isEmpty() || suffix.contains(QLatin1Char('*')) ||
        suffix.contains(QLatin1Char(';')) || suffix.contains(QLatin1Char(' ')))
        return {};
    return suffix;
}

} // namespace orvex
