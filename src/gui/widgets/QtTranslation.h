#pragma once

class QTranslator;

namespace orvex {

// Qt's own texts (the labels and buttons of Qt's file dialog, the edit fields' context menus) in
// the language of the run, which also becomes the default locale. Loads Qt's translation for that
// language into `translator` and installs it in the application; false when Qt's translation for
// the language is missing, which leaves those texts in Qt's built-in English.
bool installQtTranslation(QTranslator& translator, int languageIndex);

} // namespace orvex
