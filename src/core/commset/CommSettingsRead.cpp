#include "core/commset/CommSettingsRead.h"

#include "core/commset/CommSettingsDecoders.h"
#include "core/commset/CommSettingsFrames.h"
#include "core/commset/CommsetFamilies.h"
#include "core/protocol/DatagramLink.h"
#include "core/protocol/LinkFactory.h"
#include "core/protocol/ReplyWait.h"
#include "core/settings/SettingsKeys.h"
#include "core/units/UnitRecord.h"

#include <memory>
#include <vector>

namespace orvex {

namespace {
// The signal converter's setting modes as the search reply's operating state reports them.
constexpr std::uint8_t kSoftwareSettingState = 3;
constexpr std::uint8_t kHardwareSettingState = 4;

// What every decoded reply records in the settings store, whichever unit sent it.
void recordConverterMode(SettingsStore& store, const UnitRecord& selected, const CommSettings& decoded) {
    if (selected.operatingState == kSoftwareSettingState)
        keys::SoftCtrl.write(store, 1);
    else if (selected.operatingState == kHardwareSettingState)
        keys::SoftCtrl.write(store, 0);
    keys::DireyCnt.write(store, decoded.delayLoopCount);
}
} // namespace

SettingsRead readCommSettings(const Services& services, const RunState& state, const UnitRecord& selected) {
    SettingsRead read;
    const CommsetFamily* family = commsetFamilyFor(selected.modelCode);
    if (!family)
        return read;
    const bool directed = keys::UseCheckFlg.read(services.settings) == 1;
    const std::vector<std::uint8_t> request = buildReadRequest(*family, selected, directed);

    std::unique_ptr<DatagramLink> link = services.links.create();
    // Datagrams already waiting (late replies to an earlier exchange) must not be taken as settings.
    read.sent =
        link->discardPending() && link->send(state.currentDestination, kUnitPort, request.data(), request.size());
    std::vector<CommSettings> collected;
    if (read.sent) {
        waitReply(
            services, *link, readWaitLetterFor(*family, selected),
            [&](std::span<const std::uint8_t> datagram) {
                std::optional<CommSettings> decoded = decodeCommSettings(*family, selected, datagram);
                if (!decoded)
                    return; // a name or access text the record cannot hold: not a usable reply
                recordConverterMode(services.settings, selected, *decoded);
                collected.push_back(std::move(*decoded));
            },
            request[1]);
    }
    link->close();
    read.settings = pickSelectedSettings(selected, collected);
    return read;
}

} // namespace orvex
