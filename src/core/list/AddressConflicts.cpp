/*
 * Checks the IP addresses of listed units after a search and turns the findings into text.
 * searchNetwork gathers the PC's addresses and, for a broadcast search only, the adapter it used.
 * findAddressConflicts marks each unit that shares its address with another unit, uses one of the
 * PC's addresses, or lies outside that adapter's subnet. conflictNames, conflictTip and
 * conflictSummary render these marks as machine names, tooltip lines or a closing line from the
 * string table. The tip and the summary should receive the same SearchNetwork the conflicts were
 * found with, because the outside-subnet text depends on its adapter.
 */
#include "core/list/AddressConflicts.h"

#include "core/commands/RunState.h"
#include "core/commands/Services.h"
#include "core/protocol/Search.h"
#include "core/settings/SettingsKeys.h"
#include "core/util/Codec.h"
#include "core/util/StringTable.h"
#include "core/util/TextFunctions.h"

#include <algorithm>
#include <bit>

namespace orvex {

namespace {
constexpr const char* kTipShared = "CONFLICT.shared";
constexpr const char* kTipSharedMore = "CONFLICT.sharedMore";
constexpr const char* kTipPc = "CONFLICT.pc";
constexpr const char* kTipOutside = "CONFLICT.outside";
constexpr const char* kSummary = "CONFLICT.summary";
constexpr const char* kSummaryNoAdapter = "CONFLICT.summaryNoAdapter";
// Units a tooltip names at most: units delivered with one factory address may share it by the
// hundred.
constexpr std::size_t kTipUnits = 5;

bool inSubnet(std::uint32_t address, const PcAdapter& adapter) {
    return (address & adapter.mask) == (adapter.address & adapter.mask);
}

// A unit as another unit's tooltip names it: its MAC address, and its name when it has one.
std::string unitReference(const UnitRecord& record) {
    // An empty name leaves the MAC address alone, without an empty pair of parentheses.
    const std::string name = cp932ToUtf8(record.nameBytes());
    return name.empty() ? macToText(record.macAddress) : macToText(record.macAddress) + " (" + name + ")";
}
} // namespace

SearchNetwork searchNetwork(const Services& services, const RunState& state) {
    SearchNetwork network;
    network.pcAddresses = services.platform.pcAddresses();
    // A directed search returns only the PC addresses; with no adapter, no unit is ever marked
    // outside the subnet.
    if (state.currentDestination != kBroadcastAddress)
        return network;
    std::optional<std::uint32_t> local;
    // With "OwnIPCheck" 0, the bound address comes from "OwnIP". Text that does not parse as IPv4
    // leaves no adapter.
    if (keys::OwnIPCheck.read(services.settings) == 0) {
        std::uint32_t bound = 0;
        if (parseIpv4(keys::OwnIP.read(services.settings), bound))
            local = bound;
    } else {
        local = services.platform.sourceAddressFor(kBroadcastAddress);
    }
    if (!local)
        return network;
    // The adapter is found by exact address match. An address that belongs to no listed adapter
    // leaves the network without one.
    for (const PcAdapter& adapter : services.platform.pcAdapters())
        if (adapter.address == *local) {
            network.adapter = adapter;
            break;
        }
    return network;
}

std::vector<AddressConflict> findAddressConflicts(const UnitList& units, const SearchNetwork& network) {
    const std::vector<UnitRecord>& records = units.records();
    const int count = units.unitCount();

    // Units by address, so that each group of one address is found once.
    std::vector<int> byAddress(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        byAddress[static_cast<std::size_t>(i)] = i;
    // The stable sort puts equal addresses next to each other and keeps their list order. That
    // keeps each sharedWith list in list order.
    std::stable_sort(byAddress.begin(), byAddress.end(), [&](int a, int b) {
        return records[static_cast<std::size_t>(a)].ipAddress < records[static_cast<std::size_t>(b)].ipAddress;
    });
    std::vector<std::vector<int>> sharedWith(static_cast<std::size_t>(count));
    for (std::size_t first = 0; first < byAddress.size();) {
        const std::uint32_t address = records[static_cast<std::size_t>(byAddress[first])].ipAddress;
        std::size_t end = first;
        while (end < byAddress.size() && records[static_cast<std::size_t>(byAddress[end])].ipAddress == address)
            ++end;
        // Example: units 1, 4 and 7 share an address, so unit 1 gets {4,7}, unit 4 gets {1,7} and
        // unit 7 gets {1,4}. Address 0 and single-unit groups add nothing.
        if (address != 0 && end - first > 1)
            for (std::size_t i = first; i < end; ++i)
                for (std::size_t j = first; j < end; ++j)
                    if (i != j)
                        sharedWith[static_cast<std::size_t>(byAddress[i])].push_back(byAddress[j]);
        first = end;
    }

    std::vector<AddressConflict> conflicts;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t address = records[static_cast<std::size_t>(i)].ipAddress;
        AddressConflict c;
        c.index = i;
        // Each unit's list is moved out once, since every index is visited exactly once.
        c.sharedWith = std::move(sharedWith[static_cast<std::size_t>(i)]);
        c.pcAddress =
            std::find(network.pcAddresses.begin(), network.pcAddresses.end(), address) != network.pcAddresses.end();
        // Without an adapter this flag stays false.
        c.outsideSubnet = network.adapter && !inSubnet(address, *network.adapter);
        // Units with no conflict are left out, so list order is kept but indices are not
        // contiguous.
        if (!c.sharedWith.empty() || c.pcAddress || c.outsideSubnet)
            conflicts.push_back(std::move(c));
    }
    return conflicts;
}

std::vector<std::string> conflictNames(const AddressConflict& conflict) {
    std::vector<std::string> names;
    if (!conflict.sharedWith.empty())
        names.emplace_back("sharedAddress");
    if (conflict.pcAddress)
        names.emplace_back("pcAddress");
    if (conflict.outsideSubnet)
        names.emplace_back("outsideSubnet");
    return names;
}

std::string subnetText(const PcAdapter& adapter) {
    const std::string network = ipToText(adapter.address & adapter.mask);
    // A prefix mask is ones followed by zeros only.
    if (std::countl_one(adapter.mask) + std::countr_zero(adapter.mask) == 32)
        return network + "/" + std::to_string(std::countl_one(adapter.mask));
    return network + "/" + ipToText(adapter.mask);
}

std::string conflictTip(const UnitList& units, const AddressConflict& conflict, const SearchNetwork& network,
                        const StringTable& texts) {
    const UnitRecord* unit = units.unitAt(conflict.index);
    if (!unit)
        return {};
    const std::string address = ipToText(unit->ipAddress);
    std::vector<std::string> lines;
    if (!conflict.sharedWith.empty()) {
        std::string others;
        // At most kTipUnits neighbours are named. Indices that no longer resolve to a unit are
        // skipped without counting as named.
        for (std::size_t i = 0; i < conflict.sharedWith.size() && i < kTipUnits; ++i)
            if (const UnitRecord* r = units.unitAt(conflict.sharedWith[i]))
                others += (others.empty() ? "" : ", ") + unitReference(*r);
        // Example: 8 neighbours name 5 of them and report the remaining 3 as a number.
        if (conflict.sharedWith.size() > kTipUnits)
            lines.push_back(
                formatText(texts.text(kTipSharedMore),
                           {address, others, static_cast<std::int64_t>(conflict.sharedWith.size() - kTipUnits)}));
        else
            lines.push_back(formatText(texts.text(kTipShared), {address, others}));
    }
    if (conflict.pcAddress)
        lines.push_back(formatText(texts.text(kTipPc), {address}));
    // The outside line also needs the adapter, because its text names the subnet and the adapter's
    // address.
    if (conflict.outsideSubnet && network.adapter)
        lines.push_back(formatText(texts.text(kTipOutside),
                                   {address, subnetText(*network.adapter), ipToText(network.adapter->address)}));
    std::string tip;
    for (const std::string& line : lines)
        tip += (tip.empty() ? "" : "\n") + line;
    return tip;
}

std::string conflictSummary(const std::vector<AddressConflict>& conflicts, const SearchNetwork& network,
                            const StringTable& texts) {
    std::int64_t shared = 0, pc = 0, outside = 0;
    for (const AddressConflict& c : conflicts) {
        // Counts are per unit: a unit with two kinds of conflict counts once in each.
        shared += c.sharedWith.empty() ? 0 : 1;
        pc += c.pcAddress ? 1 : 0;
        outside += c.outsideSubnet ? 1 : 0;
    }
    if (shared + pc + outside == 0)
        return {};
    // Without an adapter the text carries no outside count, since findAddressConflicts marks no
    // unit outside without one.
    if (!network.adapter)
        return formatText(texts.text(kSummaryNoAdapter), {shared, pc});
    return formatText(texts.text(kSummary), {shared, pc, outside, subnetText(*network.adapter)});
}

} // namespace orvex
