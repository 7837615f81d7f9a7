#pragma once
#include "SimUnits.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace orvex::sim {

// The simulator's socket: UDP port 9090 of one address (0.0.0.0 takes broadcasts too). Answers go
// back to the sender's address and port; delayed answers are scheduled, so one unit's delay never
// holds up another's answer. BSD sockets or Winsock (the program starts Winsock).
class SimServer {
public:
    SimServer(std::vector<SimUnit> units, std::FILE* log) : m_units(std::move(units)), m_log(log) {}
    ~SimServer();
    SimServer(const SimServer&) = delete;
    SimServer& operator=(const SimServer&) = delete;

    // Binds the socket; false with a reason in `error`.
    bool open(std::uint32_t address, std::uint16_t port, std::string& error);
    // Serves until `durationMs` passed (negative: no bound) or SIGINT/SIGTERM arrived.
    void run(long durationMs);

private:
    void receiveAll(long nowMs);
    void logDatagram(const std::uint8_t* data, std::size_t length, std::uint32_t from, std::uint16_t port);

    std::vector<SimUnit> m_units;
    std::FILE* m_log;
    std::intptr_t m_socket = -1; // the system's socket handle (int or SOCKET)
};

} // namespace orvex::sim
