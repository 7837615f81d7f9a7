/*
 * Converts between the store's keys and the two dialog structs, and builds and selects the address
 * list shown in the dialog. The bind flag is stored inverted, with 0 meaning bind. The unit
 * address keeps its 32 bits in an int key.
 */
#include "core/settings/PcAddressSettings.h"

#include "core/settings/SettingsKeys.h"
#include "core/util/TextFunctions.h"

namespace orvex {

OwnIpChoice loadOwnIpChoice(const SettingsStore& store) {
    OwnIpChoice c;
    c.bind = keys::OwnIPCheck.read(store) != 1;
    c.current = keys::OwnIPCur.read(store);
    c.address = keys::OwnIP.read(store);
    return c;
}

void saveOwnIpChoice(SettingsStore& store, const OwnIpChoice& choice) {
    keys::OwnIPCheck.write(store, choice.bind ? 0 : 1);
    keys::OwnIPCur.write(store, choice.current);
    keys::OwnIP.write(store, choice.address);
}

std::vector<std::string> pcAddressEntries(const std::vector<std::uint32_t>& addresses) {
    std::vector<std::string> entries;
    for (std::uint32_t a : addresses) {
        // Stops at kMaxPcAddresses; with seven addresses only the first five appear, in input
        // order.
        if (entries.size() == kMaxPcAddresses)
            break;
        entries.push_back(ipToText(a));
    }
    return entries;
}

int initialPcAddressEntry(int storedCurrent, int entryCount) {
    if (entryCount <= 0)
        return -1;
    // A stored position past the end of the list, e.g. 4 with three entries, or a negative one,
    // falls back to entry 0.
    return storedCurrent >= 0 && storedCurrent < entryCount ? storedCurrent : 0;
}

DirectedSearch loadDirectedSearch(const SettingsStore& store) {
    DirectedSearch d;
    d.use = keys::UseCheckFlg.read(store) == 1;
    // The cast restores the bits that saveDirectedSearch stored, so 0xFFFFFFFF, kept as -1, reads
    // back unchanged.
    d.address = static_cast<std::uint32_t>(keys::IpAddress.read(store));
    return d;
}

void saveDirectedSearch(SettingsStore& store, const DirectedSearch& values) {
    keys::IpAddress.write(store, static_cast<int>(values.address));
    keys::UseCheckFlg.write(store, values.use ? 1 : 0);
}

} // namespace orvex
