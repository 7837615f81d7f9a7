#include "gui/app/GuiPlatform.h"

#include "core/util/ShellTarget.h"
#include "gui/widgets/QtText.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace orvex {

bool GuiPlatform::shellOpen(const std::string& pathOrUrl) {
    const std::optional<ShellTarget> target =
        shellTarget(pathOrUrl, [](const std::string& path) { return QFileInfo::exists(toQString(path)); });
    if (!target)
        return false;
    if (target->kind == ShellTarget::Url) {
        const QUrl url(toQString(target->text), QUrl::StrictMode);
        return url.isValid() && QDesktopServices::openUrl(url);
    }
    const QFileInfo info(toQString(target->text));
    if (info.isFile() && info.isExecutable())
        return QProcess::startDetached(info.absoluteFilePath(), QStringList());
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

} // namespace orvex
