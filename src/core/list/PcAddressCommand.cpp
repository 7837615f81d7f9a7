/*
 * Both commands open their dialog with the stored settings and store only what OK returns. On
 * cancel, settings stay untouched and the command returns false.
 */
#include "core/list/PcAddressCommand.h"

#include "core/util/Platform.h"

namespace orvex {

bool runPcAddress(const Services& services, PcAddressDialogs& dialogs) {
    const std::optional<OwnIpChoice> chosen =
        dialogs.choosePcAddress(loadOwnIpChoice(services.settings), pcAddressEntries(services.platform.pcAddresses()));
    if (!chosen)
        return false;
    saveOwnIpChoice(services.settings, *chosen);
    return true;
}

bool runDirectedSearch(const Services& services, PcAddressDialogs& dialogs) {
    const std::optional<DirectedSearch> chosen = dialogs.chooseDirectedSearch(loadDirectedSearch(services.settings));
    if (!chosen)
        return false;
    saveDirectedSearch(services.settings, *chosen);
    return true;
}

} // namespace orvex
