#include "gui/widgets/QtTranslation.h"

#include "core/settings/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace orvex {

bool installQtTranslation(QTranslator& translator, int languageIndex) {
    if (languageIndex != kLanguageJapanese)
        return false;
    if (!translator.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

} // namespace orvex
