/*
 * Builds the byte frames of the firmware requests. Each frame starts with a shared nine-byte
 * header, then adds either length-prefixed texts or an offset, length, chunk and CRC. Builders
 * that take texts check every length first and return nothing rather than a partial frame.
 */
#include "core/firmware/FirmwareRequests.h"

#include "core/firmware/Crc16.h"

#include <algorithm>

namespace orvex {

namespace {
constexpr std::uint8_t kMark = 0x88;
constexpr std::uint8_t kFirmwareLetter = 'C', kStartLetter = 0x60, kChunkLetter = 0x61, kEndLetter = 0x62;
constexpr std::size_t kMaxCounted = 255;

std::vector<std::uint8_t> header(std::uint8_t letter, const UnitMac& mac) {
    // Nine bytes for a six-byte MAC: the mark, the letter, a zero byte at index 2, then the MAC at
    // indices 3 to 8.
    std::vector<std::uint8_t> b(3 + mac.size(), 0x00);
    b[0] = kMark;
    b[1] = letter;
    std::copy(mac.begin(), mac.end(), b.begin() + 3);
    return b;
}

void appendCounted(std::vector<std::uint8_t>& b, const std::string& text) {
    // Both callers run fits first, so the length always fits in its one byte.
    b.push_back(static_cast<std::uint8_t>(text.size()));
    b.insert(b.end(), text.begin(), text.end());
}

bool fits(const std::string& text) {
    return text.size() <= kMaxCounted;
}

// Low byte first: offset 0x1234 with width 4 gives 34 12 00 00.
void appendLittle(std::vector<std::uint8_t>& b, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i)
        b.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}
} // namespace

std::optional<std::vector<std::uint8_t>> buildFirmwareStartRequest(const UnitMac& mac, const std::string& user,
                                                                   const std::string& password,
                                                                   const std::string& fileName) {
    if (!fits(user) || !fits(password) || !fits(fileName))
        return std::nullopt;
    std::vector<std::uint8_t> b = header(kFirmwareLetter, mac);
    appendCounted(b, user);
    appendCounted(b, password);
    appendCounted(b, fileName);
    return b;
}

std::optional<std::vector<std::uint8_t>> buildLoaderStart(const UnitMac& mac, const std::string& nameText,
                                                          const std::string& passwordText) {
    if (!fits(nameText) || !fits(passwordText))
        return std::nullopt;
    std::vector<std::uint8_t> b = header(kStartLetter, mac);
    appendCounted(b, nameText);
    appendCounted(b, passwordText);
    return b;
}

std::uint16_t loaderChunkCrc(std::span<const std::uint8_t> chunk) {
    // Zeroed area: a 100-byte last chunk is checked as those 100 bytes followed by 156 zeros.
    std::array<std::uint8_t, kLoaderChunkSize> area{};
    std::copy_n(chunk.begin(), std::min(chunk.size(), area.size()), area.begin());
    return crc16Modbus(area);
}

std::vector<std::uint8_t> buildLoaderChunk(const UnitMac& mac, std::uint32_t offset,
                                           std::span<const std::uint8_t> chunk) {
    // Longer spans are cut to 256 bytes, so the length field and the CRC describe only what is
    // sent.
    chunk = chunk.first(std::min(chunk.size(), kLoaderChunkSize));
    std::vector<std::uint8_t> b = header(kChunkLetter, mac);
    // 17 bytes surround the data (9 header, 4 offset, 2 length, 2 CRC), so a full chunk makes 273
    // bytes.
    b.reserve(kLoaderChunkOverhead + chunk.size());
    appendLittle(b, offset, 4);
    appendLittle(b, static_cast<std::uint32_t>(chunk.size()), 2);
    b.insert(b.end(), chunk.begin(), chunk.end());
    appendLittle(b, loaderChunkCrc(chunk), 2);
    return b;
}

std::vector<std::uint8_t> buildLoaderEnd(const UnitMac& mac) {
    return header(kEndLetter, mac);
}

} // namespace orvex
