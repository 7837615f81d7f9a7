// The folder the firmware file chooser opens first.
#include "core/settings/CurrentFolder.h"
#include "core/settings/MemorySettingsStore.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

// When the stored folder is absent or empty, the result is the executable path up to and including
// its last separator, '/' or '\'. A bare file name gives "".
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
        // Only the test's own setup writes the key, so the count is 1 exactly where a folder was
        // stored; initialCurrentFolder itself writes nothing.
        EXPECT_EQ(store.writeCount("Settings", "Current Folder"), c.stored ? 1 : 0) << "never written back";
    }
}

} // namespace
} // namespace orvex
