// The firmware requests byte for byte.
#include "core/firmware/FirmwareRequests.h"
#include "core/firmware/Crc16.h"

#include <gtest/gtest.h>

#include <numeric>

namespace orvex {
namespace {

using Bytes = std::vector<std::uint8_t>;
// The six bytes of this MAC follow the three header bytes in every request, so expected frames
// spell them out at offsets 3 to 8.
const UnitMac kMac{0x00, 0xC0, 0x8F, 0x12, 0x34, 0x56};

// This joins the pieces in order, so an expected frame reads as header, length byte and text.
Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}
// This gives the raw characters with no terminator and no length, so each length byte is written
// as its own piece.
Bytes text(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

TEST(FirmwareStartRequest, TypedLoginAndTenCharacterFileNameMake30Bytes) {
    // 30 bytes = 9 for header and MAC, plus 1+5 for the login, 1+3 for the password and 1+10 for
    // the file name.
    auto r = buildFirmwareStartRequest(kMac, "admin", "qxv", "QMY_V2.bin");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->size(), 30u);
    EXPECT_EQ(*r, concat({{0x88, 'C', 0x00, 0x00, 0xC0, 0x8F, 0x12, 0x34, 0x56},
                          {0x05},
                          text("admin"),
                          {0x03},
                          text("qxv"),
                          {0x0A},
                          text("QMY_V2.bin")}));
}

TEST(FirmwareStartRequest, EmptyAndLongestTexts) {
    auto empty = buildFirmwareStartRequest(kMac, "", "", "f.bin");
    ASSERT_TRUE(empty);
    // An empty text becomes a lone zero length byte, hence the run {0, 0, 5}.
    EXPECT_EQ(*empty, concat({{0x88, 'C', 0x00}, Bytes(kMac.begin(), kMac.end()), {0, 0, 5}, text("f.bin")}));

    const std::string longest(255, 'n');
    auto full = buildFirmwareStartRequest(kMac, "u", "p", longest);
    ASSERT_TRUE(full);
    // 12 counts the header, the MAC and the three length bytes. Index 13 is the file name's length
    // byte, after "u" at 10 and "p" at 12.
    EXPECT_EQ(full->size(), 12u + 1 + 1 + 255);
    EXPECT_EQ((*full)[13], 0xFF);
    // A length byte cannot say 256: such a text is refused, never sent with a wrapped length.
    EXPECT_FALSE(buildFirmwareStartRequest(kMac, "u", "p", longest + "n"));
    // The 255-byte limit holds for the login and the password as well as for the file name.
    EXPECT_FALSE(buildFirmwareStartRequest(kMac, std::string(256, 'u'), "p", "f"));
    EXPECT_FALSE(buildFirmwareStartRequest(kMac, "u", std::string(256, 'p'), "f"));
}

TEST(LoaderRequests, StartCarriesNameAndPasswordBehindTheirLengths) {
    auto r = buildLoaderStart(kMac, "LINE-3", "JD-K4");
    ASSERT_TRUE(r);
    EXPECT_EQ(
        *r,
        concat(
            {{0x88, 0x60, 0x00, 0x00, 0xC0, 0x8F, 0x12, 0x34, 0x56}, {0x06}, text("LINE-3"), {0x05}, text("JD-K4")}));
    // 11 bytes = 9 for header and MAC, plus two length bytes.
    EXPECT_EQ(r->size(), 11u + 6 + 5);
    EXPECT_FALSE(buildLoaderStart(kMac, std::string(256, 'x'), "JD-K4"));
}

TEST(LoaderRequests, FullChunkIs273BytesWithLittleEndianCountersAndCrc) {
    Bytes chunk(256);
    std::iota(chunk.begin(), chunk.end(), 0); // 00 01 .. FF
    const std::uint16_t crc = crc16Modbus(chunk);
    // Bytes 9 to 12 hold the offset little-endian (00 23 01 00) and bytes 13 and 14 the length 256
    // (00 01). The data follows at 15 to 270 and the CRC, low byte first, at 271 and 272.
    const Bytes r = buildLoaderChunk(kMac, 0x00012300, chunk);
    ASSERT_EQ(r.size(), 273u);
    EXPECT_EQ(Bytes(r.begin(), r.begin() + 15),
              (Bytes{0x88, 0x61, 0x00, 0x00, 0xC0, 0x8F, 0x12, 0x34, 0x56, 0x00, 0x23, 0x01, 0x00, 0x00, 0x01}));
    EXPECT_EQ(Bytes(r.begin() + 15, r.begin() + 271), chunk);
    EXPECT_EQ(r[271], crc & 0xFF);
    EXPECT_EQ(r[272], crc >> 8);
}

TEST(LoaderRequests, ShortLastChunkCrcCoversTheZeroFilledChunkArea) {
    const Bytes chunk(232, 0xA5);
    Bytes area = chunk;
    area.resize(256, 0x00);
    const Bytes r = buildLoaderChunk(kMac, 768, chunk);
    ASSERT_EQ(r.size(), 17u + 232);
    // 768 is carried as 00 03 00 00 and 232 as E8 00. The frame is 249 bytes, so the CRC sits at
    // 247 and 248.
    EXPECT_EQ(Bytes(r.begin() + 9, r.begin() + 15), (Bytes{0x00, 0x03, 0x00, 0x00, 0xE8, 0x00}));
    // The CRC covers the chunk zero-filled to 256 bytes, not just the 232 bytes that are sent.
    const std::uint16_t crc = crc16Modbus(area);
    ASSERT_NE(crc, crc16Modbus(chunk)); // the fixture tells the two readings apart
    EXPECT_EQ(loaderChunkCrc(chunk), crc);
    EXPECT_EQ(r[249 - 2], crc & 0xFF);
    EXPECT_EQ(r[249 - 1], crc >> 8);
    // A full chunk is its own area.
    EXPECT_EQ(loaderChunkCrc(area), crc16Modbus(area));
}

TEST(LoaderRequests, EndIsNineBytes) {
    // The end request carries no payload, only the header and the MAC.
    EXPECT_EQ(buildLoaderEnd(kMac), (Bytes{0x88, 0x62, 0x00, 0x00, 0xC0, 0x8F, 0x12, 0x34, 0x56}));
}

} // namespace
} // namespace orvex
