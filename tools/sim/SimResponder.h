#pragma once
#include "SimUnits.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvex::sim {

// One reply a unit sends, `delayMs` after the request arrived: to the asker, or by broadcast to
// the asker's port.
struct SimReply {
    int delayMs = 0;
    std::vector<std::uint8_t> bytes;
    bool broadcast = false;
};

// The replies of all units to one received datagram, in sending order. Datagrams that are not
// requests of the unit protocol (no 0x88 mark, or a reply letter) get no answer, so two
// simulators never answer each other. A unit that answers an 'A' or 'B' request with result 0
// takes the change (address, mask, gateway, DHCP flag, name, a display's port; the MAC address),
// so that the next search shows it. Firmware requests advance the addressed unit's loader state;
// a settings write changes the unit's stored settings.
std::vector<SimReply> respond(std::vector<SimUnit>& units, const std::uint8_t* data, std::size_t length);

} // namespace orvex::sim
