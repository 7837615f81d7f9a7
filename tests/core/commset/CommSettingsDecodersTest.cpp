// The settings-reply decoders of every family: common part, channel block, the cassettes' option
// block, the converter, displacement-sensor and QM9 cassette tails, and replies that are short,
// too long in their texts or point past their end.
#include "core/commset/CommSettingsDecoders.h"
#include "CommsetTestData.h"
#include "core/commset/CommsetFamilies.h"

#include <gtest/gtest.h>

#include <string>

namespace orvex {
namespace {

using namespace commset_test;

// One named check. Both values are widened to 64 bits so that byte, word and 32-bit fields can
// share one list, and the field name is printed when the values differ.
struct Expect {
    const char* field;
    std::int64_t actual;
    std::int64_t expected;
};
// Each entry goes through a non-fatal EXPECT_EQ, so every wrong field of a decode is reported in
// one run, not only the first.
void checkAll(const std::vector<Expect>& expectations) {
    for (const Expect& e : expectations)
        EXPECT_EQ(e.actual, e.expected) << e.field;
}

// Decodes a whole datagram with the family of `code`, using the selected unit built from the same
// code and the given firmware. Firmware defaults to kFirmware12. A failed decode adds a test
// failure and returns a default record, so the caller's field checks still run and report against
// zeros.
CommSettings decoded(std::uint8_t code, const Bytes& datagram, std::array<std::uint8_t, 2> firmware = kFirmware12) {
    const CommsetFamily* family = commsetFamilyFor(code);
    EXPECT_NE(family, nullptr) << code;
    std::optional<CommSettings> s = decodeCommSettings(*family, selectedUnit(code, firmware), datagram);
    EXPECT_TRUE(s.has_value()) << code;
    return s.value_or(CommSettings{});
}

// All ten family codes read the same long zero tail. The expected record starts as a copy of the
// decoded one and only its identity and channel block are overwritten, so this comparison checks
// those two parts and nothing in the tail.
TEST(SettingsDecoders, EveryFamilyReadsTheCommonPartAndChannelBlock) {
    for (const char* c = "%-@TSQRUXY"; *c; ++c) {
        const auto code = static_cast<std::uint8_t>(*c);
        SCOPED_TRACE(std::string("model code ") + *c);
        const CommSettings s = decoded(code, reply(zeros(600)));
        CommSettings expected = s;
        setIdentity(expected);
        setChannelBlock(expected);
        EXPECT_EQ(s, expected);
        EXPECT_EQ(s.macAddress, kMac);
        // A three-byte name is stored with a zero right after it, at index 3.
        EXPECT_EQ(s.nameView(), "NC8");
        EXPECT_EQ(s.unitName[3], 0);
        // Not in a reply: pickSelectedSettings copies them from the unit.
        EXPECT_EQ(s.modelCode, 0);
        EXPECT_EQ(s.firmwareVersion, (std::array<std::uint8_t, 2>{}));
    }
}

TEST(SettingsDecoders, FirstGenerationQmyHasNoOptionBlock) {
    // baudCode 4, the unit's layout byte 1 (passed over), 12 unused bytes, then bytes that would be
    // an option block.
    const Bytes datagram = reply(concat({{0x04, 0x01}, zeros(12, 0x77), zeros(436, 0xFF)}));
    // Firmware 1.0 makes this '%' unit a first-generation one. The layout byte of 1 in the reply
    // does not switch the option block on, so extendedFormat stays 0 and the option fields keep
    // their defaults.
    CommSettings s = decoded('%', datagram, kFirmware10);
    EXPECT_EQ(s.baudCode, 4);
    EXPECT_EQ(s.extendedFormat, 0);
    const CommSettings defaults;
    EXPECT_EQ(s.optResponseTimeout, defaults.optResponseTimeout);
    EXPECT_EQ(s.unitAddress, defaults.unitAddress);
    EXPECT_EQ(s.unitEeBits, defaults.unitEeBits);
}

TEST(SettingsDecoders, ExtendedCassettesReadTheOptionBlock) {
    struct Case {
        std::uint8_t code;
        std::array<std::uint8_t, 2> firmware;
        std::uint8_t layoutByte; // the unit's own; the selected unit's version decides
    };
    // The three cases are '%' at 1.2 with layout byte 0, '-' at 1.0 with layout byte 0, and '-' at
    // 2.10 with layout byte 1. All three read the option block, so for these units neither the
    // layout byte nor '-' at 1.0 turns it off.
    const Case cases[] = {{'%', kFirmware12, 0x00}, {'-', kFirmware10, 0x00}, {'-', {0x02, 0x10}, 0x01}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("model code ") + static_cast<char>(c.code));
        const CommSettings s = decoded(c.code, reply(concat({{0x06, c.layoutByte}, optionBlock()})), c.firmware);
        // The option block holds unit addresses that count up from 0x0A000001. For example, index
        // 98 holds 0x0A000001 + 98 = 0x0A000063. The enabled bytes count up from 0xE0 and the EE
        // bytes from 0xA0, so index 12 holds 0xEC and 0xAC.
        checkAll({{"baudCode", s.baudCode, 6},
                  {"extendedFormat", s.extendedFormat, 1},
                  {"optResponseTimeout", s.optResponseTimeout, 3000},
                  {"optEndWaitTime", s.optEndWaitTime, 40},
                  {"optEndCodeLink", s.optEndCodeLink, 1},
                  {"optEndCodeGeneral", s.optEndCodeGeneral, 2},
                  {"infoAreaStart", s.infoAreaStart, 20000},
                  {"netInfoNotify", s.netInfoNotify, 3},
                  {"connInfoCheck", s.connInfoCheck, 4},
                  {"checkAreaWords", s.checkAreaWords, 17},
                  {"netInfoCheck", s.netInfoCheck, 5},
                  {"useUnitTable", s.useUnitTable, 6},
                  {"unitAddress[0]", s.unitAddress[0], 0x0A000001},
                  {"unitAddress[98]", s.unitAddress[98], 0x0A000063},
                  {"unitEnabledBits[0]", s.unitEnabledBits[0], 0xE0},
                  {"unitEnabledBits[12]", s.unitEnabledBits[12], 0xEC},
                  {"unitEeBits[0]", s.unitEeBits[0], 0xA0},
                  {"unitEeBits[12]", s.unitEeBits[12], 0xAC}});
    }
}

TEST(SettingsDecoders, ConverterTail) {
    // counting(34) yields the bytes 0x40 to 0x61. One-byte fields take one byte each, and two- and
    // four-byte fields read big-endian, so 0x45 0x46 becomes receiveTimeout 0x4546. delayLoopCount
    // takes the last byte, 0x61. extendedFormat is 1 even though the reply carries no such flag.
    const CommSettings s = decoded('@', reply(concat({{0x05}, counting(34)})));
    checkAll({{"baudCode", s.baudCode, 5},
              {"endWaitTime", s.endWaitTime, 0x40},
              {"serialFormat", s.serialFormat, 0x41},
              {"serialExtra", s.serialExtra, 0x42},
              {"endCode", s.endCode, 0x43},
              {"flowControl", s.flowControl, 0x44},
              {"receiveTimeout", s.receiveTimeout, 0x4546},
              {"protocolFlags2", s.protocolFlags2, 0x47},
              {"connectionFlags2", s.connectionFlags2, 0x48},
              {"serverPort2", s.serverPort2, 0x494A},
              {"serverIdleTime2", s.serverIdleTime2, 0x4B4C},
              {"peerAddress2", s.peerAddress2, 0x4D4E4F50},
              {"peerPort2", s.peerPort2, 0x5152},
              {"localPort2", s.localPort2, 0x5354},
              {"clientIdleTime2", s.clientIdleTime2, 0x5556},
              {"retryInterval2", s.retryInterval2, 0x5758},
              {"baudCode2", s.baudCode2, 0x59},
              {"endWaitTime2", s.endWaitTime2, 0x5A},
              {"serialFormat2", s.serialFormat2, 0x5B},
              {"serialExtra2", s.serialExtra2, 0x5C},
              {"endCode2", s.endCode2, 0x5D},
              {"flowControl2", s.flowControl2, 0x5E},
              {"receiveTimeout2", s.receiveTimeout2, 0x5F60},
              {"delayLoopCount", s.delayLoopCount, 0x61},
              {"extendedFormat", s.extendedFormat, 1}});
}

TEST(SettingsDecoders, DisplacementSensorTail) {
    // The displacement tail has no baud byte of its own: baudCode is the first tail byte, 0x40.
    // spareLong spans tail offsets 33 to 36 (0x61 to 0x64), but only its low 16 bits, 0x6364, are
    // kept. spareWord2 and precision then end the tail at offset 39.
    const CommSettings s = decoded('T', reply(counting(40)));
    checkAll({{"baudCode", s.baudCode, 0x40},
              {"serialFormat", s.serialFormat, 0x41},
              {"spareWord3", s.spareWord3, 0x4243},
              {"receiveTimeout", s.receiveTimeout, 0x4445},
              {"endWaitTime", s.endWaitTime, 0x4647},
              {"endCode", s.endCode, 0x48},
              {"baudCode2", s.baudCode2, 0x49},
              {"serialFormat2", s.serialFormat2, 0x4A},
              {"delayLoopCount", s.delayLoopCount, 0x4B4C},
              {"receiveTimeout2", s.receiveTimeout2, 0x4D4E},
              {"endWaitTime2", s.endWaitTime2, 0x4F50},
              {"endCode2", s.endCode2, 0x51},
              {"continuousOutput", s.continuousOutput, 0x52},
              {"outputContent", s.outputContent, 0x53},
              {"protocolCode", s.protocolCode, 0x54},
              {"outputRegister", s.outputRegister, 0x5758}, // bytes 0x55 0x56 are not the unit's
              {"stationNumber", s.stationNumber, 0x595A},
              {"outputInterval", s.outputInterval, 0x5B5C},
              {"responseTimeout", s.responseTimeout, 0x5D5E},
              {"operatingMode", s.operatingMode, 0x5F},
              {"spareByte", s.spareByte, 0x60},
              {"spareLong", s.spareLong, 0x6364},
              {"spareWord2", s.spareWord2, 0x6566},
              {"precision", s.precision, 0x67}});
}

TEST(SettingsDecoders, OutputRegisterTakesItsLowSixteenBits) {
    // Tail offsets 21 to 24 hold outputRegister. The bytes 00 01 23 28 form 0x00012328, which is
    // 74536, and its low 16 bits 0x2328 give 9000.
    Bytes tail = zeros(40);
    const Bytes reg = {0x00, 0x01, 0x23, 0x28};
    std::copy(reg.begin(), reg.end(), tail.begin() + 21);
    EXPECT_EQ(decoded('T', reply(tail)).outputRegister, 9000u);
}

TEST(SettingsDecoders, Qm9CassetteTail) {
    const Bytes tail = qm9CassetteTail();
    ASSERT_EQ(tail.size(), 153u);
    // Bytes after the tail are not the unit table's.
    const CommSettings s = decoded('S', reply(concat({tail, zeros(100, 0xFF)})));
    checkAll({{"baudCode", s.baudCode, 0x40},
              {"serialFormat", s.serialFormat, 0x41},
              {"spareWord", s.spareWord, 0x4243},
              {"receiveTimeout", s.receiveTimeout, 0x4445},
              {"endWaitTime", s.endWaitTime, 0x4647},
              {"endCode", s.endCode, 0x48},
              {"baudCode2", s.baudCode2, 0x49},
              {"serialFormat2", s.serialFormat2, 0x4A},
              {"delayLoopCount", s.delayLoopCount, 0x4B4C},
              {"receiveTimeout2", s.receiveTimeout2, 0x4D4E},
              {"endWaitTime2", s.endWaitTime2, 0x4F50},
              {"endCode2", s.endCode2, 0x51},
              {"protocolFlags2", s.protocolFlags2, 0x52},
              {"connectionFlags2", s.connectionFlags2, 0x53},
              {"serverPort2", s.serverPort2, 0x5455},
              {"serverIdleTime2", s.serverIdleTime2, 0x5657},
              {"useUnitTable", s.useUnitTable, 0x58},
              {"unitAddress[0]", s.unitAddress[0], 0x0A000001},
              {"unitAddress[19]", s.unitAddress[19], 0x0A000014},
              {"unitAddress[20]", s.unitAddress[20], 0},
              {"unitPort[0]", s.unitPort[0], 0x1001},
              {"unitPort[19]", s.unitPort[19], 0x1014},
              {"unitEnabledBits[0]", s.unitEnabledBits[0], 0xE0},
              {"unitEnabledBits[3]", s.unitEnabledBits[3], 0xE3},
              {"unitEnabledBits[4]", s.unitEnabledBits[4], 0},
              {"unitEeBits[0]", s.unitEeBits[0], 0xA0},
              {"unitEeBits[3]", s.unitEeBits[3], 0xA3},
              {"unitEeBits[4]", s.unitEeBits[4], 0}});
}

TEST(SettingsDecoders, QmNineUnitsAndMetersReadOnlyTheBaudCode) {
    // Whatever follows baudCode, these families keep the defaults (PX5N too: its flag byte is
    // written, not read).
    for (const char* c = "QRUXY"; *c; ++c) {
        SCOPED_TRACE(std::string("model code ") + *c);
        // Here the expected record is built from the defaults rather than copied from the decoded
        // one, so the comparison covers every field. None of the 0xEE bytes after baudCode may
        // land anywhere in the record.
        const CommSettings s = decoded(static_cast<std::uint8_t>(*c), reply(concat({{0x03}, zeros(500, 0xEE)})));
        CommSettings expected;
        setIdentity(expected);
        setChannelBlock(expected);
        expected.baudCode = 3;
        EXPECT_EQ(s, expected);
    }
}

TEST(SettingsDecoders, ShortRepliesReadZeroPastTheirEnd) {
    // Each datagram is a vector of exactly its size, so a read past it would show under ASan.
    const Bytes full = reply(concat({{0x06, 0x00}, optionBlock()}));
    for (const std::uint8_t code : {'%', '-', '@', 'T', 'S', 'Q', 'U', 'Y'}) {
        for (std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{10}, std::size_t{12},
                                   std::size_t{40}, kTailOffset, kTailOffset + 20}) {
            const Bytes datagram(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
            const CommsetFamily& family = *commsetFamilyFor(code);
            const std::optional<CommSettings> s = decodeCommSettings(family, selectedUnit(code), datagram);
            ASSERT_TRUE(s.has_value()) << code << " " << length;
            // With a length of 12, byte 9 gives N = 3, bytes 10 and 11 give "NC", and the third
            // name byte is read as zero.
            if (length == 12) { // ends inside the name: N is 3, only "NC" arrived
                EXPECT_EQ(std::string(s->nameView()), std::string("NC\0", 3));
            }
            // With 9 bytes or fewer, the name-length byte itself is missing and so reads as 0.
            if (length <= 9) {
                EXPECT_EQ(s->nameLength, 0);
            }
        }
    }
}

TEST(SettingsDecoders, NameAndAccessLengthsThatDoNotFitAreRefused) {
    struct Case {
        std::uint8_t nameLength;
        std::uint8_t accessLength;
        bool fits;
    };
    // The record holds at most 100 name bytes and 17 access bytes; 101 or 18 is refused. The
    // datagram always ends right after the texts, so a refusal follows from the record's room and
    // not from the datagram's length.
    const Case cases[] = {{100, 17, true}, {101, 0, false}, {255, 0, false}, {0, 18, false}, {0, 255, false}};
    for (const Case& c : cases) {
        // The lengths point far past the end of this short datagram.
        Bytes datagram = concat({{0x88, 0xD2, 0x00},
                                 Bytes(kMac.begin(), kMac.end()),
                                 {c.nameLength},
                                 zeros(c.nameLength, 'n'),
                                 {c.accessLength},
                                 zeros(c.accessLength, 0xA5)});
        for (const char* code = "%-@TSQRUXY"; *code; ++code) {
            const auto m = static_cast<std::uint8_t>(*code);
            const std::optional<CommSettings> s = decodeCommSettings(*commsetFamilyFor(m), selectedUnit(m), datagram);
            ASSERT_EQ(s.has_value(), c.fits) << int(c.nameLength) << "/" << int(c.accessLength) << " " << *code;
            if (s) {
                // An accepted case keeps all 100 name bytes plus a zero at index 100, and all 17
                // access bytes including the last, index 16. dhcp lies after the texts, beyond the
                // datagram's end, and reads 0.
                EXPECT_EQ(s->nameView(), std::string(100, 'n'));
                EXPECT_EQ(s->unitName[100], 0);
                EXPECT_EQ(s->accessView().size(), 17u);
                EXPECT_EQ(s->accessText[16], 0xA5);
                EXPECT_EQ(s->dhcp, 0); // past the datagram
            }
        }
    }
}

TEST(SettingsDecoders, PickSelectedSettingsByMac) {
    CommSettings other;
    other.macAddress = {0x00, 0xC0, 0x8F, 0x00, 0x00, 0x01};
    other.baudCode = 2;
    CommSettings mine;
    mine.macAddress = kMac;
    mine.baudCode = 3;
    CommSettings mineAgain = mine;
    mineAgain.baudCode = 4;
    const UnitRecord unit = selectedUnit('T', {0x02, 0x31});

    // The pick goes by MAC address. 'other' differs, and of the two records with kMac the earlier
    // one, baudCode 3, wins. The unit's model code and firmware are copied into the result.
    const std::optional<CommSettings> picked = pickSelectedSettings(unit, {other, mine, mineAgain});
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(picked->baudCode, 3); // the first match
    EXPECT_EQ(picked->modelCode, 'T');
    EXPECT_EQ(picked->firmwareVersion, (std::array<std::uint8_t, 2>{0x02, 0x31}));
    EXPECT_TRUE(picked->hasDisplacementExtension());

    // With no matching MAC, or with an empty list, the result is empty.
    EXPECT_FALSE(pickSelectedSettings(unit, {other}).has_value());
    EXPECT_FALSE(pickSelectedSettings(unit, {}).has_value());
}

} // namespace
} // namespace orvex
