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
    // Qt's English translation is empty (its texts are English already): it loads but the
    // application does not take an empty translator.
    QCoreApplication::installTranslator(&translator);
    return true;
}

} // namespace orvex
