#pragma once
#include "core/protocol/DatagramLink.h"
#include "core/util/Clock.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace orvex::test {

// One answer of a simulated unit, `delayMs` after the request it answers.
struct LinkAnswer {
    int delayMs = 0;
    std::vector<std::uint8_t> bytes;
};

// A link whose peer answers each sent datagram through a function, on the given (fake) clock: the
// answers become receivable once their delay has passed. It records what was sent and when.
class RespondingLink : public DatagramLink {
public:
    using Peer = std::function<std::vector<LinkAnswer>(const std::vector<std::uint8_t>& request)>;
    RespondingLink(Clock& clock, Peer peer) : m_clock(clock), m_peer(std::move(peer)) {}

    bool send(std::uint32_t destination, std::uint16_t port, const std::uint8_t* data, std::size_t length) override;
    int receive(std::uint8_t* buffer, std::size_t capacity) override;
    bool close() override {
        ++closed;
        return true;
    }

    struct Sent {
        std::uint32_t destination;
        std::uint16_t port;
        std::vector<std::uint8_t> bytes;
        std::uint32_t at; // clock tick
    };
    std::vector<Sent> sent;
    int closed = 0;
    bool failSend = false; // send fails as when the link cannot open
    int receiveErrors = 0; // the next n receives fail with -1

private:
    Clock& m_clock;
    Peer m_peer;
    std::multimap<std::uint32_t, std::vector<std::uint8_t>> m_pending; // by due tick
};

} // namespace orvex::test
