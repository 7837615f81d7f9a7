/*
 * Extends Qt's own open-file dialog with an access panel: a user name and password for panel 136,
 * the password alone otherwise, both preset from the chooser. Filters and the start folder also
 * come from the chooser. The panel is added to the dialog's grid layout, which exists only because
 * the native dialog is switched off. After the dialog closes, input() gathers the chosen file's
 * native path and the typed values.
 */
#include "gui/firmware/FirmwareChooserDialog.h"

#include "core/firmware/FirmwareCommand.h"
#include "core/util/StringTable.h"
#include "gui/widgets/Cp932LimitValidator.h"
#include "gui/widgets/QtText.h"

#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

namespace orvex {

namespace {
constexpr int kTitleText = 10020;
constexpr int kUserId = 1010;
constexpr int kPasswordId = 1011;

// Example: "Firmware (*.bin)" with pattern "*.bin" stays as it is, while "Firmware" becomes
// "Firmware (*.bin)"; ";;" separates Qt's filters.
QString nameFilter(const std::vector<FileTypeFilter>& filters) {
    QStringList parts;
    for (const FileTypeFilter& f : filters) {
        const QString description = toQString(f.description);
        const QString tail = QLatin1Char('(') + toQString(f.pattern) + QLatin1Char(')');
        parts << (description.endsWith(tail) ? description : description + QLatin1Char(' ') + tail);
    }
    return parts.join(QStringLiteral(";;"));
}

QLineEdit* accessField(const QString& text, int id, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("c%1").arg(id));
    // The validator enforces kAccessFieldLimit and, parented to the edit, is deleted with it.
    edit->setValidator(new Cp932LimitValidator(kAccessFieldLimit, edit));
    edit->setText(text);
    return edit;
}
} // namespace

FirmwareChooserDialog::FirmwareChooserDialog(const StringTable& texts, const FirmwareChooser& chooser, int panelId,
                                             QWidget* parent)
    : QFileDialog(parent) {
    setObjectName(QStringLiteral("D%1").arg(panelId));
    // This comes before the layout is touched below: a native dialog has no Qt grid to add the
    // panel to.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    setWindowTitle(uiText(texts, kTitleText));
    setNameFilter(nameFilter(chooser.file.filters));
    // An empty folder leaves Qt's default directory.
    if (!chooser.file.folder.empty())
        setDirectory(toQString(chooser.file.folder));

    const QString prefix = QStringLiteral("D%1.").arg(panelId);
    auto text = [&](const char* tag) { return uiText(texts, (prefix + QLatin1String(tag)).toStdString()); };
    auto* panel = new QGroupBox(text("group_access"), this);
    panel->setObjectName(QStringLiteral("group_access"));
    auto* form = new QFormLayout(panel);
    // Other panels create no user field; input() reads the user only when m_user is set.
    if (panelId == 136) {
        m_user = accessField(toQString(chooser.user), kUserId, panel);
        form->addRow(new QLabel(text("label_user"), panel), m_user);
    }
    m_password = accessField(toQString(chooser.password), kPasswordId, panel);
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow(new QLabel(text("label_password"), panel), m_password);

    // Qt's own dialog lays its controls out in a grid; the panel spans a row of its own below them.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(panel, grid->rowCount(), 0, 1, grid->columnCount());
}

FirmwareAccessInput FirmwareChooserDialog::input() const {
    FirmwareAccessInput in;
    const QStringList files = selectedFiles();
    // With no selection the path keeps FirmwareAccessInput's default; otherwise the first file is
    // used, which in ExistingFile mode is the only one.
    if (!files.isEmpty())
        in.path = QDir::toNativeSeparators(files.first()).toStdString();
    if (m_user)
        in.user = m_user->text().toStdString();
    in.password = m_password->text().toStdString();
    return in;
}

} // namespace orvex
