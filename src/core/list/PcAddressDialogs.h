#pragma once
#include "core/settings/PcAddressSettings.h"

#include <optional>
#include <string>
#include <vector>

namespace orvex {

// The dialogs of the PC-address commands: the values they open with in, the values confirmed
// with OK out (nothing on cancel).
class PcAddressDialogs {
public:
    virtual ~PcAddressDialogs() = default;
    // Dialog 165 (PC address): the stored choice and the PC's addresses as the list shows them.
    virtual std::optional<OwnIpChoice> choosePcAddress(const OwnIpChoice& current,
                                                       const std::vector<std::string>& addresses) = 0;
    // Dialog 169 (directed search): directed mode and the unit address.
    virtual std::optional<DirectedSearch> chooseDirectedSearch(const DirectedSearch& current) = 0;
};

} // namespace orvex
