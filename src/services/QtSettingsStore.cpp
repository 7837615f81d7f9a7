#include "services/QtSettingsStore.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdlib>
#include <optional>

namespace orvex {

namespace {
QString qs(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
QString keyOf(std::string_view section, std::string_view name) {
    return qs(section) + u'/' + qs(name);
}

std::unique_ptr<QSettings> openDefault() {
    if (const char* file = std::getenv("ORVEX_SETTINGS"); file && *file)
        return std::make_unique<QSettings>(QString::fromLocal8Bit(file), QSettings::IniFormat);
#ifdef _WIN32
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software\\Veltrix\\Quillan\\OX"),
                                       QSettings::NativeFormat);
#else
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Veltrix"),
                                       QStringLiteral("Orvex"));
#endif
}

// A stored value as text; QSettings may hand back a list for text it read with commas in it.
std::optional<QString> storedText(const QSettings& s, const QString& key) {
    QVariant v = s.value(key);
    if (!v.isValid())
        return std::nullopt;
    if (v.userType() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    if (!v.canConvert<QString>())
        return std::nullopt;
    return v.toString();
}
} // namespace

QtSettingsStore::QtSettingsStore() : m_settings(openDefault()) {}

QtSettingsStore::QtSettingsStore(const std::string& iniFile)
    : m_settings(std::make_unique<QSettings>(QString::fromStdString(iniFile), QSettings::IniFormat)) {}

QtSettingsStore::~QtSettingsStore() = default;

int QtSettingsStore::getInt(std::string_view section, std::string_view name, int defaultValue) const {
    std::optional<QString> text = storedText(*m_settings, keyOf(section, name));
    int value = 0;
    if (!text || !parseStoredInt(text->toStdString(), value))
        return defaultValue;
    return value;
}

std::string QtSettingsStore::getString(std::string_view section, std::string_view name,
                                       std::string_view defaultValue) const {
    std::optional<QString> text = storedText(*m_settings, keyOf(section, name));
    return text ? text->toStdString() : std::string(defaultValue);
}

void QtSettingsStore::writeInt(std::string_view section, std::string_view name, int value) {
    m_settings->setValue(keyOf(section, name), value);
    m_settings->sync();
}

void QtSettingsStore::writeString(std::string_view section, std::string_view name, std::string_view value) {
    m_settings->setValue(keyOf(section, name), qs(value));
    m_settings->sync();
}

} // namespace orvex
