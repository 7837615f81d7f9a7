#pragma once
#include "core/protocol/DatagramLink.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvex {

class Messages;
class SettingsStore;
class StringTable;
struct Services;

// The datagram endpoint of one exchange with the units: an IPv4 UDP socket, non-blocking, with
// broadcast and address reuse, optionally bound to the chosen PC address on port 9090. A bound
// link also takes the replies that units send by broadcast to port 9090, as long as they arrive
// on the chosen address's interface (on Linux a socket bound to a unicast address never sees
// them; two more sockets bound to the limited and the interface's broadcast address do).
//
// Constructed closed; the first send or receive opens it. The settings "OwnIPCheck", "OwnIP",
// "use_checkflg" and "ipaddress" are read afresh at every open and every send. Every failure is
// shown through the Messages service where it happens.
class UdpLink : public DatagramLink {
public:
    UdpLink(const SettingsStore& settings, Messages& messages, const StringTable& texts);
    explicit UdpLink(const Services& services);
    // Closes a socket that is still open, without a message (every operation closes its link
    // itself; this only keeps an early return from leaking the socket).
    ~UdpLink() override;
    UdpLink(const UdpLink&) = delete;
    UdpLink& operator=(const UdpLink&) = delete;

    // In directed mode ("use_checkflg" 1) the datagram goes to "ipaddress" whatever the
    // destination passed. False only when the link could not be opened.
    bool send(std::uint32_t destination, std::uint16_t port, const std::uint8_t* data, std::size_t length) override;
    // A datagram longer than `capacity` is no unit reply: it is dropped and counted
    // (droppedOverlong), without a message, and the next one is read. Other receive errors show
    // message 10102 (receiving failed) with the system's code.
    int receive(std::uint8_t* buffer, std::size_t capacity) override;
    // Closing a link that is not open does nothing and succeeds.
    bool close() override;
    // Blocks on the open socket for at most `milliseconds` (a worker thread's wait); false, without
    // waiting, while the link is closed.
    bool waitReadable(int milliseconds) override;
    int droppedOverlong() const override { return m_droppedOverlong; }
    bool discardPending() override;

    bool isOpen() const { return m_socket != kClosed; }

    // The receive buffer asked of the system: room for a burst of replies from hundreds of units
    // (the kernel counts each datagram with its bookkeeping, far above its payload).
    static constexpr int kReceiveBufferBytes = 1 << 20;

    // Over-long datagrams one receive() call drops before it gives up for this poll.
    static constexpr int kOverlongPerReceive = 64;
    // Datagrams discardPending() reads at most.
    static constexpr int kDiscardLimit = 4096;

private:
    bool open();
    void showLiteral(const char* text);
    void openListeners(std::uint32_t localAddress);
    void closeListeners();

#ifdef _WIN32
    using Handle = std::uintptr_t;
    static constexpr Handle kClosed = ~Handle{0};
#else
    using Handle = int;
    static constexpr Handle kClosed = -1;
#endif

    // One read from a socket, without waiting. With `onlyInterface` (not 0) a datagram that
    // arrived on another interface is Elsewhere.
    struct Received {
        enum Kind { Nothing, Datagram, Overlong, Elsewhere, Error } kind;
        int bytes;
        int error;
    };
    static Received receiveOne(Handle socket, std::uint8_t* buffer, std::size_t capacity, unsigned onlyInterface);

    const SettingsStore& m_settings;
    Messages& m_messages;
    const StringTable& m_texts;
    Handle m_socket = kClosed;
    // A bound link's listeners on the broadcast addresses of its interface (Linux), and that
    // interface's index.
    std::vector<Handle> m_listeners;
    unsigned m_listenInterface = 0;
    int m_droppedOverlong = 0;
};

} // namespace orvex
