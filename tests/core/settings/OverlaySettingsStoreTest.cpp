/*
 * Tests an OverlaySettingsStore over a MemorySettingsStore. Reads of overridden keys are answered
 * from the overlay's own values, and writes to those keys never reach the base store. Every other
 * key reads and writes straight through to the base. The fixture fills the base with user values
 * first and then sets the overrides, so each test starts with the overlay and the base
 * disagreeing.
 */
#include "core/settings/OverlaySettingsStore.h"
#include "core/settings/MemorySettingsStore.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

struct OverlayFixture : ::testing::Test {
    MemorySettingsStore base;
    OverlaySettingsStore overlay{base};
    void SetUp() override {
        base.writeInt("Enviroment", "use_checkflg", 0);
        base.writeInt("Enviroment", "Filter QM9", 1);
        base.writeString("SetOwnIP", "OwnIP", "192.168.0.10");
        overlay.overrideInt(keys::UseCheckFlg, 1);
        // The address is held as a signed int, so 0x7F000002 is cast on the way in and cast back
        // to unsigned when read, which lets the test compare it bit for bit.
        overlay.overrideInt(keys::IpAddress, static_cast<int>(0x7F000002u));
        overlay.overrideString(keys::OwnIP, "127.0.0.1");
    }
};

TEST_F(OverlayFixture, OverriddenValuesComeFromMemoryAndNeverReachTheStore) {
    EXPECT_EQ(overlay.getInt("Enviroment", "use_checkflg", 0), 1);
    EXPECT_EQ(static_cast<unsigned>(keys::IpAddress.read(overlay)), 0x7F000002u);
    EXPECT_EQ(keys::OwnIP.read(overlay), "127.0.0.1");

    overlay.writeInt("Enviroment", "use_checkflg", 0);
    overlay.writeString("SetOwnIP", "OwnIP", "10.0.0.1");
    EXPECT_EQ(overlay.getInt("Enviroment", "use_checkflg", 7), 0);
    EXPECT_EQ(overlay.getString("SetOwnIP", "OwnIP"), "10.0.0.1");

    // The underlying store still holds the user's values, untouched.
    EXPECT_EQ(base.getInt("Enviroment", "use_checkflg", 7), 0);
    EXPECT_EQ(base.writeCount("Enviroment", "use_checkflg"), 1);
    EXPECT_EQ(base.getString("SetOwnIP", "OwnIP"), "192.168.0.10");
    // The overridden ipaddress was never in base, and setting or reading it through the overlay
    // must not create it there.
    EXPECT_FALSE(base.contains("Enviroment", "ipaddress"));
}

TEST_F(OverlayFixture, OtherValuesPassThroughBothWays) {
    EXPECT_EQ(overlay.getInt("Enviroment", "Filter QM9", 0), 1);
    // An absent key passes through to the base and comes back as the caller's default.
    EXPECT_EQ(overlay.getInt("Enviroment", "Filter Other", 0), 0); // absent: the default
    overlay.writeInt("Enviroment", "Filter Other", 1);
    EXPECT_EQ(base.getInt("Enviroment", "Filter Other", 0), 1);
    overlay.writeString("Settings", "Current Folder", "/tmp");
    EXPECT_EQ(base.getString("Settings", "Current Folder"), "/tmp");
}

// An overridden text read as an integer converts the way the store does: "1" gives 1, and the
// non-numeric "x" falls back to the default 0.
TEST_F(OverlayFixture, OverriddenTextReadsAsIntegerLikeTheStore) {
    overlay.overrideString("Enviroment", "Language", "1");
    EXPECT_EQ(overlay.getInt("Enviroment", "Language", 0), 1);
    overlay.overrideString("Enviroment", "Language", "x");
    EXPECT_EQ(overlay.getInt("Enviroment", "Language", 0), 0);
}

} // namespace
} // namespace orvex
