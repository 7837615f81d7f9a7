/*
 * Simulates a datagram peer on a fake clock: send records each request and queues the peer's
 * answers by due tick, and receive hands out the earliest answer only once the clock has reached
 * that tick.
 */
#include "RespondingLink.h"

#include <algorithm>

namespace orvex::test {

bool RespondingLink::send(std::uint32_t destination, std::uint16_t port, const std::uint8_t* data, std::size_t length) {
    if (failSend)
        return false;
    const std::uint32_t now = m_clock.tickCount();
    sent.push_back({destination, port, std::vector<std::uint8_t>(data, data + length), now});
    if (m_peer)
        for (LinkAnswer& a : m_peer(sent.back().bytes))
            m_pending.emplace(now + static_cast<std::uint32_t>(a.delayMs), std::move(a.bytes));
    return true;
}

int RespondingLink::receive(std::uint8_t* buffer, std::size_t capacity) {
    if (receiveErrors > 0) {
        --receiveErrors;
        return -1;
    }
    // Returns 0 while nothing is due; answers due on the same tick come out in the order they were
    // queued.
    if (m_pending.empty() || m_pending.begin()->first > m_clock.tickCount())
        return 0;
    auto node = m_pending.extract(m_pending.begin());
    const std::vector<std::uint8_t>& d = node.mapped();
    // An answer longer than the buffer is cut to capacity, and the rest is dropped with the
    // extracted node.
    const std::size_t n = std::min(capacity, d.size());
    std::copy_n(d.begin(), n, buffer);
    return static_cast<int>(n);
}

} // namespace orvex::test
