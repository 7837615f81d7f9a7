// The unit-number table of the cassette options: the bit numbering, what dialog 166 allows for
// unit number 'EE', its address check and what a row of the option dialog's table shows.
#include "core/commset/UnitNumbers.h"
#include "CommsetTestData.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

using commset_test::selectedUnit;
using UnitBits = std::array<std::uint8_t, kUnitBitBytes>;

// Row r maps to byte r / 8 and mask 1 << (r % 8); row 98, for instance, lands in byte 12 (98 / 8)
// with bit 2 (98 % 8), which is mask 0x04.
TEST(UnitNumbers, BitNFollowsTheByteAndBitNumbering) {
    struct Case {
        std::size_t row;
        std::size_t byte;
        std::uint8_t mask;
    } cases[] = {{0, 0, 0x01}, {7, 0, 0x80}, {8, 1, 0x01}, {4, 0, 0x10}, {98, 12, 0x04}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        UnitBits bits{};
        bits.fill(0x00);
        setUnitBit(bits, c.row, true);
        UnitBits expected{};
        expected[c.byte] = c.mask;
        EXPECT_EQ(bits, expected);
        EXPECT_TRUE(unitBit(bits, c.row));
        // Starting again from all ones proves that clearing a row touches only its own bit and
        // leaves every other bit of the array set.
        bits.fill(0xFF);
        setUnitBit(bits, c.row, false);
        expected.fill(0xFF);
        expected[c.byte] = static_cast<std::uint8_t>(~c.mask);
        EXPECT_EQ(bits, expected);
        EXPECT_FALSE(unitBit(bits, c.row));
    }
    // Row 104 is the first row past byte 12; setting it must not write anything, and reading it
    // yields false.
    UnitBits bits{};
    setUnitBit(bits, 13 * 8, true); // beyond the set: nothing
    EXPECT_EQ(bits, UnitBits{});
    EXPECT_FALSE(unitBit(bits, 13 * 8));
}

// With code '%' the EE entry is available only when the first firmware byte is 0x01 and the second
// is above 0x10. So 0x01.0x11 passes, 0x01.0x10 fails, and a higher first byte such as 0x02 fails
// too. With code '-' every firmware passes.
TEST(UnitNumbers, EeIsAvailableByFirmwareOrAlwaysOnTheRzCassette) {
    struct Case {
        std::uint8_t code;
        std::array<std::uint8_t, 2> firmware;
        bool available;
    } cases[] = {
        {'%', {0x01, 0x20}, true},  {'%', {0x01, 0x11}, true},  {'%', {0x01, 0x10}, false}, {'%', {0x02, 0x05}, false},
        {'%', {0x00, 0x20}, false}, {'%', {0x01, 0x00}, false}, {'-', {0x01, 0x00}, true},  {'-', {0x02, 0x05}, true},
    };
    for (const Case& c : cases) {
        // The firmware bytes are printed as decimal numbers, so {0x01, 0x20} traces as 1.32.
        SCOPED_TRACE(testing::Message() << c.code << " " << int(c.firmware[0]) << "." << int(c.firmware[1]));
        EXPECT_EQ(unitEeSelectable(selectedUnit(c.code, c.firmware)), c.available);
    }
}

// Only the lower three octets decide. 0x00010203 and 0xFF010203 both pass, while 0x0A000000 fails
// like 0x00000000, and 0x0A0000FF fails as well.
TEST(UnitNumbers, AddressCheckLeavesTheFirstOctetAlone) {
    // Every refused address must compare equal to this one failure value, so the check's failure
    // does not vary with the address.
    const SettingsCheckFailure refused{61220, 1126, {}};
    struct Case {
        std::uint32_t address;
        bool ok;
    } cases[] = {{0x0A000000, false}, {0x00000000, false}, {0x0A0000FF, false},
                 {0x00010203, true},  {0xFF010203, true},  {0xC0A80114, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(checkUnitNumberAddress(c.address), c.ok ? std::nullopt : std::optional(refused));
    }
}

// A row's number is its index plus one. Its address comes from unitAddress, its tick from
// unitEnabledBits, and its EE text from unitEeBits: 61277 when the bit is set, 61278 when it is
// clear.
TEST(UnitNumbers, RowsShowTheTableWithOrWithoutOptionSettings) {
    CommSettings s;
    s.peerAddress = 0xC0A80164;
    s.unitAddress[0] = 0x0A000001;
    s.unitAddress[1] = 0xFFFFFFFF;
    setUnitBit(s.unitEnabledBits, 0, true);
    setUnitBit(s.unitEeBits, 1, true);

    const UnitTableRow first = unitTableRow(s, 0, true);
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(first.address, 0x0A000001u);
    EXPECT_TRUE(first.ticked);
    EXPECT_EQ(first.eeText, 61278);
    const UnitTableRow second = unitTableRow(s, 1, true);
    EXPECT_EQ(second.address, 0xFFFFFFFFu);
    EXPECT_FALSE(second.ticked);
    EXPECT_EQ(second.eeText, 61277);
    EXPECT_EQ(unitTableRow(s, 98, true).number, 99);

    // Without option settings: nothing ticked, column 2 empty, 255.255.255.255 shows the
    // destination address.
    const UnitTableRow bare = unitTableRow(s, 0, false);
    // Without option settings, the tick and the EE text are dropped whatever the bits say.
    EXPECT_FALSE(bare.ticked);
    EXPECT_EQ(bare.eeText, 0);
    EXPECT_EQ(bare.address, 0x0A000001u);
    // With option settings on, the same 0xFFFFFFFF row shows as stored, so the swap for
    // peerAddress belongs to the bare table only.
    EXPECT_EQ(unitTableRow(s, 1, false).address, 0xC0A80164u);
}

} // namespace
} // namespace orvex
