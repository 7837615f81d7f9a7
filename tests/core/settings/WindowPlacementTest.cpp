// The main window's placement in the store.
#include "core/settings/WindowPlacement.h"
#include "core/settings/MemorySettingsStore.h"
#include "core/settings/SettingsKeys.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

// A store with nothing written yields the default WindowPlacement (length 44, flags 2, showCmd 1),
// and hasStoredPlacement must report that default as nothing stored.
TEST(WindowPlacementStore, DefaultsMeanNothingStored) {
    MemorySettingsStore store;
    WindowPlacement p = loadWindowPlacement(store);
    EXPECT_EQ(p, WindowPlacement{});
    EXPECT_EQ(p.length, 44);
    EXPECT_EQ(p.flags, 2);
    EXPECT_EQ(p.showCmd, 1);
    EXPECT_FALSE(hasStoredPlacement(p));
}

TEST(WindowPlacementStore, RoundTripKeepsEveryValueInItsOwnName) {
    MemorySettingsStore store;
    // The values are all different, so a field saved or loaded under another field's name would
    // break the round trip.
    WindowPlacement p{44, 0, 3, -32000, -32000, -1, -1, 120, 80, 1020, 680};
    saveWindowPlacement(store, p);
    EXPECT_EQ(loadWindowPlacement(store), p);
    EXPECT_EQ(store.getInt("WindowPlacement", "FrameWnd showCmd", 0), 3);
    EXPECT_EQ(store.getInt("WindowPlacement", "FrameWnd MinPos X", 0), -32000);
    EXPECT_EQ(store.getInt("WindowPlacement", "FrameWnd Normal left", 0), 120);
    EXPECT_EQ(store.getInt("WindowPlacement", "FrameWnd Normal bottom", 0), 680);
    // A write count of 1 under each of the keys::kPlacementCount names shows each field was
    // written exactly once.
    for (int i = 0; i < keys::kPlacementCount; ++i)
        EXPECT_EQ(store.writeCount("WindowPlacement", keys::windowPlacement(i).name), 1);
    EXPECT_TRUE(hasStoredPlacement(p));
}

// Starting from the default placement, which counts as not stored, setting just one rectangle side
// to 0 is enough for hasStoredPlacement to return true.
TEST(WindowPlacementStore, OneRectangleValueOtherThanMinusOneCountsAsStored) {
    for (int field = 0; field < 4; ++field) {
        WindowPlacement p;
        int* values[] = {&p.left, &p.top, &p.right, &p.bottom};
        *values[field] = 0;
        EXPECT_TRUE(hasStoredPlacement(p)) << field;
    }
}

} // namespace
} // namespace orvex
