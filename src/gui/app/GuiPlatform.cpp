/*
 * Opens a local file, folder or program, or a web or mail address, the way a desktop shell would.
 * It returns false for empty text, an invalid URL, a missing local path or any other scheme.
 */
#include "gui/app/GuiPlatform.h"

#include "gui/widgets/QtText.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace orvex {

bool GuiPlatform::shellOpen(const std::string& pathOrUrl) {
    QString text = toQString(pathOrUrl).trimmed();
    if (text.isEmpty())
        return false;
    // Relative text resolves against the current folder, so "notes.txt" becomes a file under it.
    // Text without a scheme is taken as a local file.
    QUrl url = QUrl::fromUserInput(text, QDir::currentPath(), QUrl::AssumeLocalFile);
    if (!url.isValid())
        return false;
    if (url.isLocalFile()) {
        QFileInfo info(url.toLocalFile());
        if (!info.exists())
            return false;
        if (info.isFile() && info.isExecutable())
            return QProcess::startDetached(info.absoluteFilePath(), QStringList());
        return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
    }
    const QString scheme = url.scheme().toLower();
    if (scheme != QStringLiteral("http") && scheme != QStringLiteral("https") && scheme != QStringLiteral("ftp") &&
        scheme != QStringLiteral("mailto"))
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace orvex
