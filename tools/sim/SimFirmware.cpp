/*
 * Simulates the unit's side of a firmware update. firmwareResult checks each request by its letter
 * against the loader state kept in the unit, and lets per-letter and per-offset knobs replace the
 * result. The state advances only when both the check and the final result are zero. A start
 * resets the state and opens a session, each accepted chunk appends its bytes at the next offset,
 * and an end closes the session as complete.
 */
#include "SimFirmware.h"

#include "SimUnits.h"

#include "core/firmware/FirmwareRequests.h"

#include <span>
#include <string>

namespace orvex::sim {

namespace {

constexpr std::uint8_t kInstall = 'C', kStart = 0x60, kChunk = 0x61, kEnd = 0x62;
constexpr std::size_t kHeader = 9; // mark, letter, mode, MAC

// Little-endian: the bytes 34 12 with width 2 give 0x1234.
std::uint32_t little(const std::uint8_t* p, int width) {
    std::uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

// Walks the counted texts after the MAC; false when they do not end exactly at `length`.
bool countedTextsFill(const std::uint8_t* data, std::size_t length, int count, std::string* last = nullptr) {
    // The texts begin after the 9-byte header, each as a length byte followed by that many bytes.
    std::size_t pos = kHeader;
    for (int i = 0; i < count; ++i) {
        if (pos >= length)
            return false;
        const std::size_t n = data[pos];
        // The last text is captured, or left empty when it runs past `length`.
        if (last && i == count - 1)
            *last = pos + 1 + n <= length ? std::string(data + pos + 1, data + pos + 1 + n) : std::string();
        pos += 1 + n;
    }
    return pos == length;
}

std::uint8_t startResult(SimUnit& unit, const std::uint8_t* data, std::size_t length) {
    std::string password;
    if (!countedTextsFill(data, length, 2, &password))
        return kSimFormatError;
    // A unit with no loader password accepts any password.
    if (!unit.loaderPassword.empty() && password != unit.loaderPassword)
        return kSimLoginError;
    return 0;
}

std::uint8_t chunkResult(const SimLoaderState& state, const std::uint8_t* data, std::size_t length) {
    if (!state.started || length < kLoaderChunkOverhead)
        return kSimFormatError;
    // Offset in bytes 9..12, chunk length in 13..14, the chunk from byte 15, and a two-byte CRC
    // after it.
    const std::uint32_t offset = little(data + 9, 4);
    const std::size_t chunkLength = little(data + 13, 2);
    // The offset must equal the bytes taken so far, so chunks must arrive in order with no gap or
    // repeat.
    if (chunkLength == 0 || chunkLength > kLoaderChunkSize || length != kLoaderChunkOverhead + chunkLength ||
        offset != state.image.size())
        return kSimFormatError;
    const std::span<const std::uint8_t> chunk(data + 15, chunkLength);
    return little(data + 15 + chunkLength, 2) == loaderChunkCrc(chunk) ? 0 : kSimFormatError;
}

} // namespace

bool isFirmwareLetter(std::uint8_t letter) {
    return letter == kInstall || letter == kStart || letter == kChunk || letter == kEnd;
}

std::optional<std::uint8_t> firmwareResult(SimUnit& unit, const std::uint8_t* data, std::size_t length) {
    const std::uint8_t letter = data[1];
    SimLoaderState& state = unit.loader;
    std::uint8_t checked = kSimFormatError;
    std::optional<std::uint8_t> knob;
    if (auto it = unit.results.find(letter); it != unit.results.end())
        knob = it->second;

    if (letter == kInstall) {
        checked = countedTextsFill(data, length, 3) ? 0 : kSimFormatError;
    } else if (letter == kStart) {
        checked = startResult(unit, data, length);
    } else if (letter == kChunk) {
        // The offset is read early only to look up the knobs. A silenced offset gets no answer at
        // all.
        if (length >= 13) {
            const std::uint32_t offset = little(data + 9, 4);
            if (unit.silentChunks.count(offset))
                return std::nullopt;
            if (auto it = unit.chunkResults.find(offset); it != unit.chunkResults.end())
                knob = it->second;
        }
        checked = chunkResult(state, data, length);
    } else if (letter == kEnd) {
        checked = state.started && length == kLoaderEndSize ? 0 : kSimFormatError;
    }

    // A knob replaces the answer but never the check. For example, a knob of 0 on a malformed
    // chunk answers success without appending anything.
    const std::uint8_t result = knob.value_or(checked);
    if (result == 0 && checked == 0) {
        if (letter == kStart) {
            state = SimLoaderState{};
            state.started = true;
        } else if (letter == kChunk) {
            // The chunk without its 15-byte header and 2-byte CRC.
            state.image.insert(state.image.end(), data + 15, data + length - 2);
        } else if (letter == kEnd) {
            state.started = false;
            state.complete = true;
        }
    }
    return result;
}

} // namespace orvex::sim
