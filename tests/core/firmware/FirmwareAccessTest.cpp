// The FTP login rule and the firmware login texts of the store.
#include "core/firmware/FirmwareAccess.h"
#include "core/address/UnitAccessKeys.h"
#include "core/settings/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <set>

namespace orvex {
namespace {

// The rule from a fresh store replaces a user of exactly "admin" and, independently, a password of
// exactly "qxv". Any difference in case, a trailing space or an empty field lets the typed text
// through unchanged.
TEST(FtpLogin, DeliveredTextsAreReplacedEachOnItsOwnAndCaseSensitively) {
    const MemorySettingsStore store;
    const FtpLoginRule rule = readFtpLoginRule(store);
    const struct {
        const char* user;
        const char* password;
        FtpLogin login;
    } cases[] = {
        {"admin", "qxv", {"AnNzu", "MuxFarGlint"}},
        {"Admin", "qxv", {"Admin", "MuxFarGlint"}},
        {"admin", "QXV", {"AnNzu", "QXV"}},
        {"ADMIN", "Qxv", {"ADMIN", "Qxv"}},
        {"admin ", "qxv ", {"admin ", "qxv "}},
        {"operator", "secret", {"operator", "secret"}},
        {"qxv", "admin", {"qxv", "admin"}}, // each text is compared with its own delivered value
        {"", "", {"", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ftpLoginFor(c.user, c.password, rule), c.login) << c.user << " / " << c.password;
}

// Writing FtpDeliveredUser makes "root" the user to replace, so "admin" now passes unchanged. The
// password still matches its default "qxv" and becomes "pw2".
TEST(FtpLogin, RuleComesFromTheStore) {
    MemorySettingsStore store;
    keys::firmware::FtpLoginUser.write(store, "svc");
    keys::firmware::FtpLoginPassword.write(store, "pw2");
    keys::firmware::FtpDeliveredUser.write(store, "root");
    EXPECT_EQ(ftpLoginFor("root", "qxv", readFtpLoginRule(store)), (FtpLogin{"svc", "pw2"}));
    EXPECT_EQ(ftpLoginFor("admin", "x", readFtpLoginRule(store)), (FtpLogin{"admin", "x"}));
    // An empty delivered value switches its replacement off; it never replaces an empty field.
    keys::firmware::FtpDeliveredPassword.write(store, "");
    EXPECT_EQ(ftpLoginFor("root", "", readFtpLoginRule(store)), (FtpLogin{"svc", ""}));
}

// Seeding the set with the unit access names makes insert fail for any firmware key that reuses
// one of those names or repeats another firmware key.
TEST(FirmwareAccessKeys, OneSectionDistinctNamesAndTheLoaderPresets) {
    std::set<std::string> names;
    for (const TextKey& k : unitAccessKeys())
        names.insert(k.name);
    for (const TextKey& k : firmwareAccessKeys()) {
        EXPECT_STREQ(k.section, "UnitAccess");
        EXPECT_TRUE(names.insert(k.name).second) << k.name << " is declared twice";
    }
    const MemorySettingsStore store;
    ASSERT_NE(loaderPasswordKey('T'), nullptr);
    ASSERT_NE(loaderPasswordKey('S'), nullptr);
    // The two loader families read their preset passwords from the store's defaults; a family
    // without a loader, such as 'Q', has no key at all.
    EXPECT_EQ(loaderPasswordKey('T')->read(store), "JD-K4");
    EXPECT_EQ(loaderPasswordKey('S')->read(store), "QM9NU");
    EXPECT_EQ(loaderPasswordKey('Q'), nullptr);
}

} // namespace
} // namespace orvex
