/*
 * Runs a unit search: it empties the unit list and the rows, then sends one search request, either
 * to the configured address when the directed flag is 1 or else to the broadcast address. It then
 * feeds every reply of the collecting wait through a decode-and-filter collector. The collector
 * works on the shared RunState: it reads `env` and `workingDirectory` and appends to `units`,
 * while the sink gets a matching row just before each unit is added.
 */
#include "core/protocol/Search.h"

#include "core/protocol/DatagramLink.h"
#include "core/protocol/Frame.h"
#include "core/protocol/LinkFactory.h"
#include "core/protocol/SearchReply.h"
#include "core/protocol/WaitUi.h"
#include "core/settings/SettingsKeys.h"

#include "core/protocol/ReplyWait.h"
#include "core/units/UnitFamilies.h"

#include <algorithm>

namespace orvex {

bool acceptModel(const EnvironmentSettings& env, std::uint8_t modelCode, bool serviceFile) {
    const UnitFamily& family = unitFamily(modelCode);
    // Only a switch value of exactly 1 lists the family; 0 or any other stored number drops it.
    if (env[family.filterRow].search != 1)
        return false;
    // Service models (the QM9 Ethernet unit, the PX8N-NU) are listed only with "ox1374.ini".
    return !family.serviceModel || serviceFile;
}

bool isNewUnit(const UnitList& units, const std::array<std::uint8_t, 6>& mac) {
    // A linear scan by MAC address, so a unit that answers twice, or on two paths, is listed once.
    return std::none_of(units.records().begin(), units.records().end(),
                        [&](const UnitRecord& r) { return r.macAddress == mac; });
}

bool searchUnits(const Services& services, RunState& state, UnitSink& sink) {
    const int address = keys::IpAddress.read(services.settings);
    const bool directed = keys::UseCheckFlg.read(services.settings) == 1;

    // Clearing comes before the send so that every reply lands in an empty list, and the repaint
    // shows the emptied list during the wait.
    state.units.clearUnits();
    state.currentDestination = directed ? static_cast<std::uint32_t>(address) : kBroadcastAddress;
    sink.clearRows();
    services.waitUi.repaint();

    std::unique_ptr<DatagramLink> link = services.links.create();
    // Three bytes: the frame mark, the search letter, and 1 for a directed search or 0 for a
    // broadcast.
    const std::uint8_t request[3] = {kFrameMark, cmd::Search, static_cast<std::uint8_t>(directed ? 1 : 0)};
    // Datagrams already waiting are no replies to this search.
    if (!link->discardPending() || !link->send(state.currentDestination, kUnitPort, request, sizeof request))
        return false;

    // The reply state is not used: once the request went out the search counts as done, even if no
    // unit answers.
    waitReply(
        services, *link, cmd::Search,
        [&](std::span<const std::uint8_t> datagram) {
            const UnitRecord record = decodeSearchReply(datagram.data(), datagram.size());
            // Asked for every reply: the maintenance file may come or go during a search.
            const bool serviceFile = serviceFileExists(state.workingDirectory);
            if (!acceptModel(state.env, record.modelCode, serviceFile) || !isNewUnit(state.units, record.macAddress))
                return;
            // The row index is the unit count before addUnit, so rows are zero-based and match the
            // unit's place in the list; the first accepted unit goes to row 0.
            sink.addUnitRow(state.units.unitCount(), record);
            state.units.addUnit(record);
            services.waitUi.repaint();
        },
        0, state.env.fastSearch == 1 ? Intake::AllQueued : Intake::OnePerPause);
    // The link stays open through the whole wait and is closed only once the quiet period has
    // ended it.
    link->close();
    return true;
}

} // namespace orvex
