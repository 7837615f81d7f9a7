#pragma once
#include "core/units/UnitList.h"
#include "core/util/Platform.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvex {

class StringTable;
struct RunState;
struct Services;

// What the address checks after a search compare the listed units with: the PC's own addresses,
// and the adapter a broadcast search went out through. A directed search has no such adapter: its
// unit is reached through the routes, so a unit outside the PC's subnets is no fault there.
struct SearchNetwork {
    std::vector<std::uint32_t> pcAddresses;
    std::optional<PcAdapter> adapter;
};

// The network of the search just made: the PC's addresses and, for a broadcast search, the
// adapter of the bound PC address ("OwnIPCheck" 0, "OwnIP") or else the one the system sends the
// limited broadcast through. No adapter when the system does not tell.
SearchNetwork searchNetwork(const Services& services, const RunState& state);

// The address conflicts of one listed unit.
struct AddressConflict {
    int index = 0;               // the unit's record (and row) in the list
    std::vector<int> sharedWith; // the other listed units with the same IP address, in list order
    bool pcAddress = false;      // the unit's IP address is one of the PC's
    bool outsideSubnet = false;  // outside the subnet of the search's adapter: no TCP tool reaches it
    bool operator==(const AddressConflict&) const = default;
};

// The listed units with at least one conflict, in list order; empty when there is none. 0.0.0.0
// (a unit without an address yet) is shared with nobody.
std::vector<AddressConflict> findAddressConflicts(const UnitList& units, const SearchNetwork& network);

// The names of a unit's conflicts in machine-readable output, in this order: "sharedAddress",
// "pcAddress", "outsideSubnet".
std::vector<std::string> conflictNames(const AddressConflict& conflict);

// A subnet as text: "192.168.1.0/24", or the mask in full for a mask that is no prefix.
std::string subnetText(const PcAdapter& adapter);

// The tooltip of a marked unit, one line per conflict, in the words of the string table.
std::string conflictTip(const UnitList& units, const AddressConflict& conflict, const SearchNetwork& network,
                        const StringTable& texts);

// The closing line of a search with conflicts: how many units have each kind. Empty without any.
std::string conflictSummary(const std::vector<AddressConflict>& conflicts, const SearchNetwork& network,
                            const StringTable& texts);

} // namespace orvex
