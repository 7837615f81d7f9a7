#include "core/address/AddressCommand.h"

#include "core/address/AddressFamilies.h"
#include "core/commands/Services.h"
#include "core/settings/SettingsKeys.h"
#include "core/protocol/Frame.h"
#include "core/protocol/ReplyWait.h"

namespace orvex {

namespace {
constexpr int kSelectUnitMessage = 10103;

// One exchange over a fresh link: send to currentDestination, wait for the single reply, close.
CommandResult exchange(const Services& services, const RunState& state, const std::vector<std::uint8_t>& request,
                       std::uint8_t letter) {
    std::unique_ptr<DatagramLink> link = services.links.create();
    if (!link->send(state.currentDestination, kUnitPort, request.data(), request.size())) {
        link->close();
        return {CommandEnd::SendFailed, 0};
    }
    const int replyState = waitReply(services, *link, letter);
    link->close();
    return {CommandEnd::Replied, replyState};
}
} // namespace

CommandResult runSetIp(const Services& services, RunState& state, const UnitRecord* selected,
                       AddressDialogRunner& dialog) {
    if (!selected) {
        warn(services.messages, services.texts, kSelectUnitMessage);
        return {CommandEnd::NoSelection, 0};
    }
    const UnitRecord record = *selected;
    const AddressSettings initial = initialAddressSettings(record, readUnitAccess(services.settings));
    std::optional<AddressSettings> confirmed = dialog.run(record, initial);
    if (!confirmed)
        return {CommandEnd::Cancelled, 0};
    const bool directed = keys::UseCheckFlg.read(services.settings) == 1;
    return exchange(services, state, buildAddressRequest(record, *confirmed, directed), cmd::SetIp);
}

CommandResult runSetMac(const Services& services, RunState& state, const UnitRecord* selected, bool reportNoSelection,
                        MacDialogRunner& dialog) {
    if (!selected) {
        if (reportNoSelection)
            warn(services.messages, services.texts, kSelectUnitMessage);
        return {CommandEnd::NoSelection, 0};
    }
    const UnitRecord record = *selected;
    const UnitAccess access = readUnitAccess(services.settings);
    std::optional<MacAddress> newMac = dialog.run(record, {access.macUser, access.macPassword});
    if (!newMac)
        return {CommandEnd::Cancelled, 0};
    return exchange(services, state, buildMacRequest(record, *newMac, access), cmd::SetMac);
}

} // namespace orvex
