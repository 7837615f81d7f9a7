// The address checks after a search: which units share an address, use one of the PC's, or lie
// outside the subnet of the adapter the search went through; and the words that say so.
#include "core/list/AddressConflicts.h"
#include "FakeServices.h"
#include "ListTestTexts.h"
#include "core/commands/RunState.h"
#include "core/settings/SettingsKeys.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

using test::makeUnit;

// Packs four octets high byte first: ip(192, 168, 1, 2) is 0xC0A80102.
constexpr std::uint32_t ip(int a, int b, int c, int d) {
    return static_cast<std::uint32_t>(a) << 24 | static_cast<std::uint32_t>(b) << 16 |
           static_cast<std::uint32_t>(c) << 8 | static_cast<std::uint32_t>(d);
}
constexpr std::uint32_t kMask24 = 0xFFFFFF00u;
const PcAdapter kLan{ip(192, 168, 1, 2), kMask24};

// One 'Q' unit per address, in order, with MAC last bytes 1, 2, 3…, so unit i has MAC byte i+1
// (index 1 is 00:C0:8F:12:34:02 in the tip test).
UnitList listOf(const std::vector<std::uint32_t>& addresses) {
    UnitList units;
    std::uint8_t mac = 1;
    for (std::uint32_t a : addresses)
        units.addUnit(makeUnit('Q', "", a, mac++));
    return units;
}

// A conflict with only sharedWith set; flags adds the PC and outside-subnet marks to it.
AddressConflict shared(int index, std::vector<int> with) {
    AddressConflict c;
    c.index = index;
    c.sharedWith = std::move(with);
    return c;
}
AddressConflict flags(int index, bool pc, bool outside, std::vector<int> with = {}) {
    AddressConflict c = shared(index, std::move(with));
    c.pcAddress = pc;
    c.outsideSubnet = outside;
    return c;
}

TEST(FindAddressConflicts, Rules) {
    struct Case {
        const char* what;
        std::vector<std::uint32_t> units;
        SearchNetwork network;
        std::vector<AddressConflict> expected;
    };
    // lan and twoAdapters are broadcast searches through kLan; directed has no adapter, so no
    // subnet rule applies.
    const SearchNetwork lan{{kLan.address}, kLan};
    const SearchNetwork twoAdapters{{kLan.address, ip(10, 0, 0, 5)}, kLan};
    const SearchNetwork directed{{kLan.address}, std::nullopt};
    const std::vector<Case> cases = {
        {"a network without conflicts", {ip(192, 168, 1, 10), ip(192, 168, 1, 11)}, lan, {}},
        {"an empty list", {}, lan, {}},
        {"two units share an address",
         {ip(192, 168, 1, 10), ip(192, 168, 1, 11), ip(192, 168, 1, 10)},
         lan,
         {shared(0, {2}), shared(2, {0})}},
        {"three share one, in list order",
         {ip(192, 168, 1, 10), ip(192, 168, 1, 20), ip(192, 168, 1, 10), ip(192, 168, 1, 10)},
         lan,
         {shared(0, {2, 3}), shared(2, {0, 3}), shared(3, {0, 2})}},
        {"units without an address share nothing", {0, 0}, directed, {}},
        {"the PC's own address", {ip(192, 168, 1, 2), ip(192, 168, 1, 3)}, lan, {flags(0, true, false)}},
        {"an address of the PC's other adapter, outside the searched subnet",
         {ip(10, 0, 0, 5)},
         twoAdapters,
         {flags(0, true, true)}},
        {"outside the adapter's subnet",
         {ip(192, 168, 2, 10), ip(192, 168, 1, 254), ip(192, 168, 0, 255)},
         lan,
         {flags(0, false, true), flags(2, false, true)}},
        {"a wider mask takes them in",
         {ip(192, 168, 2, 10), ip(192, 168, 1, 254)},
         {{kLan.address}, PcAdapter{kLan.address, 0xFFFF0000u}},
         {}},
        {"no adapter (directed search): no subnet rule", {ip(172, 16, 0, 1)}, directed, {}},
        {"unaddressed units are outside the subnet of a broadcast search",
         {0, 0},
         lan,
         {flags(0, false, true), flags(1, false, true)}},
        {"every rule at once",
         {ip(10, 0, 0, 5), ip(192, 168, 1, 9), ip(10, 0, 0, 5)},
         twoAdapters,
         {flags(0, true, true, {2}), flags(2, true, true, {0})}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(findAddressConflicts(listOf(c.units), c.network), c.expected) << c.what;
    }
}

// Names always come in the order shared, PC, outside, and a conflict with no marks gives none.
TEST(FindAddressConflicts, NamesInTheirFixedOrder) {
    EXPECT_EQ(conflictNames(flags(0, true, true, {1})),
              (std::vector<std::string>{"sharedAddress", "pcAddress", "outsideSubnet"}));
    EXPECT_EQ(conflictNames(flags(0, false, true)), std::vector<std::string>{"outsideSubnet"});
    EXPECT_EQ(conflictNames(AddressConflict{}), std::vector<std::string>{});
}

TEST(FindAddressConflicts, SubnetText) {
    const std::pair<PcAdapter, const char*> cases[] = {
        {kLan, "192.168.1.0/24"},
        {{ip(10, 1, 2, 3), 0xFF000000u}, "10.0.0.0/8"},
        {{ip(10, 1, 2, 3), 0xFFFFFFFFu}, "10.1.2.3/32"},
        {{ip(10, 1, 2, 3), 0}, "0.0.0.0/0"},
        {{ip(10, 1, 2, 3), 0xFF00FF00u}, "10.0.2.0/255.0.255.0"},
    };
    for (const auto& [adapter, text] : cases)
        EXPECT_EQ(subnetText(adapter), text);
}

// Where the search went: the PC's addresses always; the adapter only for a broadcast search, that
// of the bound PC address or else of the route the system gives the limited broadcast.
TEST(SearchNetworkOfASearch, AdapterOfTheBroadcast) {
    const PcAdapter other{ip(10, 0, 0, 5), 0xFFFF0000u};
    struct Case {
        const char* what;
        std::uint32_t destination;
        int ownIpCheck;
        const char* ownIp;
        std::optional<std::uint32_t> route;
        std::optional<PcAdapter> adapter;
        bool routeAsked;
    };
    const Case cases[] = {
        {"unbound broadcast: the route's adapter", 0xFFFFFFFFu, 1, "", kLan.address, kLan, true},
        {"unbound, the route through the other adapter", 0xFFFFFFFFu, 1, "", other.address, other, true},
        {"bound to a PC address: its adapter", 0xFFFFFFFFu, 0, "10.0.0.5", kLan.address, other, false},
        {"bound to an address no adapter has", 0xFFFFFFFFu, 0, "10.9.9.9", kLan.address, std::nullopt, false},
        {"bound to no valid address", 0xFFFFFFFFu, 0, "", kLan.address, std::nullopt, false},
        {"no route", 0xFFFFFFFFu, 1, "", std::nullopt, std::nullopt, true},
        {"a route from no listed adapter", 0xFFFFFFFFu, 1, "", ip(127, 0, 0, 1), std::nullopt, true},
        {"directed search", ip(192, 168, 1, 50), 1, "", kLan.address, std::nullopt, false},
    };
    for (const Case& c : cases) {
        test::FakeServices fake;
        fake.platform.addresses = {kLan.address, other.address};
        fake.platform.adapters = {kLan, other};
        fake.platform.source = c.route;
        keys::OwnIPCheck.write(fake.settings, c.ownIpCheck);
        keys::OwnIP.write(fake.settings, c.ownIp);
        RunState state;
        state.currentDestination = c.destination;
        const SearchNetwork network = searchNetwork(fake.services, state);
        EXPECT_EQ(network.pcAddresses, fake.platform.addresses) << c.what;
        EXPECT_EQ(network.adapter, c.adapter) << c.what;
        EXPECT_EQ(fake.platform.routesAsked,
                  c.routeAsked ? std::vector<std::uint32_t>{0xFFFFFFFFu} : std::vector<std::uint32_t>{})
            << c.what;
    }
}

// A small text table whose %n slots keep the expected strings readable.
StringTable conflictTexts() {
    StringTable t;
    t.parse("CONFLICT.shared\t%1 shared with %2.\n"
            "CONFLICT.sharedMore\t%1 shared with %2 and %3 more.\n"
            "CONFLICT.pc\t%1 is the PC's.\n"
            "CONFLICT.outside\t%1 outside %2 of %3.\n"
            "CONFLICT.summary\tshared %1, pc %2, outside %3 of %4\n"
            "CONFLICT.summaryNoAdapter\tshared %1, pc %2\n");
    return t;
}

// The tip gives one line per mark, joined with "\n". The shared line names the other units by MAC,
// with the name in parentheses when it has one; the outside line gives the subnet text and the
// adapter's address.
TEST(ConflictTexts, TooltipSaysEveryConflictOnALineOfItsOwn) {
    const StringTable texts = conflictTexts();
    UnitList units;
    units.addUnit(makeUnit('Q', "PLC-1", ip(10, 0, 0, 5), 1));
    units.addUnit(makeUnit('Q', "", ip(10, 0, 0, 5), 2));
    units.addUnit(makeUnit('Q', "\x83\x76\x83\x8D", ip(10, 0, 0, 5), 3)); // "プロ" in CP932
    const SearchNetwork network{{ip(10, 0, 0, 5)}, kLan};
    const std::vector<AddressConflict> conflicts = findAddressConflicts(units, network);
    ASSERT_EQ(conflicts.size(), 3u);
    EXPECT_EQ(conflictTip(units, conflicts[0], network, texts),
              "10.0.0.5 shared with 00:C0:8F:12:34:02, 00:C0:8F:12:34:03 (プロ).\n"
              "10.0.0.5 is the PC's.\n"
              "10.0.0.5 outside 192.168.1.0/24 of 192.168.1.2.");
    // Without an adapter the shared line still comes first; the first 36 characters show that
    // without fixing the MAC order.
    EXPECT_EQ(conflictTip(units, conflicts[1], SearchNetwork{}, texts).substr(0, 36),
              "10.0.0.5 shared with 00:C0:8F:12:34:");

    // Units delivered with one factory address: the tip names five and counts the rest.
    const UnitList many = listOf(std::vector<std::uint32_t>(9, ip(192, 168, 0, 1)));
    const std::vector<AddressConflict> all = findAddressConflicts(many, SearchNetwork{});
    ASSERT_EQ(all.size(), 9u);
    EXPECT_EQ(conflictTip(many, all[0], SearchNetwork{}, texts),
              "192.168.0.1 shared with 00:C0:8F:12:34:02, 00:C0:8F:12:34:03, 00:C0:8F:12:34:04, "
              "00:C0:8F:12:34:05, 00:C0:8F:12:34:06 and 3 more.");
}

// The summary counts units, not pairs: two units share, one is the PC's, two are outside. Without
// an adapter the form with no subnet is used, and no conflicts give "".
TEST(ConflictTexts, SummaryCountsTheUnitsOfEachKind) {
    const StringTable texts = conflictTexts();
    const SearchNetwork lan{{kLan.address}, kLan};
    struct Case {
        const char* what;
        std::vector<AddressConflict> conflicts;
        SearchNetwork network;
        const char* summary;
    };
    const std::vector<Case> cases = {
        {"none", {}, lan, ""},
        {"every kind",
         {flags(0, true, true, {2}), flags(1, false, true), flags(2, false, false, {0})},
         lan,
         "shared 2, pc 1, outside 2 of 192.168.1.0/24"},
        {"without an adapter", {shared(0, {1}), shared(1, {0})}, SearchNetwork{}, "shared 2, pc 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(conflictSummary(c.conflicts, c.network, texts), c.summary) << c.what;
}

} // namespace
} // namespace orvex
