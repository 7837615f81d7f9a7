#pragma once
#include "core/commset/CommSettings.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

namespace orvex::commset_wire {

// Reads big-endian values from one datagram, front to back. Bytes past the datagram's end read
// as 0 (as in the cleared receive buffer), so no read ever leaves the datagram.
class WireReader {
public:
    explicit WireReader(std::span<const std::uint8_t> datagram) : m_data(datagram) {}
    std::uint8_t byteAt(std::size_t offset) const { return offset < m_data.size() ? m_data[offset] : 0; }
    // The next `width` bytes (1 to 4) as one number; moves past them.
    std::uint32_t take(std::size_t width);
    void skip(std::size_t count) { m_pos += count; }
    void seek(std::size_t offset) { m_pos = offset; }
    std::size_t position() const { return m_pos; }

private:
    std::span<const std::uint8_t> m_data;
    std::size_t m_pos = 0;
};

// Appends big-endian values to a frame.
class WireWriter {
public:
    // The low `width` bytes (1 to 4) of the value, most significant first.
    void put(std::uint32_t value, std::size_t width);
    void putBytes(std::span<const std::uint8_t> bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }
    std::size_t size() const { return m_bytes.size(); }
    std::vector<std::uint8_t> take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};

using SettingsMember = std::variant<std::uint8_t CommSettings::*, std::uint16_t CommSettings::*,
                                    std::int32_t CommSettings::*, std::uint32_t CommSettings::*>;

// One field of a fixed layout: `width` bytes on the wire. A decoder keeps only the last
// `decodedWidth` of them (the low bytes); a frame carries all `width` bytes of the value.
struct WireField {
    SettingsMember member;
    std::uint8_t width;
    std::uint8_t decodedWidth;
};

// The layouts shared by the reply decoders and the frame builders.
std::span<const WireField> channelBlock();        // 18 bytes
std::span<const WireField> optionBlockHead();     // the first 14 of the option block's 436 bytes
std::span<const WireField> converterTail();       // 34 bytes
std::span<const WireField> displacementTail();    // 40 bytes
std::span<const WireField> qm9CassetteTailHead(); // the first 25 of the QM9 cassette tail's 153 bytes

inline constexpr std::size_t kChannelBlockSize = 18;
inline constexpr std::size_t kOptionBlockSize = 436;
inline constexpr std::size_t kConverterTailSize = 34;
inline constexpr std::size_t kDisplacementTailSize = 40;
inline constexpr std::size_t kQm9CassetteTailSize = 153;
inline constexpr std::size_t kQm9UnitEntries = 20; // unit numbers 1 to 20
inline constexpr std::size_t kQm9BitBytes = 4;

// Reads the fields in order. A reply keeps each field's decodedWidth low bytes; a write frame
// (`wholeValues`) carries every field's full width.
void readFields(WireReader& reader, std::span<const WireField> fields, CommSettings& settings,
                bool wholeValues = false);
void writeFields(WireWriter& writer, std::span<const WireField> fields, const CommSettings& settings);

// The identity part that follows the 3-byte header of replies and write frames alike: MAC
// address, N and the name bytes, M and the access bytes, DHCP byte, address, mask, gateway.
// Reading refuses (false) a name above 100 bytes or an access text above 17 bytes, which the
// record cannot hold; writing carries exactly the N and M bytes the record holds.
bool readIdentity(WireReader& reader, CommSettings& settings);
void writeIdentity(WireWriter& writer, const CommSettings& settings);

// The 436-byte option block and the 153-byte QM9 cassette tail, both ways.
void readOptionBlock(WireReader& reader, CommSettings& settings);
void writeOptionBlock(WireWriter& writer, const CommSettings& settings);
void readQm9CassetteTail(WireReader& reader, CommSettings& settings);
void writeQm9CassetteTail(WireWriter& writer, const CommSettings& settings);

} // namespace orvex::commset_wire
