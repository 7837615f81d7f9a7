// The unit's side of the settings exchanges: the reply a unit of each family sends reads back as
// the record it holds, and a write frame of each family reads back as the record written.
#include "core/commset/SettingsUnitSide.h"
#include "CommsetTestData.h"
#include "core/commset/CommSettingsDecoders.h"
#include "core/commset/CommSettingsFrames.h"
#include "core/commset/CommsetFamilies.h"

#include <gtest/gtest.h>

#include <string>

namespace orvex {
namespace {

using namespace commset_test;

const LocalDateTime kMarch5{2024, 3, 5, 14, 7, 9, 2};

// A record with a value of its own in every field the family's reply carries.
CommSettings richRecord(const UnitRecord& unit) {
    Bytes rest = counting(600);
    rest[0] = 0x05; // a baud code
    rest[1] = 0x01; // the cassettes' layout byte
    std::optional<CommSettings> s = decodeCommSettings(*commsetFamilyFor(unit.modelCode), unit, reply(rest));
    EXPECT_TRUE(s.has_value());
    return pickSelectedSettings(unit, {s.value_or(CommSettings{})}).value_or(CommSettings{});
}

// What a unit knows of itself before a write: its model and version.
CommSettings unitBase(const UnitRecord& unit) {
    CommSettings base;
    base.modelCode = unit.modelCode;
    base.firmwareVersion = unit.firmwareVersion;
    return base;
}

struct FamilyCase {
    std::uint8_t code;
    std::array<std::uint8_t, 2> firmware;
};
std::vector<FamilyCase> everyFamily() {
    std::vector<FamilyCase> cases;
    for (const char* c = "%-@TSQRUXY"; *c; ++c)
        for (const auto& firmware : {kFirmware10, kFirmware12})
            cases.push_back({static_cast<std::uint8_t>(*c), firmware});
    return cases;
}
std::string name(const FamilyCase& c) {
    return std::string("model code ") + static_cast<char>(c.code) + " version 1." + std::to_string(c.firmware[1]);
}

TEST(SettingsUnitSide, EveryFamilysReplyReadsBackAsTheRecord) {
    for (const FamilyCase& c : everyFamily()) {
        SCOPED_TRACE(name(c));
        const UnitRecord unit = selectedUnit(c.code, c.firmware);
        const CommsetFamily& family = *commsetFamilyFor(c.code);
        CommSettings s = richRecord(unit);
        for (std::int32_t protocol : {s.protocolFlags, 0}) { // protocol 0: a first-generation unit's 12 spare bytes
            s.protocolFlags = protocol;
            const Bytes bytes = encodeSettingsReply(family, s, 0xD2);
            EXPECT_EQ(bytes[1], 0xD2);
            EXPECT_EQ(bytes[2], 0x00);
            const std::optional<CommSettings> back = decodeCommSettings(family, unit, bytes);
            ASSERT_TRUE(back.has_value());
            EXPECT_EQ(pickSelectedSettings(unit, {*back}), s);
        }
    }
}

TEST(SettingsUnitSide, ReplyLayoutsByFamily) {
    // N = 3, M = 5: the common part ends at 11 + N + M + 31 = 50 (kTailOffset).
    struct Case {
        std::uint8_t code;
        std::array<std::uint8_t, 2> firmware;
        std::int32_t protocolFlags;
        std::size_t length;
    };
    const Case cases[] = {
        {'%', kFirmware10, 0x12, 50 + 1 + 1},       // baud, layout flag 0
        {'%', kFirmware10, 0, 50 + 1 + 1 + 12},     // and the 12 spare bytes without a protocol
        {'%', kFirmware12, 0x12, 50 + 1 + 1 + 436}, // the option block
        {'-', kFirmware10, 0x12, 50 + 1 + 1 + 436}, // RZ cassettes are always extended
        {'@', kFirmware12, 0x12, 50 + 1 + 34},      // converter tail
        {'T', kFirmware12, 0x12, 50 + 40},          // displacement-sensor tail, no baud byte
        {'S', kFirmware12, 0x12, 50 + 153},         // QM9 cassette tail, no baud byte
        {'Q', kFirmware12, 0x12, 50 + 1},           // the baud code alone
        {'U', kFirmware12, 0x12, 50 + 1},           {'Y', kFirmware12, 0x12, 50 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.code)));
        const UnitRecord unit = selectedUnit(c.code, c.firmware);
        CommSettings s = richRecord(unit);
        s.protocolFlags = c.protocolFlags;
        const Bytes bytes = encodeSettingsReply(*commsetFamilyFor(c.code), s, 0xD0);
        EXPECT_EQ(bytes.size(), c.length);
        Bytes common = reply({});
        common[kTailOffset - 18] = static_cast<std::uint8_t>(c.protocolFlags);
        ASSERT_GE(bytes.size(), kTailOffset);
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + kTailOffset), common);
    }
}

TEST(SettingsUnitSide, EveryFamilysWriteFrameReadsBackAsTheRecordWritten) {
    for (const FamilyCase& c : everyFamily()) {
        SCOPED_TRACE(name(c));
        const UnitRecord unit = selectedUnit(c.code, c.firmware);
        const CommsetFamily& family = *commsetFamilyFor(c.code);
        const CommSettings s = richRecord(unit);
        for (bool directed : {false, true}) {
            const SettingsWrite write = buildSettingsWrite(family, s, kMarch5, 1, directed);
            const std::optional<ParsedSettingsFrame> parsed = parseSettingsFrame(family, write.frame, unitBase(unit));
            ASSERT_TRUE(parsed.has_value());
            EXPECT_EQ(parsed->letter, write.letter);
            EXPECT_EQ(parsed->directed, directed);
            EXPECT_EQ(parsed->settings, s);
            if (family.frame == SettingsFrameKind::General)
                EXPECT_FALSE(parsed->timedBytes.has_value());
            else
                EXPECT_EQ(parsed->timedBytes, (std::array<std::uint8_t, 7>{24, 3, 5, 14, 7, 9, 1}));
        }
    }
}

TEST(SettingsUnitSide, FramesThatAreNotWholeWritesAreRefused) {
    for (const FamilyCase& c : everyFamily()) {
        SCOPED_TRACE(name(c));
        const UnitRecord unit = selectedUnit(c.code, c.firmware);
        const CommsetFamily& family = *commsetFamilyFor(c.code);
        const Bytes frame = buildSettingsWrite(family, richRecord(unit), kMarch5, 0, false).frame;
        // Every cut short of the whole frame.
        for (std::size_t n = 0; n < frame.size(); ++n)
            EXPECT_FALSE(parseSettingsFrame(family, std::span(frame).first(n), unitBase(unit)).has_value()) << n;
        // Bytes after the layout are not part of it.
        Bytes longer = frame;
        longer.push_back(0xEE);
        EXPECT_TRUE(parseSettingsFrame(family, longer, unitBase(unit)).has_value());
        for (std::uint8_t letter : {std::uint8_t{'P'}, std::uint8_t{'R'}, std::uint8_t{0xD1}}) {
            Bytes other = frame;
            other[1] = letter;
            EXPECT_FALSE(parseSettingsFrame(family, other, unitBase(unit)).has_value()) << letter;
        }
        Bytes unmarked = frame;
        unmarked[0] = 0x89;
        EXPECT_FALSE(parseSettingsFrame(family, unmarked, unitBase(unit)).has_value());
    }
}

TEST(SettingsUnitSide, TextLengthsTheRecordCannotHoldAreRefused) {
    const UnitRecord unit = selectedUnit('U');
    const CommsetFamily& family = *commsetFamilyFor('U');
    // N = 101 with 101 name bytes present, and M = 18 with its bytes present.
    Bytes longName =
        concat({{0x88, 'Q', 0x00}, Bytes(kMac.begin(), kMac.end()), {101}, zeros(101, 'A'), {0}, zeros(13 + 18 + 1)});
    EXPECT_FALSE(parseSettingsFrame(family, longName, unitBase(unit)).has_value());
    Bytes longAccess =
        concat({{0x88, 'Q', 0x00}, Bytes(kMac.begin(), kMac.end()), {0}, {18}, zeros(18, 0x41), zeros(13 + 18 + 1)});
    EXPECT_FALSE(parseSettingsFrame(family, longAccess, unitBase(unit)).has_value());
    // 100 and 17 bytes fit.
    Bytes fits = concat({{0x88, 'Q', 0x00},
                         Bytes(kMac.begin(), kMac.end()),
                         {100},
                         zeros(100, 'A'),
                         {17},
                         zeros(17, 0x41),
                         zeros(13 + 18 + 1)});
    const std::optional<ParsedSettingsFrame> parsed = parseSettingsFrame(family, fits, unitBase(unit));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->settings.nameView(), std::string(100, 'A'));
    EXPECT_EQ(parsed->settings.accessLength, 17);
}

} // namespace
} // namespace orvex
