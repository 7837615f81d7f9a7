// The text of status-bar pane 105 (the PC address).
#include "core/list/PcAddressText.h"
#include "core/settings/MemorySettingsStore.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(PcAddressText, Variants) {
    const std::vector<std::uint32_t> two = {0xC0A80105, 0x0A000001}; // 192.168.1.5, 10.0.0.1
    // In the unicast cases these 59 blanks come between the address text and the mark.
    const std::string blanks(59, ' ');
    struct Case {
        const char* label;
        int ownIpCur; // -100: not stored
        int unicast;  // -100: not stored
        std::vector<std::uint32_t> addresses;
        int language;
        std::string expected;
    };
    // OwnIPCur picks the address by position, starting at 0; out of range or negative gives
    // dashes. Language 1 gives the English prefix, 0 the other. Only use_checkflg equal to 1
    // appends the unicast mark.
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
        // A fresh store per case, so a key written for one case is never seen by the next.
        MemorySettingsStore store;
        // -100 means the key is not written, so the defaults are tested: position 0 and no mark.
        if (c.ownIpCur != -100)
            store.writeInt("SetOwnIP", "OwnIPCur", c.ownIpCur);
        if (c.unicast != -100)
            store.writeInt("Enviroment", "use_checkflg", c.unicast);
        EXPECT_EQ(pcAddressText(store, c.addresses, c.language), c.expected) << c.label;
    }
}

} // namespace
} // namespace orvex
