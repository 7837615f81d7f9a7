/*
 * Picks the interface language at start-up and maps a language index to the file name of its
 * language module. chooseLanguage falls back to the system language name only while the store's
 * done marker is not yet set. It writes that marker on every call, so the system check runs once
 * per store. storedLanguage only reads.
 */
#include "core/settings/Language.h"

#include "core/settings/SettingsKeys.h"
#include "core/util/Codec.h"

namespace orvex {

namespace {
// "日本語" in CP932.
constexpr unsigned char kJapaneseName[6] = {0x93, 0xFA, 0x96, 0x7B, 0x8C, 0xEA};

bool isJapaneseName(const std::string& utf8Name) {
    std::string bytes = utf8ToCp932(utf8Name);
    // A converted name shorter than the constant cannot match; only its leading bytes are
    // compared, so any text after them is ignored.
    if (bytes.size() < sizeof kJapaneseName)
        return false;
    for (std::size_t i = 0; i < sizeof kJapaneseName; ++i)
        if (static_cast<unsigned char>(bytes[i]) != kJapaneseName[i])
            return false;
    return true;
}
} // namespace

int chooseLanguage(SettingsStore& store, const std::string& systemLanguageName) {
    int index = kLanguageJapanese;
    // Once the marker is set, the stored choice wins whatever the system language is now.
    if (keys::LangVersion.read(store) == keys::kLangVersionDone) {
        index = storedLanguage(store);
    } else {
        index = isJapaneseName(systemLanguageName) ? kLanguageJapanese : kLanguageEnglish;
        keys::LangCheck.write(store, index);
        keys::Language.write(store, index);
    }
    keys::LangVersion.write(store, keys::kLangVersionDone);
    return index;
}

int storedLanguage(const SettingsStore& store) {
    const int index = keys::Language.read(store);
    // Every index other than the English one, such as 7 or -1, collapses to Japanese.
    return index == kLanguageEnglish ? kLanguageEnglish : kLanguageJapanese;
}

std::string languageModuleName(int languageIndex) {
    return languageIndex == kLanguageEnglish ? "orvexlangen.lng" : "orvexlangjp.lng";
}

} // namespace orvex
