// The language chosen at start-up.
#include "core/settings/Language.h"
#include "core/settings/MemorySettingsStore.h"
#include "core/settings/SettingsKeys.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

// Each case starts from an empty store, so chooseLanguage takes the first-run path. It picks the
// language from the system language, writes the choice to both LangCheck and Language, and marks
// the store with version 320. The -9 default makes a missing write show up as a mismatch instead
// of matching a real language value.
TEST(ChooseLanguage, FirstRunFollowsTheSystemLanguage) {
    struct Case {
        const char* systemLanguage;
        int expected;
    };
    const Case cases[] = {
        {"日本語", kLanguageJapanese}, {"日本語 (日本)", kLanguageJapanese}, // only the first six CP932 bytes count
        {"English", kLanguageEnglish}, {"Deutsch", kLanguageEnglish},
        {"日本", kLanguageEnglish}, // four bytes only
        {"", kLanguageEnglish},        {"中文", kLanguageEnglish},
    };
    for (const Case& c : cases) {
        MemorySettingsStore store;
        EXPECT_EQ(chooseLanguage(store, c.systemLanguage), c.expected) << c.systemLanguage;
        EXPECT_EQ(store.getInt("Enviroment", "LangCheck", -9), c.expected) << c.systemLanguage;
        EXPECT_EQ(store.getInt("Enviroment", "Language", -9), c.expected) << c.systemLanguage;
        EXPECT_EQ(store.getInt("Lang", "Version", 0), 320) << c.systemLanguage;
        // The module name is chosen by comparing with 0, so this holds only while
        // kLanguageJapanese is 0; every other expected value maps to the English module.
        EXPECT_EQ(languageModuleName(c.expected), c.expected == 0 ? "orvexlangjp.lng" : "orvexlangen.lng");
    }
}

TEST(ChooseLanguage, LaterRunsTakeTheStoredLanguageAlone) {
    struct Case {
        int stored;
        const char* systemLanguage;
        int expected;
    };
    const Case cases[] = {
        {1, "日本語", kLanguageEnglish},
        {0, "English", kLanguageJapanese},
        {7, "English", kLanguageJapanese}, // only 0 and 1 are ever written: anything else is Japanese
        {-1, "English", kLanguageJapanese},
    };
    for (const Case& c : cases) {
        MemorySettingsStore store;
        // The version mark 320 and a stored Language make the store count as already set up, so
        // the system language must be ignored.
        store.writeInt("Lang", "Version", 320);
        store.writeInt("Enviroment", "Language", c.stored);
        store.writeInt("Enviroment", "LangCheck", 2);
        EXPECT_EQ(chooseLanguage(store, c.systemLanguage), c.expected) << c.stored;
        EXPECT_EQ(store.getInt("Enviroment", "LangCheck", -9), 2) << "LangCheck is left alone";
        EXPECT_EQ(store.getInt("Enviroment", "Language", -9), c.stored) << "Language is left alone";
        // A write count of 1 is the setup write alone, so chooseLanguage did not rewrite Language,
        // not even with the same value.
        EXPECT_EQ(store.writeCount("Enviroment", "Language"), 1);
    }
}

// A mark of 310, below 320, sends chooseLanguage back to the first-run path. The stored Japanese
// (0) is replaced by English from the system language, and the mark is raised to 320.
TEST(ChooseLanguage, AnOlderVersionMarkCountsAsAFirstRun) {
    MemorySettingsStore store;
    store.writeInt("Lang", "Version", 310);
    store.writeInt("Enviroment", "Language", 0);
    EXPECT_EQ(chooseLanguage(store, "English"), kLanguageEnglish);
    EXPECT_EQ(store.getInt("Enviroment", "Language", -9), 1);
    EXPECT_EQ(store.getInt("Lang", "Version", 0), 320);
}

} // namespace
} // namespace orvex
