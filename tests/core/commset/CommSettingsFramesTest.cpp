// The settings-read requests, the family letters, and the settings-write frames of every family,
// byte for byte.
#include "core/commset/CommSettingsFrames.h"
#include "CommsetTestData.h"
#include "core/commset/CommSettingsDecoders.h"
#include "core/commset/CommsetFamilies.h"

#include <gtest/gtest.h>

#include <string>

namespace orvex {
namespace {

using namespace commset_test;

// The fields run year, month, day, hour, minute, second, then a seventh value. In the timed bytes
// of a frame, the year appears modulo 100 and the seventh slot carries the language instead of
// this value.
const LocalDateTime kMarch5{2024, 3, 5, 14, 7, 9, 2};

Bytes macBytes() {
    return Bytes(kMac.begin(), kMac.end());
}
// The bytes are copied without a bounds check, so from + count must not exceed b.size().
Bytes slice(const Bytes& b, std::size_t from, std::size_t count) {
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(from + count));
}

// The settings the read exchange hands on: the reply decoded with the unit's layout and the unit's
// version and model code copied in.
CommSettings readSettings(const UnitRecord& unit, const Bytes& datagram) {
    const std::optional<CommSettings> s = decodeCommSettings(*commsetFamilyFor(unit.modelCode), unit, datagram);
    EXPECT_TRUE(s.has_value());
    // A single-record list is picked only when its MAC equals the unit's. The pick also brings in
    // the unit's model code and firmware, which the frame builders select on.
    return pickSelectedSettings(unit, {s.value_or(CommSettings{})}).value_or(CommSettings{});
}

// The family comes from s.modelCode, so that field must name a known family. By default the frame
// is not directed, uses kMarch5 as the time and language 0.
SettingsWrite write(const CommSettings& s, bool directed = false, const LocalDateTime& now = kMarch5,
                    int language = 0) {
    return buildSettingsWrite(*commsetFamilyFor(s.modelCode), s, now, language, directed);
}

TEST(SettingsReadRequest, FormsByFamilyVersionAndMode) {
    // Every request starts with 0x88 and a letter, either 'P' (0x50) or 'R' (0x52), and its third
    // byte is 1 only in directed mode. The addressed form then adds the unit's MAC and the two
    // bytes 0x06 0xCC. For example, '%' moves from the short 'P' form at 1.0 to the addressed 'R'
    // form at 1.2.
    const Bytes addressedTail = {0x06, 0xCC};
    struct Case {
        std::uint8_t code;
        std::array<std::uint8_t, 2> firmware;
        bool directed;
        Bytes expected;
    };
    const Case cases[] = {
        {'%', kFirmware10, false, {0x88, 0x50, 0x00}},
        {'%', kFirmware10, true, {0x88, 0x50, 0x01}},
        {'%', kFirmware12, false, concat({{0x88, 0x52, 0x00}, macBytes(), addressedTail})},
        {'%', kFirmware12, true, concat({{0x88, 0x52, 0x01}, macBytes(), addressedTail})},
        {'-', kFirmware10, false, concat({{0x88, 0x52, 0x00}, macBytes(), addressedTail})},
        {'@', {0x01, 0x03}, false, {0x88, 0x50, 0x00}},
        {'Q', kFirmware12, false, {0x88, 0x50, 0x00}},
        {'R', kFirmware12, true, {0x88, 0x50, 0x01}},
        {'T', kFirmware12, false, concat({{0x88, 0x50, 0x00}, macBytes(), addressedTail})},
        {'S', kFirmware10, false, concat({{0x88, 0x50, 0x00}, macBytes(), addressedTail})},
        {'U', kFirmware12, false, concat({{0x88, 0x50, 0x00}, macBytes(), addressedTail})},
        {'X', kFirmware12, false, concat({{0x88, 0x50, 0x00}, macBytes(), addressedTail})},
        {'Y', kFirmware12, true, concat({{0x88, 0x50, 0x01}, macBytes(), addressedTail})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(buildReadRequest(*commsetFamilyFor(c.code), selectedUnit(c.code, c.firmware), c.directed), c.expected)
            << c.code << " " << int(c.firmware[1]) << " directed " << c.directed;
}

// The read wait letter depends on the unit, while the write letter, write wait letter and dialog
// depend on the record. Setting bit 0x80 of protocolFlags changes the dialog only for '%' and '-'
// (143 to 160). Note that '-' at 1.0 writes 'S' but waits for 'Q', and 'U' writes 'Q' but waits
// for 'S'.
TEST(SettingsFamilies, LettersAndDialogsByFamily) {
    struct Case {
        std::uint8_t code;
        std::array<std::uint8_t, 2> firmware;
        std::int32_t extendedFormat;
        std::uint8_t readWait, writeLetter, writeWait;
        int tcpDialog, udpDialog;
    };
    const Case cases[] = {
        {'%', kFirmware10, 0, 'P', 'Q', 'Q', 143, 160}, {'%', kFirmware12, 1, 'R', 'S', 'S', 143, 160},
        {'-', kFirmware10, 1, 'P', 'S', 'Q', 143, 160}, {'-', kFirmware12, 1, 'R', 'S', 'S', 143, 160},
        {'@', {1, 3}, 1, 'R', 'Q', 'Q', 153, 153},      {'@', kFirmware10, 1, 'P', 'Q', 'Q', 153, 153},
        {'T', kFirmware10, 1, 'P', 'Q', 'Q', 175, 175}, {'S', kFirmware12, 1, 'R', 'Q', 'Q', 180, 180},
        {'Q', kFirmware12, 1, 'R', 'Q', 'Q', 180, 180}, {'R', kFirmware10, 1, 'P', 'Q', 'Q', 180, 180},
        {'U', kFirmware12, 1, 'R', 'Q', 'S', 187, 187}, {'X', kFirmware12, 1, 'R', 'Q', 'Q', 189, 189},
        {'Y', kFirmware12, 1, 'R', 'Q', 'Q', 189, 189},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("model code ") + static_cast<char>(c.code) + " version " +
                     std::to_string(c.firmware[0]) + "." + std::to_string(c.firmware[1]));
        const CommsetFamily* family = commsetFamilyFor(c.code);
        ASSERT_NE(family, nullptr);
        const UnitRecord unit = selectedUnit(c.code, c.firmware);
        CommSettings s;
        s.firmwareVersion = c.firmware;
        s.extendedFormat = c.extendedFormat;
        EXPECT_EQ(readWaitLetterFor(*family, unit), c.readWait);
        EXPECT_EQ(writeLetterFor(*family, s), c.writeLetter);
        EXPECT_EQ(writeWaitLetterFor(*family, s), c.writeWait);
        EXPECT_EQ(dialogIdFor(*family, s), c.tcpDialog);
        s.protocolFlags = 0x80;
        EXPECT_EQ(dialogIdFor(*family, s), c.udpDialog);
    }
    // These codes, including 0x00, have no family, so the lookup returns null.
    for (const int code : std::initializer_list<int>{'$', '&', '\'', '0', '8', 'V', '[', '\\', 'Z', 0x00, 0xA5})
        EXPECT_EQ(commsetFamilyFor(static_cast<std::uint8_t>(code)), nullptr) << code;
}

TEST(SettingsFrames, IdentityPartAndChannelBlockInWireOrder) {
    // PX8N-NU: nothing after baudCode, so the whole frame is the common layout.
    CommSettings s;
    setIdentity(s);
    setChannelBlock(s);
    s.modelCode = 'U';
    s.baudCode = 0x66;
    const SettingsWrite w = write(s);
    // The 43-byte base contains the header, the fixed identity bytes, the channel block and the
    // baud byte. With setIdentity's 3-byte name and 5-byte access text, the frame comes to 43 + 3
    // + 5 = 51 bytes.
    EXPECT_EQ(w.frame, concat({{0x88, 'Q', 0x00}, identityBytes(), kChannelBlock, {0x66}}));
    EXPECT_EQ(w.frame.size(), 43u + 3 + 5);
    EXPECT_EQ(w.letter, 'Q');
    EXPECT_EQ(w.waitLetter, 'S');
}

TEST(SettingsFrames, FirstGenerationQmyWritesTheShortLayoutWithQ) {
    const UnitRecord unit = selectedUnit('%', kFirmware10);
    const CommSettings s = readSettings(unit, reply(concat({{0x04, 0x00}, zeros(12)})));
    ASSERT_EQ(s.extendedFormat, 0);
    const SettingsWrite w = write(s);
    EXPECT_EQ(w.letter, 'Q');
    EXPECT_EQ(w.waitLetter, 'Q');
    // The 12 zero bytes read after the layout byte are not written back, so the frame is only one
    // byte longer than the base: the layout byte.
    EXPECT_EQ(w.frame, concat({{0x88, 'Q', 0x00}, identityBytes(), kChannelBlock, {0x04, 0x00}}));
    EXPECT_EQ(w.frame.size(), 44u + 3 + 5);
}

TEST(SettingsFrames, ExtendedCassettesWriteTheOptionBlockWithS) {
    for (const std::uint8_t code : {'%', '-'}) {
        const UnitRecord unit = selectedUnit(code, kFirmware12);
        const CommSettings s = readSettings(unit, reply(concat({{0x06, 0x01}, optionBlock()})));
        const SettingsWrite w = write(s);
        EXPECT_EQ(w.letter, 'S') << code;
        EXPECT_EQ(w.waitLetter, 'S') << code;
        EXPECT_EQ(w.frame, concat({{0x88, 'S', 0x00}, identityBytes(), kChannelBlock, {0x06, 0x01}, optionBlock()}))
            << code;
        // The frame is the base plus the layout byte, here the 0x01 that was read, plus the
        // 436-byte option block: 43 + 1 + 436 = 480.
        EXPECT_EQ(w.frame.size(), 480u + 3 + 5) << code;
    }
}

TEST(SettingsFrames, ConverterTailCarriesLowBytes) {
    const UnitRecord unit = selectedUnit('@', {0x01, 0x03});
    CommSettings s = readSettings(unit, reply(concat({{0x05}, counting(34)})));
    // Fields the converter sends as one byte go out as their low byte.
    s.endWaitTime = 0x1240;
    s.serialFormat = 0x1241;
    s.endWaitTime2 = 0x125A;
    s.serialFormat2 = 0x125B;
    s.delayLoopCount = 0x1261;
    const SettingsWrite w = write(s);
    // Even though the high byte 0x12 is set on those fields, the frame still equals counting(34).
    // The tail is 34 bytes, giving 43 + 34 = 77.
    EXPECT_EQ(w.frame, concat({{0x88, 'Q', 0x00}, identityBytes(), kChannelBlock, {0x05}, counting(34)}));
    EXPECT_EQ(w.frame.size(), 77u + 3 + 5);
    EXPECT_EQ(w.waitLetter, 'Q');
}

TEST(SettingsFrames, Px5nMetersEndWithTheFlagByte) {
    for (const std::uint8_t code : {'X', 'Y'}) {
        const CommSettings s = readSettings(selectedUnit(code), reply({0x02}));
        const SettingsWrite w = write(s);
        // The reply carried only baud 2. The trailing 0x01 is not read from any reply; the writer
        // adds it for 'X' and 'Y'.
        EXPECT_EQ(w.frame, concat({{0x88, 'Q', 0x00}, identityBytes(), kChannelBlock, {0x02, 0x01}})) << code;
        EXPECT_EQ(w.frame.size(), 44u + 3 + 5) << code;
    }
}

TEST(SettingsFrames, DisplacementSensorFrameIsTimed) {
    Bytes tail = counting(40);
    const Bytes reg = {0x00, 0x01, 0x23, 0x28};
    std::copy(reg.begin(), reg.end(), tail.begin() + 21);
    CommSettings s = readSettings(selectedUnit('T'), reply(tail));
    ASSERT_EQ(s.outputRegister, 9000u);
    // Language 1 becomes the seventh timed byte. The 7 timed bytes sit after the identity bytes
    // and before the channel block, and they make up the whole size difference: the base without
    // its baud byte is 42, and 42 + 7 + 40 = 89.
    SettingsWrite w = write(s, false, kMarch5, 1);

    Bytes expectedTail = tail;
    // The decode kept only the low 16 bits, 0x2328. The frame writes 9000 as the full word 00 00
    // 23 28, so the 0x01 that was read at offset 22 goes out as 0x00.
    expectedTail[22] = 0x00;                                                          // 9000 as the full 32-bit value
    std::copy_n(Bytes{0x00, 0x00, 0x63, 0x64}.begin(), 4, expectedTail.begin() + 33); // spareLong 0x6364
    EXPECT_EQ(w.frame,
              concat({{0x88, 'Q', 0x00}, identityBytes(), {24, 3, 5, 14, 7, 9, 1}, kChannelBlock, expectedTail}));
    EXPECT_EQ(w.frame.size(), 89u + 3 + 5);
    EXPECT_EQ(w.letter, 'Q');
    EXPECT_EQ(w.waitLetter, 'Q');

    // The frame carries all 32 bits of the register.
    s.outputRegister = 0x12345678;
    w = write(s);
    // The register lies 21 bytes into the tail, and the tail comes 7 timed bytes later than
    // kTailOffset.
    EXPECT_EQ(slice(w.frame, kTailOffset + 7 + 21, 4), (Bytes{0x12, 0x34, 0x56, 0x78}));
}

TEST(SettingsFrames, TimedBytesYearModuloAndLanguageLowByte) {
    struct Case {
        LocalDateTime now;
        int language;
        Bytes expected;
    };
    // The year is written modulo 100, so 2024, 1999 and 2100 become 24, 99 and 0. Language 0x101
    // keeps only its low byte, 1. The seventh date value, 2 or 5, never appears in the frame.
    const Case cases[] = {
        {{2024, 3, 5, 14, 7, 9, 2}, 1, {24, 3, 5, 14, 7, 9, 1}},
        {{1999, 12, 31, 23, 59, 59, 5}, 0, {99, 12, 31, 23, 59, 59, 0}},
        {{2100, 1, 1, 0, 0, 0, 5}, 0x101, {0, 1, 1, 0, 0, 0, 1}},
    };
    CommSettings s;
    setIdentity(s);
    for (const Case& c : cases) {
        for (const std::uint8_t code : {'T', 'S', 'Q'}) {
            s.modelCode = code;
            const SettingsWrite w = write(s, false, c.now, c.language);
            EXPECT_EQ(slice(w.frame, kTailOffset - 18, 7), c.expected) << c.now.year << " " << code;
        }
    }
}

TEST(SettingsFrames, Qm9CassetteFrame) {
    const CommSettings s = readSettings(selectedUnit('S'), reply(qm9CassetteTail()));
    const SettingsWrite w = write(s, false, {2031, 11, 30, 8, 0, 1, 0}, 0);
    EXPECT_EQ(w.frame,
              concat({{0x88, 'Q', 0x00}, identityBytes(), {31, 11, 30, 8, 0, 1, 0}, kChannelBlock, qm9CassetteTail()}));
    // The tail read from the reply is written back unchanged, with the timed bytes added: 42 + 7 +
    // 153 = 202.
    EXPECT_EQ(w.frame.size(), 202u + 3 + 5);
}

TEST(SettingsFrames, Qm9CpuFrameCarriesTheDefaults) {
    // The short read brings the common part and baudCode only.
    const CommSettings s = readSettings(selectedUnit('Q'), reply({0x00}));
    const SettingsWrite w = write(s, false, kMarch5, 0);
    Bytes tail = {0x00,       // baudCode from the reply
                  0x0B,       // serialFormat 11
                  0x00, 0x00, // spareWord
                  0x03, 0xE8, // receiveTimeout 1000
                  0x00, 0x00, // endWaitTime
                  0x00,       // endCode
                  0x01,       // baudCode2
                  0x0B,       // serialFormat2
                  0x00, 0x00, // delayLoopCount
                  0x03, 0xE8, // receiveTimeout2
                  0x00, 0x00, // endWaitTime2
                  0x00,       // endCode2
                  0x00, 0x00, // protocolFlags2, connectionFlags2
                  0x23, 0x87, // serverPort2 9095
                  0x00, 0x00, // serverIdleTime2
                  0x00};      // useUnitTable
    // The bytes after useUnitTable, up to the 153-byte tail length, are zeros.
    tail.resize(153, 0x00);   // zero unit table, ports and bits
    EXPECT_EQ(w.frame, concat({{0x88, 'Q', 0x00}, identityBytes(), {24, 3, 5, 14, 7, 9, 0}, kChannelBlock, tail}));
}

TEST(SettingsFrames, DirectedModeSetsTheModeByteOfEveryFrame) {
    for (const char* c = "%-@TSQRUXY"; *c; ++c) {
        CommSettings s;
        s.modelCode = static_cast<std::uint8_t>(*c);
        // A default record of each family is enough for this check: byte 2 is the mode byte in
        // every family's frame.
        EXPECT_EQ(write(s, true).frame[2], 1) << *c;
        EXPECT_EQ(write(s, false).frame[2], 0) << *c;
    }
}

TEST(SettingsFrames, FramesCarryOnlyTheTextBytesTheRecordHolds) {
    struct Case {
        std::uint8_t nameLength;
        std::int32_t accessLength;
        std::size_t n, m;
    };
    // The name is written as at most 100 bytes and the access text as at most 17, and a negative
    // access length writes none. For example, {180, 40} gives 43 + 100 + 17 = 160 bytes, and {5,
    // -3} gives 48.
    const Case cases[] = {{0, 0, 0, 0}, {100, 17, 100, 17}, {180, 40, 100, 17}, {5, -3, 5, 0}};
    for (const Case& c : cases) {
        CommSettings s;
        s.modelCode = 'U';
        s.unitName.fill('n');
        s.unitName[100] = 0;
        s.accessText.fill(0xA5);
        s.nameLength = c.nameLength;
        s.accessLength = c.accessLength;
        const Bytes frame = write(s).frame;
        ASSERT_EQ(frame.size(), 43u + c.n + c.m) << int(c.nameLength) << "/" << c.accessLength;
        // The name length is at byte 9 and the access length follows the name, at byte 10 + n.
        EXPECT_EQ(frame[9], c.n);
        EXPECT_EQ(frame[10 + c.n], c.m);
        EXPECT_EQ(slice(frame, 10, c.n), Bytes(c.n, 'n'));
        EXPECT_EQ(slice(frame, 11 + c.n, c.m), Bytes(c.m, 0xA5));
    }
}

// A write frame read back as a reply: the timed bytes removed, the rest is the reply layout.
Bytes asReply(const CommsetFamily& family, Bytes frame) {
    if (family.frame != SettingsFrameKind::General) {
        // o = 3 header + 6 MAC + 1 + n + 1 + m is the offset just past the access text. The 7
        // timed bytes start 13 bytes after it. With setIdentity's n = 3 and m = 5, o is 19 and
        // bytes 32 to 38 are erased.
        const std::size_t o = 11 + frame[9] + frame[10 + frame[9]];
        frame.erase(frame.begin() + static_cast<std::ptrdiff_t>(o + 13),
                    frame.begin() + static_cast<std::ptrdiff_t>(o + 20));
    }
    return frame;
}

TEST(SettingsFrames, EveryFamilyWritesBackWhatItRead) {
    // Frame and reply share their layouts: what a family reads, its frame carries unchanged.
    for (const char* c = "%-@TSQRUXY"; *c; ++c) {
        // Each family is tested at both versions, so both the short and the extended '%' layouts,
        // and both read-wait forms, make the round trip. The record read first already carries the
        // unit's model code and firmware, which decide the frame's layout.
        for (const auto& firmware : {kFirmware10, kFirmware12}) {
            const auto code = static_cast<std::uint8_t>(*c);
            SCOPED_TRACE(std::string("model code ") + *c + " version 1." + std::to_string(firmware[1]));
            const UnitRecord unit = selectedUnit(code, firmware);
            const CommsetFamily& family = *commsetFamilyFor(code);
            // Bytes 0 and 1 are set so that a converter, which has a one-byte baud, and a
            // cassette, which also has a layout byte, both read meaningful values. The rest of the
            // 600 counting bytes fill every tail.
            Bytes rest = counting(600);
            rest[0] = 0x05; // a baud code
            rest[1] = 0x01; // the cassettes' layout byte
            const CommSettings s = readSettings(unit, reply(rest));
            const Bytes back = asReply(family, write(s).frame);
            EXPECT_EQ(readSettings(unit, back), s);
        }
    }
}

} // namespace
} // namespace orvex
