#pragma once
#include "core/units/UnitRecord.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace orvex {

// The most name bytes a UnitRecord holds (besides its terminator).
inline constexpr std::size_t kMaxNameBytes = 100;

// Decodes a search reply (bytes missing from a short datagram read as 0; at most 1024 bytes are
// looked at). A name length above 100 keeps the first 100 name bytes and nameLength says 100;
// the ports after the name are still taken from 32+N as the unit sent them.
UnitRecord decodeSearchReply(const std::uint8_t* data, std::size_t length);

// Encodes a search reply for a record (the simulator and tests use it). The name is the first
// nameLength bytes of unitName (at most 100); use setUnitName to set both.
std::vector<std::uint8_t> encodeSearchReply(const UnitRecord& record, std::uint8_t result = 0);

// Sets unitName and nameLength from CP932 name bytes, cut to 100 bytes.
void setUnitName(UnitRecord& record, std::string_view nameBytes);

} // namespace orvex
