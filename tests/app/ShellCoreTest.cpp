// Start-up pieces of the application: language choice, window placement, the text of pane 105 (the PC address),
// current folder and the document.
#include "core/settings/MemorySettingsStore.h"
#include "core/launch/LaunchIni.h"
#include "core/settings/CurrentFolder.h"
#include "core/util/FileIo.h"
#include "core/util/PathText.h"
#include "core/settings/Language.h"
#include "core/list/COrvexDoc.h"
#include "core/list/PcAddressText.h"
#include "core/settings/SettingsKeys.h"
#include "core/settings/WindowPlacement.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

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
        // Each case starts from an empty store, so every run is a first run.
        EXPECT_EQ(chooseLanguage(store, c.systemLanguage), c.expected) << c.systemLanguage;
        EXPECT_EQ(store.getInt("Enviroment", "LangCheck", -9), c.expected) << c.systemLanguage;
        EXPECT_EQ(store.getInt("Enviroment", "Language", -9), c.expected) << c.systemLanguage;
        EXPECT_EQ(store.getInt("Lang", "Version", 0), 320) << c.systemLanguage;
        // This check relies on kLanguageJapanese being 0; every other result maps to the English
        // module.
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
        store.writeInt("Lang", "Version", 320);
        store.writeInt("Enviroment", "Language", c.stored);
        store.writeInt("Enviroment", "LangCheck", 2);
        // With Version 320 present, the stored value decides alone. The write count of 1 is the
        // test's own write, so chooseLanguage writes nothing.
        EXPECT_EQ(chooseLanguage(store, c.systemLanguage), c.expected) << c.stored;
        EXPECT_EQ(store.getInt("Enviroment", "LangCheck", -9), 2) << "LangCheck is left alone";
        EXPECT_EQ(store.getInt("Enviroment", "Language", -9), c.stored) << "Language is left alone";
        EXPECT_EQ(store.writeCount("Enviroment", "Language"), 1);
    }
}

TEST(ChooseLanguage, AnOlderVersionMarkCountsAsAFirstRun) {
    MemorySettingsStore store;
    // A mark of 310 is treated as no mark. The stored 0 is replaced by the system's choice, 1, and
    // the mark is raised to 320.
    store.writeInt("Lang", "Version", 310);
    store.writeInt("Enviroment", "Language", 0);
    EXPECT_EQ(chooseLanguage(store, "English"), kLanguageEnglish);
    EXPECT_EQ(store.getInt("Enviroment", "Language", -9), 1);
    EXPECT_EQ(store.getInt("Lang", "Version", 0), 320);
}

TEST(WindowPlacementStore, DefaultsMeanNothingStored) {
    MemorySettingsStore store;
    // An empty store gives the default placement. Its values of 44, 2 and 1 count as nothing
    // stored.
    WindowPlacement p = loadWindowPlacement(store);
    EXPECT_EQ(p, WindowPlacement{});
    EXPECT_EQ(p.length, 44);
    EXPECT_EQ(p.flags, 2);
    EXPECT_EQ(p.showCmd, 1);
    EXPECT_FALSE(hasStoredPlacement(p));
}

TEST(WindowPlacementStore, RoundTripKeepsEveryValueInItsOwnName) {
    MemorySettingsStore store;
    WindowPlacement p{44, 0, 3, -32000, -32000, -1, -1, 120, 80, 1020, 680};
    // Each of the kPlacementCount values is written exactly once under its own name. The spot
    // checks cover showCmd, MinPos X, and the left and bottom of the normal rectangle.
    saveWindowPlacement(store, p);
    EXPECT_EQ(loadWindowPlacement(store), p);
    EXPECT_EQ(store.getInt("WindowPlacement", "FrameWnd showCmd", 0), 3);
    EXPECT_EQ(store.getInt("WindowPlacement", "FrameWnd MinPos X", 0), -32000);
    EXPECT_EQ(store.getInt("WindowPlacement", "FrameWnd Normal left", 0), 120);
    EXPECT_EQ(store.getInt("WindowPlacement", "FrameWnd Normal bottom", 0), 680);
    for (int i = 0; i < keys::kPlacementCount; ++i)
        EXPECT_EQ(store.writeCount("WindowPlacement", keys::windowPlacement(i).name), 1);
    EXPECT_TRUE(hasStoredPlacement(p));
}

TEST(WindowPlacementStore, OneRectangleValueOtherThanMinusOneCountsAsStored) {
    for (int field = 0; field < 4; ++field) {
        WindowPlacement p;
        int* values[] = {&p.left, &p.top, &p.right, &p.bottom};
        *values[field] = 0;
        EXPECT_TRUE(hasStoredPlacement(p)) << field;
    }
}

TEST(PcAddressText, Variants) {
    const std::vector<std::uint32_t> two = {0xC0A80105, 0x0A000001}; // 192.168.1.5, 10.0.0.1
    const std::string blanks(59, ' ');
    struct Case {
        const char* label;
        int ownIpCur; // -100: not stored
        int unicast;  // -100: not stored
        std::vector<std::uint32_t> addresses;
        int language;
        std::string expected;
    };
    // OwnIPCur picks the PC address by its position in the list, and any position out of range,
    // negative ones included, shows --.--.--.--. Only use_checkflg 1 appends 59 blanks and
    // UnicastMode. Language 0 gives the Japanese prefix and 1 the English one.
    const Case cases[] = {
        {"defaults, first address", -100, -100, two, 0, "コンピュータ : 192.168.1.5"},
        {"OwnIPCur 1 shows the second", 1, 0, two, 0, "コンピュータ : 10.0.0.1"},
        {"no address at that position", 2, 0, two, 0, "コンピュータ : --.--.--.--"},
        {"negative position", -1, 0, two, 0, "コンピュータ : --.--.--.--"},
        {"no addresses at all", 0, 0, {}, 0, "コンピュータ : --.--.--.--"},
        {"English prefix", 1, 0, two, 1, "Computer : 10.0.0.1"},
        {"unicast mark", 0, 1, two, 0, "コンピュータ : 192.168.1.5" + blanks + "UnicastMode"},
        {"unicast mark, English", 5, 1, two, 1, "Computer : --.--.--.--" + blanks + "UnicastMode"},
        {"use_checkflg other than 1", 0, 2, two, 0, "コンピュータ : 192.168.1.5"},
    };
    for (const Case& c : cases) {
        MemorySettingsStore store;
        // The value -100 leaves the key absent, so the defaults apply: position 0 and no unicast
        // mark.
        if (c.ownIpCur != -100)
            store.writeInt("SetOwnIP", "OwnIPCur", c.ownIpCur);
        if (c.unicast != -100)
            store.writeInt("Enviroment", "use_checkflg", c.unicast);
        EXPECT_EQ(pcAddressText(store, c.addresses, c.language), c.expected) << c.label;
    }
}

TEST(CurrentFolder, StoredFolderOrTheExecutablesFolder) {
    struct Case {
        const char* stored; // nullptr: absent
        const char* exe;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, "/opt/orvex/bin/orvex", "/opt/orvex/bin/"},
        {"", "/opt/orvex/bin/orvex", "/opt/orvex/bin/"},
        {"/home/op/firmware/", "/opt/orvex/bin/orvex", "/home/op/firmware/"},
        {nullptr, "C:\\Program Files\\Orvex\\Orvex.exe", "C:\\Program Files\\Orvex\\"},
        {nullptr, "orvex", ""},
    };
    for (const Case& c : cases) {
        MemorySettingsStore store;
        if (c.stored)
            store.writeString("Settings", "Current Folder", c.stored);
        EXPECT_EQ(initialCurrentFolder(store, c.exe), c.expected) << c.exe;
        EXPECT_EQ(store.writeCount("Settings", "Current Folder"), c.stored ? 1 : 0) << "never written back";
    }
}

TEST(Document, OnlyTheFirstNewDocumentRequestSucceeds) {
    UnitList units;
    COrvexDoc doc(units);
    EXPECT_EQ(doc.newCount(), 0);
    // onNewDocument succeeds only on its first call. The later call returns false, keeps newCount
    // at 1 and leaves the unit added in between in place.
    EXPECT_TRUE(doc.onNewDocument());
    EXPECT_EQ(doc.newCount(), 1);
    UnitRecord r;
    r.modelCode = 'Q';
    units.addUnit(r);
    EXPECT_FALSE(doc.onNewDocument()); // Ctrl+N later changes nothing
    EXPECT_EQ(doc.newCount(), 1);
    EXPECT_EQ(doc.units().unitCount(), 1);
}

} // namespace
} // namespace orvex
