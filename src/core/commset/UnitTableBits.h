#pragma once
#include "core/commset/CommSettings.h"

#include <cstddef>

namespace orvex {

// The bit sets of the destination unit-number table (unitEnabledBits, unitEeBits): unit number
// n + 1 is bit (n mod 8) of byte (n div 8), bit 0 the least significant.
inline bool unitBit(const std::array<std::uint8_t, kUnitBitBytes>& bits, std::size_t n) {
    return n / 8 < bits.size() && (bits[n / 8] >> (n % 8) & 1u) != 0;
}

inline void setUnitBit(std::array<std::uint8_t, kUnitBitBytes>& bits, std::size_t n, bool on) {
    if (n / 8 >= bits.size())
        return;
    const auto mask = static_cast<std::uint8_t>(1u << (n % 8));
    bits[n / 8] = static_cast<std::uint8_t>(on ? bits[n / 8] | mask : bits[n / 8] & ~mask);
}

} // namespace orvex
