/*
 * Converts CommSettings records to and from the big-endian byte layouts of settings replies and
 * write frames. Fixed runs of fields are WireField tables of member pointers, and readFields and
 * writeFields walk a table in order, so a table's order is the wire order. The identity part,
 * option block and QM9 cassette tail place the variable-length name and access text, and the unit
 * arrays, around those tables. Static asserts tie each table's summed widths to the declared block
 * sizes, so a field added or widened without a size change fails to compile.
 */
#include "core/commset/CommSettingsWire.h"

#include <array>

namespace orvex::commset_wire {

namespace {
using S = CommSettings;

// clang-format off
constexpr WireField kChannelBlock[] = {
    {&S::protocolFlags, 1, 1},  // the low byte
    {&S::connectionFlags, 1, 1},
    {&S::serverPort, 2, 2},
    {&S::serverIdleTime, 2, 2},
    {&S::peerAddress, 4, 4},
    // Destination port, source port, client idle time, retry interval: the wire order differs from
    // the record's.
    {&S::peerPort, 2, 2},
    {&S::localPort, 2, 2},
    {&S::clientIdleTime, 2, 2},
    {&S::retryInterval, 2, 2},
};

// This is the 14-byte head of the option block. readOptionBlock and writeOptionBlock follow it
// with the unit address table and the two bit arrays.
constexpr WireField kOptionBlockHead[] = {
    {&S::optResponseTimeout, 2, 2},
    {&S::optEndWaitTime, 2, 2},
    {&S::optEndCodeLink, 1, 1},
    {&S::optEndCodeGeneral, 1, 1},
    {&S::infoAreaStart, 2, 2},
    {&S::netInfoNotify, 1, 1},
    {&S::connInfoCheck, 1, 1},
    {&S::checkAreaWords, 2, 2},
    {&S::netInfoCheck, 1, 1},
    {&S::useUnitTable, 1, 1},
};

// The converter sends several 16-bit fields as their low byte.
constexpr WireField kConverterTail[] = {
    {&S::endWaitTime, 1, 1},
    {&S::serialFormat, 1, 1},
    {&S::serialExtra, 1, 1},
    {&S::endCode, 1, 1},
    {&S::flowControl, 1, 1},
    {&S::receiveTimeout, 2, 2},
    {&S::protocolFlags2, 1, 1},
    {&S::connectionFlags2, 1, 1},
    {&S::serverPort2, 2, 2},
    {&S::serverIdleTime2, 2, 2},
    {&S::peerAddress2, 4, 4},
    {&S::peerPort2, 2, 2},
    {&S::localPort2, 2, 2},
    {&S::clientIdleTime2, 2, 2},
    {&S::retryInterval2, 2, 2},
    {&S::baudCode2, 1, 1},
    {&S::endWaitTime2, 1, 1},
    {&S::serialFormat2, 1, 1},
    {&S::serialExtra2, 1, 1},
    {&S::endCode2, 1, 1},
    {&S::flowControl2, 1, 1},
    {&S::receiveTimeout2, 2, 2},
    {&S::delayLoopCount, 1, 1},
};

// Two entries are wider on the wire than a reply keeps: outputRegister and spareLong take 4 bytes
// but decode to their low 2. A write frame sends all 4 bytes.
constexpr WireField kDisplacementTail[] = {
    {&S::baudCode, 1, 1},
    {&S::serialFormat, 1, 1},
    {&S::spareWord3, 2, 2},
    {&S::receiveTimeout, 2, 2},
    {&S::endWaitTime, 2, 2},
    {&S::endCode, 1, 1},
    {&S::baudCode2, 1, 1},
    {&S::serialFormat2, 1, 1},
    {&S::delayLoopCount, 2, 2},
    {&S::receiveTimeout2, 2, 2},
    {&S::endWaitTime2, 2, 2},
    {&S::endCode2, 1, 1},
    {&S::continuousOutput, 1, 1},
    {&S::outputContent, 1, 1},
    {&S::protocolCode, 1, 1},
    {&S::outputRegister, 4, 2}, // the unit reports the register in the low 16 bits only
    {&S::stationNumber, 2, 2},
    {&S::outputInterval, 2, 2},
    {&S::responseTimeout, 2, 2},
    {&S::operatingMode, 1, 1},
    {&S::spareByte, 1, 1},
    {&S::spareLong, 4, 2},
    {&S::spareWord2, 2, 2},
    {&S::precision, 1, 1},
};

// Its widths sum to 25. With 20 four-byte addresses, 20 two-byte ports and two 4-byte bit arrays,
// the tail comes to 25 + 80 + 40 + 8 = 153 bytes.
constexpr WireField kQm9CassetteTailHead[] = {
    {&S::baudCode, 1, 1},
    {&S::serialFormat, 1, 1},
    {&S::spareWord, 2, 2},
    {&S::receiveTimeout, 2, 2},
    {&S::endWaitTime, 2, 2},
    {&S::endCode, 1, 1},
    {&S::baudCode2, 1, 1},
    {&S::serialFormat2, 1, 1},
    {&S::delayLoopCount, 2, 2},
    {&S::receiveTimeout2, 2, 2},
    {&S::endWaitTime2, 2, 2},
    {&S::endCode2, 1, 1},
    {&S::protocolFlags2, 1, 1},
    {&S::connectionFlags2, 1, 1},
    {&S::serverPort2, 2, 2},
    {&S::serverIdleTime2, 2, 2},
    {&S::useUnitTable, 1, 1},
};
// clang-format on

constexpr std::size_t layoutSize(std::span<const WireField> fields) {
    // Sums the wire widths, not decodedWidth. For example, the channel block gives
    // 1+1+2+2+4+2+2+2+2 = 18.
    std::size_t n = 0;
    for (const WireField& f : fields)
        n += f.width;
    return n;
}
static_assert(layoutSize(kChannelBlock) == kChannelBlockSize);
static_assert(layoutSize(kOptionBlockHead) + 4 * kUnitTableSize + 2 * kUnitBitBytes == kOptionBlockSize);
static_assert(layoutSize(kConverterTail) == kConverterTailSize);
static_assert(layoutSize(kDisplacementTail) == kDisplacementTailSize);
static_assert(layoutSize(kQm9CassetteTailHead) + 4 * kQm9UnitEntries + 2 * kQm9UnitEntries + 2 * kQm9BitBytes ==
              kQm9CassetteTailSize);

std::uint32_t lowBytes(std::uint32_t value, std::size_t count) {
    // A count of 4 or more returns the value whole, which also avoids shifting a 32-bit value by
    // 32. Otherwise count 2, for example, keeps value & 0xFFFF, so 0x12345678 becomes 0x5678.
    return count >= 4 ? value : value & ((std::uint32_t{1} << (8 * count)) - 1);
}

void readBytes(WireReader& reader, std::uint8_t* out, std::size_t count) {
    // Each byte goes through take(1), so bytes past the datagram's end come out as 0, like any
    // other read.
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<std::uint8_t>(reader.take(1));
}
} // namespace

std::uint32_t WireReader::take(std::size_t width) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value = value << 8 | byteAt(m_pos + i);
    m_pos += width;
    return value;
}

void WireWriter::put(std::uint32_t value, std::size_t width) {
    // Counts down from the top byte kept: value 0x0102 with width 2 appends 0x01, then 0x02. Bytes
    // above width are dropped.
    for (std::size_t i = width; i-- > 0;)
        m_bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::span<const WireField> channelBlock() {
    return kChannelBlock;
}
std::span<const WireField> optionBlockHead() {
    return kOptionBlockHead;
}
std::span<const WireField> converterTail() {
    return kConverterTail;
}
std::span<const WireField> displacementTail() {
    return kDisplacementTail;
}
std::span<const WireField> qm9CassetteTailHead() {
    return kQm9CassetteTailHead;
}

void readFields(WireReader& reader, std::span<const WireField> fields, CommSettings& settings, bool wholeValues) {
    for (const WireField& f : fields) {
        // The narrowing happens before the cast, so in a reply a field whose decodedWidth is below
        // its width loses its high bytes.
        const std::uint32_t value = lowBytes(reader.take(f.width), wholeValues ? f.width : f.decodedWidth);
        std::visit(
            [&](auto member) {
                // The visit resolves to the member's own type, so one table can mix 8-, 16- and
                // 32-bit members, signed and unsigned. The value is cast to that type.
                settings.*member = static_cast<std::remove_reference_t<decltype(settings.*member)>>(value);
            },
            f.member);
    }
}

void writeFields(WireWriter& writer, std::span<const WireField> fields, const CommSettings& settings) {
    for (const WireField& f : fields)
        std::visit([&](auto member) { writer.put(static_cast<std::uint32_t>(settings.*member), f.width); }, f.member);
}

bool readIdentity(WireReader& r, CommSettings& s) {
    for (std::uint8_t& b : s.macAddress)
        b = static_cast<std::uint8_t>(r.take(1));
    const std::size_t n = r.take(1);
    // The length is checked before any name byte is stored, so an oversized length never writes
    // past the record's arrays. A refusal leaves the MAC address already overwritten, and for the
    // access text the name as well.
    if (n > kSettingsNameMax)
        return false;
    s.unitName.fill(0);
    s.nameLength = static_cast<std::uint8_t>(n);
    readBytes(r, reinterpret_cast<std::uint8_t*>(s.unitName.data()), n);
    const std::size_t m = r.take(1);
    if (m > kAccessTextMax)
        return false;
    s.accessText.fill(0);
    s.accessLength = static_cast<std::int32_t>(m);
    readBytes(r, s.accessText.data(), m);
    s.dhcp = static_cast<std::uint8_t>(r.take(1));
    s.ipAddress = r.take(4);
    s.subnetMask = r.take(4);
    s.defaultGateway = r.take(4);
    return true;
}

void writeIdentity(WireWriter& w, const CommSettings& s) {
    // N and M come from the views' sizes, so each length byte matches the bytes that follow it.
    w.putBytes(s.macAddress);
    const std::string_view name = s.nameView();
    w.put(static_cast<std::uint32_t>(name.size()), 1);
    w.putBytes(std::span(reinterpret_cast<const std::uint8_t*>(name.data()), name.size()));
    const std::span<const std::uint8_t> access = s.accessView();
    w.put(static_cast<std::uint32_t>(access.size()), 1);
    w.putBytes(access);
    w.put(s.dhcp, 1);
    w.put(s.ipAddress, 4);
    w.put(s.subnetMask, 4);
    w.put(s.defaultGateway, 4);
}

void readOptionBlock(WireReader& reader, CommSettings& s) {
    readFields(reader, kOptionBlockHead, s);
    for (std::uint32_t& address : s.unitAddress)
        address = reader.take(4);
    readBytes(reader, s.unitEnabledBits.data(), kUnitBitBytes);
    readBytes(reader, s.unitEeBits.data(), kUnitBitBytes);
}

void writeOptionBlock(WireWriter& writer, const CommSettings& s) {
    writeFields(writer, kOptionBlockHead, s);
    for (std::uint32_t address : s.unitAddress)
        writer.put(address, 4);
    writer.putBytes(s.unitEnabledBits);
    writer.putBytes(s.unitEeBits);
}

void readQm9CassetteTail(WireReader& reader, CommSettings& s) {
    readFields(reader, kQm9CassetteTailHead, s);
    for (std::size_t i = 0; i < kQm9UnitEntries; ++i)
        s.unitAddress[i] = reader.take(4);
    for (std::size_t i = 0; i < kQm9UnitEntries; ++i)
        s.unitPort[i] = static_cast<std::int32_t>(reader.take(2));
    // Only the first kQm9BitBytes of each bit array are read, and the rest of the record's arrays
    // keep their earlier contents. The writer sends the same prefix.
    readBytes(reader, s.unitEnabledBits.data(), kQm9BitBytes);
    readBytes(reader, s.unitEeBits.data(), kQm9BitBytes);
}

void writeQm9CassetteTail(WireWriter& writer, const CommSettings& s) {
    writeFields(writer, kQm9CassetteTailHead, s);
    for (std::size_t i = 0; i < kQm9UnitEntries; ++i)
        writer.put(s.unitAddress[i], 4);
    for (std::size_t i = 0; i < kQm9UnitEntries; ++i)
        writer.put(static_cast<std::uint32_t>(s.unitPort[i]), 2);
    writer.putBytes(std::span(s.unitEnabledBits).first(kQm9BitBytes));
    writer.putBytes(std::span(s.unitEeBits).first(kQm9BitBytes));
}

} // namespace orvex::commset_wire
