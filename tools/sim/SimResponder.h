#pragma once
#include "SimUnits.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvex::sim {

// One reply a unit sends, `delayMs` after the request arrived.
struct SimReply {
    int delayMs = 0;
    std::vector<std::uint8_t> bytes;
};

// The replies of all units to one received datagram, in sending order. Datagrams that are not
// requests of the unit protocol (no 0x88 mark, or a reply letter) get no answer, so two
// simulators never answer each other. A settings write changes the unit's stored settings; firmware
// requests advance the addressed unit's loader state.
std::vector<SimReply> respond(std::vector<SimUnit>& units, const std::uint8_t* data, std::size_t length);

} // namespace orvex::sim
