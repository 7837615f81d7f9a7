#pragma once
#include <cstddef>
#include <cstdint>

namespace orvex {

inline constexpr std::uint16_t kUnitPort = 9090;
inline constexpr std::size_t kReceiveBufferSize = 1024;

// The transport of one exchange with the units (UdpLink in production, scripted in tests).
class DatagramLink {
public:
    virtual ~DatagramLink() = default;
    // Sends one datagram; false only when the link could not be opened (already reported).
    virtual bool send(std::uint32_t destination, std::uint16_t port, const std::uint8_t* data, std::size_t length) = 0;
    // One waiting datagram: its byte count, 0 when none is waiting, -1 after a reported error.
    virtual int receive(std::uint8_t* buffer, std::size_t capacity) = 0;
    virtual bool close() = 0;
    // Waits up to `milliseconds` for a datagram, returning as soon as one is receivable. False
    // when the link cannot wait this way; the caller then pauses on its clock instead.
    virtual bool waitReadable(int milliseconds) {
        (void)milliseconds;
        return false;
    }
    // Datagrams longer than the receive buffer that receive() read and dropped since the link was
    // made: no unit reply is that long, so such a datagram is no reply and never a receive error.
    virtual int droppedOverlong() const { return 0; }
    // Reads and drops every datagram already waiting (late replies to an earlier exchange), so
    // that the wait for the next request sees only what arrives after it. Opens a closed link;
    // false only when it could not be opened (already reported).
    virtual bool discardPending() { return true; }
};

} // namespace orvex
