/*
 * Tests switching continuous output on 'T' units: toggle and set each send one ten-byte datagram
 * to the current destination on port 9090, wait for one reply, close the link and show one
 * message. A unit in operating state 2 is refused with warning 10131 before any link opens, and
 * other families are left alone without a message.
 */
#include "core/list/ContinuousOutput.h"
#include "FakeServices.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

using test::Bytes;

// A 'T' unit with the given operating state and a fixed MAC that the request must carry.
UnitRecord jdk4(std::uint8_t state) {
    UnitRecord r;
    r.modelCode = 'T';
    r.operatingState = state;
    r.macAddress = {0x00, 0xC0, 0x8F, 0xAA, 0xBB, 0xCC};
    return r;
}

struct OutputFixture : ::testing::Test {
    test::FakeServices fake;
    RunState state;
    OutputFixture() { state.currentDestination = 0x7F000002u; }
    // Scripts one reply 0x88 0xE6 result after 50; result 0 counts as success and 1 as a refusal.
    void replyWith(std::uint8_t result) { fake.links.script({{50, Bytes{0x88, 0xE6, result}}}); }
};

TEST_F(OutputFixture, ToggleSendsTheTenByteRequestWithTheNextState) {
    // Toggling turns state 0 on as 9 and turns any nonzero state off as 0: 9, 1 and 200 all go to
    // 0.
    const std::pair<std::uint8_t, std::uint8_t> cases[] = {{0, 9}, {9, 0}, {1, 0}, {200, 0}};
    for (const auto& [current, next] : cases) {
        SCOPED_TRACE(static_cast<int>(current));
        fake.links.log = {};
        fake.messages.shown.clear();
        replyWith(0);
        EXPECT_EQ(toggleContinuousOutput(fake.services, state, jdk4(current)), OutputResult::Succeeded);
        ASSERT_EQ(fake.links.log.sent.size(), 1u);
        const test::SentDatagram& sent = fake.links.log.sent[0];
        EXPECT_EQ(sent.destination, 0x7F000002u);
        EXPECT_EQ(sent.port, 9090);
        // The request is 0x88 0x66 0x00 0x00, the six MAC bytes, then the state to set.
        EXPECT_EQ(sent.bytes, (Bytes{0x88, 0x66, 0x00, 0x00, 0xC0, 0x8F, 0xAA, 0xBB, 0xCC, next}));
        EXPECT_EQ(fake.messages.numbers(), std::vector<int>{10130});
        EXPECT_EQ(fake.links.log.closed, 1);
    }
}

TEST_F(OutputFixture, InitialisingUnitIsRefusedWithoutSending) {
    EXPECT_EQ(toggleContinuousOutput(fake.services, state, jdk4(2)), OutputResult::Initialising);
    EXPECT_EQ(setContinuousOutput(fake.services, state, jdk4(2), kOutputOff), OutputResult::Initialising);
    EXPECT_TRUE(fake.links.log.sent.empty());
    EXPECT_EQ(fake.links.log.opened, 0);
    EXPECT_EQ(fake.messages.numbers(), (std::vector<int>{10131, 10131}));
    EXPECT_EQ(fake.messages.shown[0].icon, MsgIcon::Warning);
}

TEST_F(OutputFixture, OtherFamiliesAreLeftAlone) {
    UnitRecord r = jdk4(0);
    r.modelCode = 'Q';
    EXPECT_EQ(toggleContinuousOutput(fake.services, state, r), OutputResult::NotApplicable);
    EXPECT_EQ(fake.links.log.opened, 0);
    EXPECT_TRUE(fake.messages.shown.empty());
}

// A refusal shows 10110, no reply shows 10112, and a failed open returns NotSent with no message
// from this call.
TEST_F(OutputFixture, FailuresAreReportedOnce) {
    // A refusal from the unit.
    replyWith(1);
    EXPECT_EQ(setContinuousOutput(fake.services, state, jdk4(0), kOutputOn), OutputResult::Failed);
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{10110});
    // No answer at all: the single-reply wait times out.
    fake.messages.shown.clear();
    fake.links.script({});
    EXPECT_EQ(setContinuousOutput(fake.services, state, jdk4(0), kOutputOn), OutputResult::Failed);
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{10112});
    // The link cannot send: nothing waited for, nothing more shown here.
    fake.messages.shown.clear();
    fake.links.failNextOpen();
    EXPECT_EQ(setContinuousOutput(fake.services, state, jdk4(0), kOutputOn), OutputResult::NotSent);
    EXPECT_TRUE(fake.messages.shown.empty());
}

} // namespace
} // namespace orvex
