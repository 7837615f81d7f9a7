#pragma once

namespace orvex {

// The system's sockets layer for the whole run: Winsock started at a program's start (and
// stopped at its end) on Windows, where a program whose start fails shows message 104 and ends;
// nothing to start elsewhere. Each UdpLink also starts and stops it around its own socket.
class SocketsLayer {
public:
    SocketsLayer();
    ~SocketsLayer();
    SocketsLayer(const SocketsLayer&) = delete;
    SocketsLayer& operator=(const SocketsLayer&) = delete;

    bool started() const { return m_started; }

    // The message shown when the start fails.
    static constexpr int kStartFailedMessage = 104;

private:
    bool m_started = false;
};

} // namespace orvex
