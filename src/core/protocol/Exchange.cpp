#include "core/protocol/Exchange.h"

#include "core/protocol/DatagramLink.h"
#include "core/protocol/LinkFactory.h"
#include "core/protocol/ReplyWait.h"

namespace orvex {

CommandResult exchangeWithUnit(const Services& services, std::uint32_t destination,
                               std::span<const std::uint8_t> request, std::uint8_t letter) {
    std::unique_ptr<DatagramLink> link = services.links.create();
    // Datagrams already waiting (late replies to an earlier exchange) must not answer this request.
    if (!link->discardPending() || !link->send(destination, kUnitPort, request.data(), request.size())) {
        link->close();
        return {CommandEnd::SendFailed, 0};
    }
    const int replyState = waitReply(services, *link, letter, {}, request.size() > 1 ? request[1] : 0);
    link->close();
    return {CommandEnd::Replied, replyState};
}

} // namespace orvex
