#pragma once
#include <cstddef>
#include <cstdint>

namespace orvex {

inline constexpr std::uint8_t kFrameMark = 0x88;

// Command letters of the unit protocol.
namespace cmd {
inline constexpr std::uint8_t Search = '@', SetIp = 'A', SetMac = 'B', Firmware = 'C', ReadShort = 'P', Write = 'Q',
                              ReadAddressed = 'R', WriteAddressed = 'S', Output = 'f', LoadStart = 0x60,
                              LoadChunk = 0x61, LoadEnd = 0x62;
}

// Reply states beyond the units' result codes.
inline constexpr int kStateNotAFrame = -1;
inline constexpr int kStateWrongLetter = 5;
inline constexpr int kStateNotFinal = 7;
inline constexpr int kStateTimeout = 10;
inline constexpr int kStateInitial = 255;

// Judges a received datagram against the outstanding command letter: -1 when it is not a frame
// of this protocol, 5 when its reply letter is not accepted for the command, else its result
// code (byte 2). Datagrams shorter than 3 bytes read their missing bytes as 0.
int classifyReply(std::uint8_t letter, const std::uint8_t* data, std::size_t length);

// True when the command letter's wait collects replies for a quiet period ('@', 'P', 'R').
bool isCollectingWait(std::uint8_t letter);

} // namespace orvex
