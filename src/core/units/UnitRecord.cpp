/*
 * Formats the six MAC bytes as colon-separated upper-case hex pairs; the 17 characters and
 * terminator fill the buffer.
 */
#include "core/units/UnitRecord.h"

#include <cstdio>

namespace orvex {

std::string macToText(const std::array<std::uint8_t, 6>& mac) {
    char buf[18];
    std::snprintf(buf, sizeof buf, "%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    return buf;
}

} // namespace orvex
