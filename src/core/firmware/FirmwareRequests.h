#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvex {

// The requests of the firmware update. Texts are passed as the bytes that go on the wire (the
// caller converts typed texts to the units' code page); each goes behind a one-byte length, so a
// text longer than 255 bytes cannot be sent and its builder returns nothing.
using UnitMac = std::array<std::uint8_t, 6>;

inline constexpr std::size_t kLoaderChunkSize = 256;
inline constexpr std::size_t kLoaderChunkOverhead = 17; // header, MAC, offset, length and CRC
inline constexpr std::size_t kLoaderEndSize = 9;

// The 'C' request that makes a unit install the image stored in its "/tmp": 0x88 'C' 0, the MAC,
// then the user name, the password and the file name, each behind its byte length (12 + U + P + F
// bytes). The user name and password are the ones the operator typed, not the FTP login.
std::optional<std::vector<std::uint8_t>> buildFirmwareStartRequest(const UnitMac& mac, const std::string& user,
                                                                   const std::string& password,
                                                                   const std::string& fileName);

// Loader start, 0x88 0x60 0, the MAC, the name and the password each behind its byte length
// (11 + N + P bytes). Accepted answer: 0x88 0xE0 0x00.
std::optional<std::vector<std::uint8_t>> buildLoaderStart(const UnitMac& mac, const std::string& nameText,
                                                          const std::string& passwordText);

// Loader data request for one chunk of at most 256 bytes: 0x88 0x61 0, the MAC, the offset (4
// bytes) and the chunk length (2 bytes), the chunk, its CRC (2 bytes); counters little-endian.
// 273 bytes for a full chunk.
std::vector<std::uint8_t> buildLoaderChunk(const UnitMac& mac, std::uint32_t offset,
                                           std::span<const std::uint8_t> chunk);

// The CRC a data request carries: CRC-16/MODBUS over the 256-byte chunk area. A shorter last
// chunk fills the first bytes of that area and the rest is zero, as in the zeroed frame buffer;
// the unit pads what it received the same way before it checks.
std::uint16_t loaderChunkCrc(std::span<const std::uint8_t> chunk);

// Loader end: 0x88 0x62 0 and the MAC, 9 bytes.
std::vector<std::uint8_t> buildLoaderEnd(const UnitMac& mac);

} // namespace orvex
