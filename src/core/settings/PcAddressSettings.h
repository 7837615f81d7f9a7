#pragma once
#include "core/settings/SettingsStore.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvex {

// The values of dialog 165 (PC address; section "SetOwnIP"): whether requests leave through one of the PC's
// own addresses, and which one.
struct OwnIpChoice {
    bool bind = false;   // "OwnIPCheck" 0; "OwnIPCheck" 1 (the default) means do not bind
    int current = 0;     // "OwnIPCur": position of the chosen address in the dialog's list
    std::string address; // "OwnIP": the chosen address, dotted decimal (empty when none)
    bool operator==(const OwnIpChoice&) const = default;
};

inline constexpr int kMaxPcAddresses = 5;

OwnIpChoice loadOwnIpChoice(const SettingsStore& store);
void saveOwnIpChoice(SettingsStore& store, const OwnIpChoice& choice);

// The entries of the address list of dialog 165 (PC address): the first five addresses as "%d.%d.%d.%d".
std::vector<std::string> pcAddressEntries(const std::vector<std::uint32_t>& addresses);
// The entry selected when the dialog opens: "OwnIPCur" when the list has that entry, else the
// first one; -1 for an empty list.
int initialPcAddressEntry(int storedCurrent, int entryCount);

// The values of dialog 169 (directed search; section "Enviroment"): directed mode and its unit address.
struct DirectedSearch {
    bool use = false;                    // "use_checkflg" 1
    std::uint32_t address = 0xFFFFFFFFu; // "ipaddress", stored as a signed 32-bit integer
    bool operator==(const DirectedSearch&) const = default;
};

DirectedSearch loadDirectedSearch(const SettingsStore& store);
void saveDirectedSearch(SettingsStore& store, const DirectedSearch& values);

} // namespace orvex
