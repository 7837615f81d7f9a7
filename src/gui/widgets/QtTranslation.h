#pragma once

class QTranslator;

namespace orvex {

// Qt's own texts (the labels and buttons of Qt's file dialog, the edit fields' context menus) in
// the language of the run: Qt's Japanese translation for Japanese, Qt's built-in English
// otherwise. Loads `translator` and installs it in the application; false when nothing was
// installed (English, or Qt's translation is missing, which leaves those texts in English).
bool installQtTranslation(QTranslator& translator, int languageIndex);

} // namespace orvex
