/*
 * Backs the settings store with QSettings, chosen at construction from ORVEX_SETTINGS, the
 * registry on Windows or the user's INI file elsewhere. Before an INI file is opened, refuse
 * checks it. A path that exists but is no regular file switches the store to a
 * MemorySettingsStore, and every read and write then goes there instead of to QSettings. Reads
 * turn the stored value into text and fall back to the default when it is missing or cannot be
 * parsed. Each write is synced at once.
 */
#include "services/QtSettingsStore.h"

#include "core/util/FileChangeLog.h"

#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

namespace orvex {

namespace {
// Converts by explicit length, so a string_view that is not NUL-terminated is still taken whole.
QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
QString keyOf(std::string_view section, std::string_view name) {
    // QSettings reads "section/name" as a group and a key: section "Net" with name "Port" gives
    // "Net/Port".
    return qs(section) + u'/' + qs(name);
}

// The INI file named by ORVEX_SETTINGS.
std::optional<QString> namedIniFile() {
    // An unset or empty variable names no file.
    if (const char* file = std::getenv("ORVEX_SETTINGS"); file && *file)
        return QString::fromLocal8Bit(file);
    return std::nullopt;
}

// True when `file` exists and is no regular file (a FIFO, a device, a folder, a socket, also
// behind a symbolic link): QSettings would read it at once, and opening a FIFO blocks until some
// writer appears, perhaps never.
bool existsButIsNoFile(const QString& file) {
    std::error_code ec;
    // status follows symbolic links, so a link to a FIFO is refused too. A missing path or an
    // error makes the answer false.
    const std::filesystem::file_status st = std::filesystem::status(file.toStdString(), ec);
    return !ec && std::filesystem::exists(st) && !std::filesystem::is_regular_file(st);
}

// A stored value as text; QSettings may hand back a list for text it read with commas in it.
std::optional<QString> storedText(const QSettings& s, const QString& key) {
    QVariant v = s.value(key);
    if (!v.isValid())
        return std::nullopt;
    // A list read as "a" and "b" comes back as "a, b".
    if (v.userType() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    if (!v.canConvert<QString>())
        return std::nullopt;
    return v.toString();
}
} // namespace

QtSettingsStore::QtSettingsStore() {
    if (std::optional<QString> file = namedIniFile()) {
        openIni(*file);
        return;
    }
#ifdef _WIN32
    m_settings = std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\Veltrix\\Quillan\\OX"),
                                             QSettings::NativeFormat);
#else
    // Only the user's INI file off Windows is checked; the registry path above needs no check.
    if (refuse(userIniFile()))
        return;
    m_settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Veltrix"),
                                             QStringLiteral("Orvex"));
#endif
}

std::string QtSettingsStore::userIniFile() {
    return (QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
            QStringLiteral("/Veltrix/Orvex.ini"))
        .toStdString();
}

bool QtSettingsStore::refuse(const std::string& file) {
    if (!existsButIsNoFile(QString::fromStdString(file)))
        return false;
    m_refusedFile = file;
    m_memory = std::make_unique<MemorySettingsStore>();
    return true;
}

std::string QtSettingsStore::changeLogFile() const {
    std::filesystem::path folder;
    // The refused path comes first because m_settings is null in that case.
    if (!m_refusedFile.empty())
        folder = std::filesystem::path(m_refusedFile).parent_path();
    else if (m_settings && m_settings->format() == QSettings::IniFormat)
        folder = std::filesystem::path(m_settings->fileName().toStdString()).parent_path();
    else
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
    // With the registry as the store the format is native, so the log goes into the folder of
    // AppDataLocation.
    return (folder / FileChangeLog::kFileName).string();
}

QtSettingsStore::QtSettingsStore(const std::string& iniFile) {
    openIni(QString::fromStdString(iniFile));
}

void QtSettingsStore::openIni(const QString& file) {
    // Without a refusal m_settings is set. After a refusal it stays null and m_memory takes over,
    // which is why every accessor checks m_memory first.
    if (!refuse(file.toStdString()))
        m_settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
}

QtSettingsStore::~QtSettingsStore() = default;

int QtSettingsStore::getInt(std::string_view section, std::string_view name, int defaultValue) const {
    if (m_memory)
        return m_memory->getInt(section, name, defaultValue);
    std::optional<QString> text = storedText(*m_settings, keyOf(section, name));
    int value = 0;
    // A missing key, and text that parseStoredInt rejects, both give the default.
    if (!text || !parseStoredInt(text->toStdString(), value))
        return defaultValue;
    return value;
}

std::string QtSettingsStore::getString(std::string_view section, std::string_view name,
                                       std::string_view defaultValue) const {
    if (m_memory)
        return m_memory->getString(section, name, defaultValue);
    std::optional<QString> text = storedText(*m_settings, keyOf(section, name));
    return text ? text->toStdString() : std::string(defaultValue);
}

void QtSettingsStore::writeInt(std::string_view section, std::string_view name, int value) {
    if (m_memory)
        return m_memory->writeInt(section, name, value);
    m_settings->setValue(keyOf(section, name), value);
    // sync writes each change through to storage at once rather than when the object is destroyed.
    m_settings->sync();
}

void QtSettingsStore::writeString(std::string_view section, std::string_view name, std::string_view value) {
    if (m_memory)
        return m_memory->writeString(section, name, value);
    m_settings->setValue(keyOf(section, name), qs(value));
    m_settings->sync();
}

} // namespace orvex
