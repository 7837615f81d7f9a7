#pragma once
#include "core/settings/SettingsStore.h"

#include <string>

namespace orvex {

inline constexpr int kLanguageJapanese = 0;
inline constexpr int kLanguageEnglish = 1;

// Chooses the user-interface language at start-up and returns its index (0 Japanese, 1 English).
// On the first run ("Lang"/"Version" not yet 320, the version that chose it) the system's language decides: Japanese
// when the first six CP932 bytes of its localized name spell "日本語", English otherwise; the choice is written to
// "Enviroment"/"LangCheck" and "Enviroment"/"Language". Later runs take "Enviroment"/"Language" alone. A stored
// language other than 0 or 1 selects Japanese, the language whose texts are built in. "Lang"/"Version" is 320
// afterwards.
int chooseLanguage(SettingsStore& store, const std::string& systemLanguageName);

// The language index stored in "Enviroment"/"Language", without changing the store; a value other
// than 0 or 1 reads as Japanese. orvex-cli runs in this language.
int storedLanguage(const SettingsStore& store);

// File name of the language module of an index: "orvexlangjp.lng" or "orvexlangen.lng".
std::string languageModuleName(int languageIndex);

} // namespace orvex
