#include "core/protocol/ReplyWait.h"
#include "FakeServices.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace orvex {
namespace {

using test::Bytes;
using test::FakeServices;
using test::ScriptedDatagram;

StringTable makeTexts() {
    StringTable t;
    t.parse("10100\tsearching\n"
            "10109\tip done\n10110\tformat\n10111\tpassword\n10112\ttimeout\n10117\trunning\n10118\tflash\n"
            "10119\tundefined 0x%02X(H)\n10120\tfirmware\n10122\tmac done\n10124\tsettings done\n"
            "10126\tmac error\n10127\tbusy\n10130\toutput done\n"
            "WAIT.read\treading\nWAIT.write\twriting\nWAIT.setIp\tsetting ip\nWAIT.setMac\tsetting mac\n"
            "WAIT.firmware\tstarting firmware\nWAIT.output\tswitching output\nWAIT.reply\tawaiting\n"

            "WAIT.droppedOverlong\t%d over-long dropped\n");
    return t;
}

class ReplyWait : public ::testing::Test {
protected:
    // Runs the wait for `letter` over a scripted link, recording when each datagram was collected.
    int run(std::uint8_t letter, std::deque<ScriptedDatagram> script, Intake intake = Intake::OnePerPause) {
        fake.links.script(std::move(script));
        link = fake.links.create();
        begin = fake.clock.tickCount();
        return waitReply(
            services, *link, letter,
            [&](std::span<const std::uint8_t> d) {
                collected.push_back(Bytes(d.begin(), d.end()));
                collectedAt.push_back(fake.clock.tickCount() - begin);
            },
            0, intake);
    }
    std::uint32_t elapsed() { return fake.clock.tickCount() - begin; }

    FakeServices fake;
    StringTable texts = makeTexts();
    Services services = fake.withTexts(texts);
    std::unique_ptr<DatagramLink> link;
    std::uint32_t begin = 0;
    std::vector<Bytes> collected;
    std::vector<std::uint32_t> collectedAt;
};

const Bytes kSearchReply = {0x88, 0xC0, 0x00, 0x01, 0x02};

TEST_F(ReplyWait, SearchWithoutRepliesEndsAfterTheQuietPeriod) {
    EXPECT_EQ(run('@', {}), 0);
    EXPECT_EQ(elapsed(), 2100u); // first poll past 2000 ms
    EXPECT_TRUE(fake.messages.shown.empty());
    EXPECT_EQ(fake.waitUi.progressBegun, 1);
    EXPECT_EQ(fake.waitUi.progressText, "searching");
    EXPECT_EQ(fake.waitUi.progressWidth, 150);
    EXPECT_EQ(fake.waitUi.progressLow, 0);
    EXPECT_EQ(fake.waitUi.progressHigh, 2000);
    EXPECT_EQ(fake.waitUi.progressEnded, 1);
    EXPECT_EQ(fake.waitUi.cursor, (std::vector<bool>{true, false}));
    EXPECT_EQ(fake.waitUi.positions.front(), 0);
    EXPECT_EQ(fake.waitUi.positions.back(), 2000);
}

TEST_F(ReplyWait, ReplyAt1900MsRestartsTheQuietPeriod) {
    EXPECT_EQ(run('@', {{1900, kSearchReply}}), 0);
    ASSERT_EQ(collectedAt, (std::vector<std::uint32_t>{1900}));
    EXPECT_EQ(elapsed(), 3900u); // 2000 ms after the reply
    // Progress climbs, drops back to the 10 ms allowance at the reply and is capped at 2000.
    const auto& p = fake.waitUi.positions;
    EXPECT_EQ(p[18], 1800);
    EXPECT_EQ(p[19], 10); // polled at 1900 ms, after the reply
    EXPECT_EQ(p.back(), 2000);
    for (int v : p)
        EXPECT_LE(v, 2000);
}

TEST_F(ReplyWait, EveryDatagramTakenInRestartsTheQuietPeriod) {
    // Neither a failure result nor a non-frame is collected, but each restarts the period.
    EXPECT_EQ(run('@', {{500, {0x88, 0xC0, 0x03}}, {1900, {0x01, 0x02}}}), 0);
    EXPECT_TRUE(collected.empty());
    EXPECT_EQ(elapsed(), 3900u);
}

TEST_F(ReplyWait, OneDatagramPerPause) {
    EXPECT_EQ(run('@', {{0, kSearchReply}, {0, kSearchReply}, {0, kSearchReply}, {0, kSearchReply}}), 0);
    EXPECT_EQ(collectedAt, (std::vector<std::uint32_t>{0, 100, 200, 300}));
    EXPECT_EQ(elapsed(), 2300u);
}

// The fast search's intake: each poll takes in every datagram already queued, each on its own and
// each restarting the quiet period, so replies that arrive together cost one pause, not one each.
TEST_F(ReplyWait, AllQueuedIntakeTakesEveryWaitingDatagramAtEachPoll) {
    const Bytes request = {0x88, '@', 0x00};
    const Bytes junk = {0x01, 0x02};
    struct Case {
        const char* what;
        std::deque<ScriptedDatagram> script;
        std::vector<std::uint32_t> collectedAt;
        std::uint32_t endsAt;
    };
    const std::vector<Case> cases = {
        {"four together",
         {{0, kSearchReply}, {0, kSearchReply}, {0, kSearchReply}, {0, kSearchReply}},
         {0, 0, 0, 0},
         2000},
        {"arrivals between polls wait for the next one",
         {{0, kSearchReply}, {50, kSearchReply}, {50, kSearchReply}, {150, kSearchReply}},
         {0, 100, 100, 200},
         2200},
        {"a late pair restarts the quiet period",
         {{0, kSearchReply}, {1900, kSearchReply}, {1900, kSearchReply}},
         {0, 1900, 1900},
         3900},
        {"requests read back and junk are passed over in the drain",
         {{0, request}, {0, kSearchReply}, {0, junk}, {0, request}, {0, kSearchReply}},
         {0, 0},
         2000},
        {"a receive error ends the wait at once", {{0, kSearchReply}, {0, {}, true}, {0, kSearchReply}}, {0}, 0},
    };
    for (const Case& c : cases) {
        collected.clear();
        collectedAt.clear();
        fake.clock.pauses = 0;
        EXPECT_EQ(run('@', c.script, Intake::AllQueued), 0) << c.what;
        EXPECT_EQ(collectedAt, c.collectedAt) << c.what;
        EXPECT_EQ(elapsed(), c.endsAt) << c.what;
        EXPECT_EQ(fake.clock.pauses, static_cast<int>(c.endsAt / kPollPauseMs)) << c.what;
    }
}

TEST_F(ReplyWait, AllQueuedIntakeIsBoundedPerPollAndHeedsAStop) {
    // A flood larger than one poll's limit: the rest is taken in at the next poll.
    std::deque<ScriptedDatagram> flood(kIntakeLimit + 5, ScriptedDatagram{0, kSearchReply});
    EXPECT_EQ(run('@', flood, Intake::AllQueued), 0);
    ASSERT_EQ(collectedAt.size(), static_cast<std::size_t>(kIntakeLimit + 5));
    EXPECT_EQ(collectedAt[kIntakeLimit - 1], 0u);
    EXPECT_EQ(collectedAt[kIntakeLimit], 100u);
    EXPECT_EQ(elapsed(), 2100u);

    // A stop is asked before every receive, also inside a drain.
    collected.clear();
    fake.waitUi = test::RecordingWaitUi{};
    fake.waitUi.stop = [&] { return collected.size() == 2; };
    EXPECT_EQ(run('@', {{0, kSearchReply}, {0, kSearchReply}, {0, kSearchReply}}, Intake::AllQueued), 0);
    EXPECT_EQ(collected.size(), 2u);
    ASSERT_EQ(fake.waitUi.ends.size(), 1u);
    EXPECT_TRUE(fake.waitUi.ends[0].stopped);
}

TEST_F(ReplyWait, CollectorGetsTheDatagramAsReceived) {
    // A longer datagram first, then a shorter one: the shorter one shows none of the longer.
    run('P', {{0, {0x88, 0xD0, 0x00, 0xAA, 0xBB, 0xCC}}, {100, {0x88, 0xD2, 0x00}}});
    ASSERT_EQ(collected.size(), 2u);
    EXPECT_EQ(collected[1], (Bytes{0x88, 0xD2, 0x00}));
    EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(ReplyWait, OwnRequestIsDroppedWithoutAPause) {
    // Classified, the request 'A' would be a wrong letter (5): it must never reach that.
    EXPECT_EQ(run('A', {{0, {0x88, 'A', 0x00, 0x01}}, {0, {0x88, 'A', 0x00}}, {0, {0x88, 0xC1, 0x00}}}), 0);
    EXPECT_EQ(fake.clock.pauses, 0);
    EXPECT_EQ(fake.messages.numbers(), (std::vector<int>{10109}));

    // In a search it does not restart the quiet period.
    fake.messages.shown.clear();
    EXPECT_EQ(run('@', {{1900, {0x88, '@', 0x00}}}), 0);
    EXPECT_TRUE(collected.empty());
    EXPECT_EQ(elapsed(), 2100u);
}

// A write sent with one letter and waited for with the other ('Q' waited for as 'S', 'S' as 'Q'):
// the tool's own request read back on a bound socket is dropped like one with the wait letter,
// not judged a reply with a wrong letter (5, message 10126).
TEST_F(ReplyWait, RequestWithTheLetterSentIsDroppedToo) {
    struct Case {
        std::uint8_t sent;
        std::uint8_t wait;
    };
    for (const Case c : {Case{'Q', 'S'}, Case{'S', 'Q'}}) {
        fake.messages.shown.clear();
        fake.clock.pauses = 0;
        fake.links.script({{0, {0x88, c.sent, 0x00, 0x02}}, {0, {0x88, 0xD1, 0x00}}});
        link = fake.links.create();
        EXPECT_EQ(waitReply(services, *link, c.wait, {}, c.sent), 0) << c.sent;
        EXPECT_EQ(fake.clock.pauses, 0);
        EXPECT_EQ(fake.messages.numbers(), (std::vector<int>{10124}));
    }
    // Without the letter sent the same request is a reply with a wrong letter.
    fake.messages.shown.clear();
    EXPECT_EQ(run('S', {{0, {0x88, 'Q', 0x00, 0x02}}}), 5);
    EXPECT_EQ(fake.messages.numbers(), (std::vector<int>{10126}));

    // A read sent as 'P' and waited for as 'R' drops its own request without restarting the
    // quiet period.
    fake.links.script({{1900, {0x88, 'P', 0x00}}});
    link = fake.links.create();
    begin = fake.clock.tickCount();
    EXPECT_EQ(waitReply(services, *link, 'R', {}, 'P'), 0);
    EXPECT_EQ(elapsed(), 2100u);
}

TEST_F(ReplyWait, SingleReplyOutcomes) {
    struct Case {
        const char* what;
        std::uint8_t letter;
        std::deque<ScriptedDatagram> script;
        int state;
        std::optional<int> message;
        MsgIcon icon;
        std::uint32_t endsAt;
    };
    const std::vector<Case> cases = {
        {"no reply", 'A', {}, 10, 10112, MsgIcon::Warning, 8100},
        {"non-final then success",
         'A',
         {{100, {0x88, 0xC1, 7}}, {300, {0x88, 0xC1, 0}}},
         0,
         10109,
         MsgIcon::Information,
         300},
        {"late search reply", 'A', {{200, {0x88, 0xC0, 0}}}, 5, 10126, MsgIcon::Warning, 200},
        {"not a frame passed over",
         'A',
         {{0, {0x12, 0xC1, 0}}, {200, {0x88, 0xC1, 0}}},
         0,
         10109,
         MsgIcon::Information,
         200},
        {"only not a frame", 'A', {{0, {0x12}}}, 10, 10112, MsgIcon::Warning, 8100},
        {"MAC setting, any letter", 'B', {{0, {0x88, 0x00, 0}}}, 0, 10122, MsgIcon::Information, 0},
        {"firmware start", 'C', {{0, {0x88, 0xC3, 0}}}, 0, 10120, MsgIcon::Information, 0},
        {"write, other reply letter", 'Q', {{0, {0x88, 0xD3, 0}}}, 0, 10124, MsgIcon::Information, 0},
        {"output", 'f', {{0, {0x88, 0xE6, 0}}}, 0, 10130, MsgIcon::Information, 0},
        {"unit busy", 'S', {{0, {0x88, 0xD1, 6}}}, 6, 10127, MsgIcon::Warning, 0},
        {"reply after the time-out", 'A', {{8200, {0x88, 0xC1, 0}}}, 10, 10112, MsgIcon::Warning, 8100},
        {"receive error before any reply", 'A', {{300, {}, true}}, 255, 10119, MsgIcon::Warning, 300},
        {"receive error after a non-final reply",
         'A',
         {{0, {0x88, 0xC1, 7}}, {100, {}, true}},
         7,
         std::nullopt,
         MsgIcon::Warning,
         100},
    };
    for (const Case& c : cases) {
        fake.messages.shown.clear();
        fake.waitUi = test::RecordingWaitUi{};
        EXPECT_EQ(run(c.letter, c.script), c.state) << c.what;
        EXPECT_EQ(elapsed(), c.endsAt) << c.what;
        if (c.message) {
            ASSERT_EQ(fake.messages.shown.size(), 1u) << c.what;
            EXPECT_EQ(fake.messages.shown[0].number, *c.message) << c.what;
            EXPECT_EQ(fake.messages.shown[0].icon, c.icon) << c.what;
        } else {
            EXPECT_TRUE(fake.messages.shown.empty()) << c.what;
        }
        EXPECT_EQ(fake.waitUi.progressBegun, 0) << c.what;
        EXPECT_EQ(fake.waitUi.progressEnded, 1) << c.what;
        EXPECT_EQ(fake.waitUi.cursor, (std::vector<bool>{true, false})) << c.what;
        EXPECT_TRUE(collected.empty()) << c.what;
    }
}

// Every wait says what it waits for: a collecting wait as the text of its progress indicator, a
// single-reply wait (which has none) as a status text while the wait cursor shows.
TEST_F(ReplyWait, EveryWaitSaysWhatItWaitsFor) {
    struct Case {
        std::uint8_t letter;
        const char* progress; // nullptr: no progress indicator
        const char* status;   // nullptr: no status text of its own
    };
    const Case cases[] = {
        {'@', "searching", nullptr},   {'P', "reading", nullptr},           {'R', "reading", nullptr},
        {'Q', nullptr, "writing"},     {'S', nullptr, "writing"},           {'A', nullptr, "setting ip"},
        {'B', nullptr, "setting mac"}, {'C', nullptr, "starting firmware"}, {'f', nullptr, "switching output"},
        {'Z', nullptr, "awaiting"},
    };
    for (const Case& c : cases) {
        fake.waitUi = test::RecordingWaitUi{};
        run(c.letter, {{0, {0x88, static_cast<std::uint8_t>(c.letter | 0x80), 0}}});
        EXPECT_EQ(fake.waitUi.progressBegun, c.progress ? 1 : 0) << c.letter;
        if (c.progress) {
            EXPECT_EQ(fake.waitUi.progressText, c.progress) << c.letter;
        }
        EXPECT_EQ(fake.waitUi.waitTexts, c.status ? std::vector<std::string>{c.status} : std::vector<std::string>{})
            << c.letter;
        EXPECT_EQ(fake.waitUi.cursor, (std::vector<bool>{true, false})) << c.letter;
    }
}

TEST_F(ReplyWait, ReceiveErrorBeforeAnyReplyShowsTheInitialStateAsFF) {
    EXPECT_EQ(run('A', {{0, {}, true}}), 255);
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].text, "undefined 0xFF(H)");
}

TEST_F(ReplyWait, ReceiveErrorEndsACollectingWaitSilently) {
    EXPECT_EQ(run('@', {{0, kSearchReply}, {100, {}, true}, {200, kSearchReply}}), 0);
    EXPECT_EQ(collected.size(), 1u);
    EXPECT_EQ(elapsed(), 100u);
    EXPECT_TRUE(fake.messages.shown.empty());
    EXPECT_EQ(fake.waitUi.progressEnded, 1);
}

// A datagram longer than the 1024-byte buffer is no reply: it neither ends the wait (which an
// attacker on the segment could otherwise do with one datagram) nor restarts the quiet period,
// and the wait reports once how many it dropped.
TEST_F(ReplyWait, OverlongDatagramsAreDroppedAndReportedOnce) {
    const Bytes overlong(kReceiveBufferSize + 1, 0x88);
    EXPECT_EQ(run('@', {{0, overlong}, {0, Bytes(1500, 0x88)}, {300, kSearchReply}, {2200, overlong}}), 0);
    EXPECT_EQ(collectedAt, (std::vector<std::uint32_t>{300}));
    EXPECT_EQ(elapsed(), 2300u); // 2000 ms after the one reply; the datagram at 2200 ms restarted nothing
    EXPECT_TRUE(fake.messages.shown.empty());
    ASSERT_EQ(fake.waitUi.ends.size(), 1u);
    EXPECT_EQ(fake.waitUi.ends[0].droppedOverlong, 3);
    EXPECT_EQ(fake.waitUi.ends[0].notice, "3 over-long dropped");
    EXPECT_FALSE(fake.waitUi.ends[0].receiveError);

    // A single-reply wait goes on to the real reply; a full buffer's worth is a datagram like any.
    fake.waitUi = test::RecordingWaitUi{};
    EXPECT_EQ(run('A', {{0, overlong}, {100, Bytes(kReceiveBufferSize, 0x01)}, {200, {0x88, 0xC1, 0}}}), 0);
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{10109});
    ASSERT_EQ(fake.waitUi.ends.size(), 1u);
    EXPECT_EQ(fake.waitUi.ends[0].droppedOverlong, 1);

    // Nothing dropped, no notice.
    fake.waitUi = test::RecordingWaitUi{};
    run('@', {{0, kSearchReply}});
    ASSERT_EQ(fake.waitUi.ends.size(), 1u);
    EXPECT_EQ(fake.waitUi.ends[0].droppedOverlong, 0);
    EXPECT_EQ(fake.waitUi.ends[0].notice, "");
}

TEST_F(ReplyWait, AReceiveErrorIsToldToTheFrontEnd) {
    run('@', {{0, kSearchReply}, {100, {}, true}});
    ASSERT_EQ(fake.waitUi.ends.size(), 1u);
    EXPECT_TRUE(fake.waitUi.ends[0].receiveError);
    EXPECT_FALSE(fake.waitUi.ends[0].stopped);
}

// A front end may end a wait that replies keep alive (the command line's overall deadline): one
// junk datagram every 1.5 s would otherwise keep a search going for ever.
TEST_F(ReplyWait, AStopRequestEndsAWaitThatRepliesKeepAlive) {
    std::deque<ScriptedDatagram> junk;
    for (std::uint32_t at = 0; at < 600000; at += 1500)
        junk.push_back({at, {0x01, 0x02}});
    junk.push_front({0, kSearchReply});
    fake.waitUi.stop = [&] { return fake.clock.tickCount() - begin >= 10000; };
    EXPECT_EQ(run('@', junk), 0);
    EXPECT_EQ(elapsed(), 10000u);
    EXPECT_EQ(collected.size(), 1u); // what arrived before the stop is kept
    ASSERT_EQ(fake.waitUi.ends.size(), 1u);
    EXPECT_TRUE(fake.waitUi.ends[0].stopped);
    EXPECT_EQ(fake.waitUi.progressEnded, 1);

    // A single-reply wait stopped early ends as timed out.
    fake.waitUi = test::RecordingWaitUi{};
    fake.waitUi.stop = [&] { return fake.clock.tickCount() - begin >= 3000; };
    EXPECT_EQ(run('A', {{0, {0x88, 0xC1, 7}}}), kStateTimeout);
    EXPECT_EQ(elapsed(), 3000u);
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{10112});
    EXPECT_TRUE(fake.waitUi.ends.at(0).stopped);
}

TEST_F(ReplyWait, ElapsedTimeSurvivesTheTickWrap) {
    fake.clock.set(0xFFFFFF00u);
    EXPECT_EQ(run('A', {}), kStateTimeout);
    EXPECT_EQ(elapsed(), 8100u);
    fake.clock.set(0xFFFFFF00u);
    EXPECT_EQ(run('@', {{1900, kSearchReply}}), 0);
    EXPECT_EQ(elapsed(), 3900u);
}

TEST_F(ReplyWait, ReportOutcomeOverEveryState) {
    const std::map<std::uint8_t, int> success = {{'A', 10109}, {'B', 10122}, {'C', 10120}, {'Q', 10124}, {'S', 10124},
                                                 {'f', 10130}, {'@', 0},     {'P', 0},     {'R', 0},     {0x60, 0}};
    for (const auto& [letter, number] : success) {
        fake.messages.shown.clear();
        reportOutcome(services, letter, 0);
        if (number == 0) {
            EXPECT_TRUE(fake.messages.shown.empty()) << letter;
        } else {
            ASSERT_EQ(fake.messages.shown.size(), 1u) << letter;
            EXPECT_EQ(fake.messages.shown[0].number, number);
            EXPECT_EQ(fake.messages.shown[0].icon, MsgIcon::Information);
        }
    }

    const std::map<int, int> failures = {{1, 10110}, {2, 10111}, {3, 10117}, {4, 10118},
                                         {5, 10126}, {6, 10127}, {10, 10112}};
    for (int state = -1; state <= 255; ++state) {
        if (state == 0)
            continue;
        fake.messages.shown.clear();
        reportOutcome(services, 'A', state);
        if (state == 7 || state == -1) {
            EXPECT_TRUE(fake.messages.shown.empty()) << state;
            continue;
        }
        ASSERT_EQ(fake.messages.shown.size(), 1u) << state;
        const Message& m = fake.messages.shown[0];
        EXPECT_EQ(m.icon, MsgIcon::Warning) << state;
        EXPECT_EQ(m.buttons, MsgButtons::Ok) << state;
        if (auto it = failures.find(state); it != failures.end()) {
            EXPECT_EQ(m.number, it->second) << state;
        } else {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02X", state);
            EXPECT_EQ(m.number, 10119) << state;
            EXPECT_EQ(m.text, std::string("undefined 0x") + hex + "(H)") << state;
        }
    }
}

} // namespace
} // namespace orvex
