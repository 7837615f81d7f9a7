#include "gui/widgets/QtTranslation.h"

#include "core/settings/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace orvex {

bool installQtTranslation(QTranslator& translator, int languageIndex) {
    // The standard dialogs Qt draws itself (the file chooser, the print dialog, their buttons)
    // speak the window's language: Qt's own translations, as the system installs them.
    const bool english = languageIndex == kLanguageEnglish;
    const QLocale locale(english ? QLocale::English : QLocale::Japanese,
                         english ? QLocale::UnitedStates : QLocale::Japan);
    QLocale::setDefault(locale);
    if (!translator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

} // namespace orvex
