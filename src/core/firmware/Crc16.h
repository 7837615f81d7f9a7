#pragma once
#include <cstdint>
#include <span>

namespace orvex {

// CRC-16/MODBUS: reflected polynomial 0xA001, initial value 0xFFFF, no final inversion. The check
// value of the ASCII digits "123456789" is 0x4B37.
std::uint16_t crc16Modbus(std::span<const std::uint8_t> bytes);

} // namespace orvex
