#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

namespace orvex::sim {

struct SimUnit;

// Result codes a simulated unit gives for a firmware request it cannot take.
inline constexpr std::uint8_t kSimFormatError = 1; // malformed request, bad CRC, chunk out of order
inline constexpr std::uint8_t kSimLoginError = 2;  // wrong loader password

// True for the letters of the firmware update: 'C' and the loader's 0x60, 0x61, 0x62.
bool isFirmwareLetter(std::uint8_t letter);

// The unit side of the firmware update, for a request already addressed to `unit` by its MAC:
// the result code to answer with, or nothing for no answer. The loader's state (start taken, next
// offset, bytes taken) lives in the unit. Every data request is checked: start taken, length
// field and datagram length agree, the offset continues the image, and the CRC over the chunk
// area (the chunk, zero-filled to 256 bytes) matches. The unit file's knobs override per step:
// "results" per letter, "chunkResults" per offset, "silentChunks", "loaderPassword".
std::optional<std::uint8_t> firmwareResult(SimUnit& unit, const std::uint8_t* data, std::size_t length);

} // namespace orvex::sim
