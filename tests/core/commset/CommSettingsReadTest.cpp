// The settings read: the request to currentDestination, the collecting wait, every reply decoded
// with the selected unit's layout, the pick by MAC address and the converter-mode writes.
#include "core/commset/CommSettingsRead.h"
#include "CommsetTestData.h"
#include "FakeServices.h"
#include "core/commset/CommsetFamilies.h"
#include "core/commset/SettingsUnitSide.h"
#include "core/settings/SettingsKeys.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

using namespace commset_test;
using test::FakeServices;
using test::ScriptedDatagram;

constexpr std::uint32_t kDestination = 0x7F000005; // 127.0.0.5

std::array<std::uint8_t, 6> macOf(std::uint8_t last) {
    return {0x02, 0x00, 0x00, 0x00, 0x50, last};
}

// What a unit of `code` with MAC ..:50:`last` holds; every unit differs in its server port.
CommSettings unitSettings(std::uint8_t code, std::uint8_t last, std::uint16_t delayLoop = 0) {
    CommSettings s;
    setIdentity(s);
    s.macAddress = macOf(last);
    s.modelCode = code;
    s.firmwareVersion = kFirmware12;
    s.serverPort = static_cast<std::uint16_t>(9100 + last);
    s.delayLoopCount = delayLoop;
    return s;
}

// The reply a unit of `code` sends, in its own family's layout.
Bytes replyOf(const CommSettings& s, std::uint8_t letter = 0xD0) {
    return encodeSettingsReply(*commsetFamilyFor(s.modelCode), s, letter);
}

class SettingsRead_ : public ::testing::Test {
protected:
    SettingsRead read(const UnitRecord& selected, std::deque<ScriptedDatagram> script) {
        fake.links.script(std::move(script));
        begin = fake.clock.tickCount();
        return readCommSettings(fake.services, state, selected);
    }
    UnitRecord selected(std::uint8_t code, std::uint8_t last, std::uint8_t operatingState = 0) {
        UnitRecord u = selectedUnit(code, kFirmware12, operatingState);
        u.macAddress = macOf(last);
        return u;
    }
    int stored(const IntKey& key) { return key.read(fake.settings); }

    FakeServices fake;
    RunState state;
    std::uint32_t begin = 0;
    SettingsRead_() { state.currentDestination = kDestination; }
};

TEST_F(SettingsRead_, EveryReplyIsDecodedWithTheSelectedLayoutAndTheUnitIsPickedByMac) {
    // A converter is read with the short request: every unit answers. Its own reply comes
    // second; a QM9 unit's reply (no converter tail) is read with the converter's layout too.
    const UnitRecord unit = selected('@', 1, 3);
    const SettingsRead r = read(unit, {{0, replyOf(unitSettings('@', 2, 7))},
                                       {100, replyOf(unitSettings('@', 1, 5))},
                                       {200, replyOf(unitSettings('Q', 3))},
                                       {300, replyOf(unitSettings('@', 4, 9))}});
    ASSERT_EQ(fake.links.log.sent.size(), 1u);
    EXPECT_EQ(fake.links.log.sent[0].destination, kDestination);
    EXPECT_EQ(fake.links.log.sent[0].port, 9090);
    EXPECT_EQ(fake.links.log.sent[0].bytes, (Bytes{0x88, 'P', 0x00}));
    EXPECT_EQ(fake.links.log.closed, 1);
    EXPECT_TRUE(r.sent);
    ASSERT_TRUE(r.settings.has_value());
    EXPECT_EQ(r.settings->macAddress, macOf(1));
    EXPECT_EQ(r.settings->serverPort, 9101);
    EXPECT_EQ(r.settings->delayLoopCount, 5);
    EXPECT_EQ(r.settings->modelCode, '@');
    EXPECT_EQ(r.settings->firmwareVersion, kFirmware12);
    // Each of the four replies wrote both values once; "DireyCnt" holds the last reply's count.
    EXPECT_EQ(fake.settings.writeCount("Enviroment", "DireyCnt"), 4);
    EXPECT_EQ(fake.settings.writeCount("Enviroment", "SoftCtrl"), 4);
    EXPECT_EQ(stored(keys::DireyCnt), 9);
    EXPECT_EQ(stored(keys::SoftCtrl), 1);
    EXPECT_TRUE(fake.messages.shown.empty());
    EXPECT_EQ(fake.clock.tickCount() - begin, 2300u); // the quiet period after the last reply
}

TEST_F(SettingsRead_, ConverterModeFollowsTheSelectedUnitsOperatingState) {
    struct Case {
        std::uint8_t operatingState;
        int softCtrl; // before: 7
    };
    for (const Case c : {Case{3, 1}, Case{4, 0}, Case{0, 7}, Case{9, 7}}) {
        fake.settings.clear();
        keys::SoftCtrl.write(fake.settings, 7);
        // The reply of another unit of another family: the selected unit's state decides.
        read(selected('Q', 1, c.operatingState), {{0, replyOf(unitSettings('S', 2))}});
        EXPECT_EQ(stored(keys::SoftCtrl), c.softCtrl) << int{c.operatingState};
        EXPECT_EQ(stored(keys::DireyCnt), 0);
    }
}

TEST_F(SettingsRead_, RepliesThatAreNotDecodedChangeNothing) {
    // A failure result, a reply with a write letter, a name the record cannot hold, a reply cut
    // after its header: none is a record, none writes the converter mode. Only other units answer.
    Bytes longName = replyOf(unitSettings('U', 1));
    longName[9] = 101;
    const SettingsRead r = read(selected('U', 1, 3), {{0, {0x88, 0xD0, 0x02}},
                                                      {0, replyOf(unitSettings('U', 1), 0xD1)},
                                                      {0, longName},
                                                      {0, {0x88, 0xD2, 0x00}},
                                                      {0, replyOf(unitSettings('U', 2))}});
    EXPECT_TRUE(r.sent);
    EXPECT_FALSE(r.settings.has_value());
    // Only the cut reply (of nobody: MAC 00..00) and the other unit's reply were decoded.
    EXPECT_EQ(fake.settings.writeCount("Enviroment", "DireyCnt"), 2);
    EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(SettingsRead_, AddressedReadInDirectedModeWithTheDisplacementExtension) {
    keys::UseCheckFlg.write(fake.settings, 1);
    CommSettings jd = unitSettings('T', 1);
    jd.outputRegister = 9000;
    jd.protocolCode = 0;
    const SettingsRead r = read(selected('T', 1), {{0, replyOf(jd, 0xD2)}});
    EXPECT_EQ(fake.links.log.sent[0].bytes, (Bytes{0x88, 'P', 0x01, 0x02, 0x00, 0x00, 0x00, 0x50, 0x01, 0x06, 0xCC}));
    ASSERT_TRUE(r.settings.has_value());
    EXPECT_TRUE(r.settings->hasDisplacementExtension());
    EXPECT_EQ(r.settings->outputRegister, 9000u);
    EXPECT_EQ(r.settings->protocolCode, 0);
}

TEST_F(SettingsRead_, ASilentUnitIsNotFoundAfterTheQuietPeriod) {
    const SettingsRead r = read(selected('%', 1), {});
    EXPECT_TRUE(r.sent);
    EXPECT_FALSE(r.settings.has_value());
    EXPECT_EQ(fake.clock.tickCount() - begin, 2100u);
    EXPECT_TRUE(fake.messages.shown.empty());
    EXPECT_EQ(fake.links.log.closed, 1);
}

TEST_F(SettingsRead_, OwnRequestReadBackIsDropped) {
    // An 'S' unit is read with an addressed 'P' and waited for as 'R': its own request read back
    // at 1900 ms does not restart the quiet period.
    const UnitRecord unit = selected('S', 1);
    const SettingsRead r = read(unit, {{0, replyOf(unitSettings('S', 1))}, {1900, {0x88, 'P', 0x00}}});
    EXPECT_TRUE(r.settings.has_value());
    EXPECT_EQ(fake.clock.tickCount() - begin, 2000u);
}

TEST_F(SettingsRead_, ALinkThatCannotSendReadsNothing) {
    fake.links.failNextOpen();
    const SettingsRead r = read(selected('X', 1), {{0, replyOf(unitSettings('X', 1))}});
    EXPECT_FALSE(r.sent);
    EXPECT_FALSE(r.settings.has_value());
    EXPECT_EQ(fake.links.log.receiveCalls, 0);
    EXPECT_EQ(fake.links.log.closed, 1);
}

TEST_F(SettingsRead_, AUnitWithoutSettingsIsNotRead) {
    const SettingsRead r = read(selected('$', 1), {});
    EXPECT_FALSE(r.sent);
    EXPECT_FALSE(r.settings.has_value());
    EXPECT_EQ(fake.links.log.opened, 0);
}

} // namespace
} // namespace orvex
