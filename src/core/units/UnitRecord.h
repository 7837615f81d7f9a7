#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace orvex {

// One found unit as decoded from a search reply. A plain value: zeroed, then filled.
struct UnitRecord {
    std::uint8_t dhcp = 0;
    std::uint32_t ipAddress = 0; // host order, first octet most significant
    std::uint32_t subnetMask = 0;
    std::uint32_t defaultGateway = 0;
    std::array<std::uint8_t, 6> macAddress{};
    std::array<std::uint8_t, 2> firmwareVersion{};
    std::array<std::uint8_t, 2> listenPort{}; // big-endian, as received
    std::uint8_t operatingState = 0;
    std::uint8_t nameLength = 0;
    std::array<char, 101> unitName{}; // CP932 bytes, at most 100 and a terminator
    std::array<std::uint8_t, 2> listenPort2{};
    std::uint8_t modelCode = 0;
    std::uint8_t status = 0;
    std::array<std::uint8_t, 2> subVersion{};
    std::uint8_t statusDetail = 0;

    // The name bytes up to the terminator (CP932).
    std::string nameBytes() const { return std::string(unitName.data()); }
    // The name bytes as the unit sent them: nameLength bytes, NUL bytes inside the name included
    // (never fewer than up to the terminator, never more than 100).
    std::string wireName() const {
        const std::size_t held = std::max<std::size_t>(nameLength, ::strnlen(unitName.data(), unitName.size() - 1));
        return std::string(unitName.data(), std::min(held, unitName.size() - 1));
    }
    std::uint16_t port1() const { return static_cast<std::uint16_t>(listenPort[0] << 8 | listenPort[1]); }
    std::uint16_t port2() const { return static_cast<std::uint16_t>(listenPort2[0] << 8 | listenPort2[1]); }
    bool operator==(const UnitRecord&) const = default;
};

} // namespace orvex
