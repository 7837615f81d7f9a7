/*
 * Tests the search-reply codec, the model filter, the duplicate-MAC check and the whole
 * searchUnits run against scripted fakes. A reply has a fixed 31-byte header, then a name-length
 * byte N, N name bytes, the second port and the sub version, so its size is 36 + N.
 * decodeSearchReply fills a UnitRecord from these bytes and encodeSearchReply writes one back.
 * searchUnits clears the list and the sink, sends one request and then decodes each reply. It
 * lists a reply only if acceptModel passes its model code and isNewUnit passes its MAC. The
 * SearchUnits fixture scripts the datagrams through FakeServices and reads back the sent log, the
 * fake clock and the paints.
 */
#include "core/protocol/Search.h"
#include "FakeServices.h"
#include "TempDir.h"
#include "core/protocol/SearchReply.h"
#include "core/settings/MemorySettingsStore.h"
#include "core/util/TextFunctions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace orvex {
namespace {

using test::Bytes;
using test::FakeServices;
using test::TempDir;

// A complete reply of a QM9 CPU named "PLC-1" (N = 5).
const Bytes kReply = {
    0x88, 0xC0, 0x00, 0x01,             // mark, letter, result, dhcp
    192,  168,  1,    20,               // ip
    255,  255,  255,  0,                // mask
    192,  168,  1,    1,                // gateway
    0x00, 0xC0, 0x8F, 0x12, 0x34, 0x56, // mac
    0x01, 0x23,                         // firmware version
    0x23, 0x28,                         // port 9000
    0x02, 'Q',  0x00, 0x05, 0x06,       // state, model, unused, status, detail
    5,    'P',  'L',  'C',  '-',  '1',  // N, name
    0x1F, 0x90,                         // port2 8080
    0x04, 0x56,                         // sub version
};

// Multi-byte fields read big-endian: ip bytes 192,168,1,20 give 0xC0A80114, and port bytes
// 0x23,0x28 give 0x2328 = 9000.
TEST(DecodeSearchReply, FieldsOfACompleteReply) {
    // Re-encoding with the encoder's default result byte must reproduce kReply byte for byte.
    const UnitRecord r = decodeSearchReply(kReply.data(), kReply.size());
    EXPECT_EQ(r.dhcp, 1);
    EXPECT_EQ(r.ipAddress, 0xC0A80114u);
    EXPECT_EQ(r.subnetMask, 0xFFFFFF00u);
    EXPECT_EQ(r.defaultGateway, 0xC0A80101u);
    EXPECT_EQ(macToText(r.macAddress), "00:C0:8F:12:34:56");
    EXPECT_EQ(r.firmwareVersion, (std::array<std::uint8_t, 2>{0x01, 0x23}));
    EXPECT_EQ(r.port1(), 9000);
    EXPECT_EQ(r.operatingState, 2);
    EXPECT_EQ(r.modelCode, 'Q');
    EXPECT_EQ(r.status, 5);
    EXPECT_EQ(r.statusDetail, 6);
    EXPECT_EQ(r.nameLength, 5);
    EXPECT_EQ(r.nameBytes(), "PLC-1");
    EXPECT_EQ(r.port2(), 8080);
    EXPECT_EQ(r.subVersion, (std::array<std::uint8_t, 2>{0x04, 0x56}));
    // The encoder writes the same bytes back.
    EXPECT_EQ(encodeSearchReply(r), kReply);
}

TEST(DecodeSearchReply, EmptyName) {
    // Keeps the 31 header bytes, then N = 0, so port2 is read straight after it: 0x1F,0x91 = 8081.
    Bytes reply(kReply.begin(), kReply.begin() + 31);
    reply.insert(reply.end(), {0, 0x1F, 0x91, 0x07, 0x08});
    const UnitRecord r = decodeSearchReply(reply.data(), reply.size());
    EXPECT_EQ(r.nameLength, 0);
    EXPECT_EQ(r.nameBytes(), "");
    EXPECT_EQ(r.port2(), 8081);
    EXPECT_EQ(r.subVersion, (std::array<std::uint8_t, 2>{0x07, 0x08}));
}

// For each n from 100 to 255, nameLength is capped at 100 and unitName[100] holds a terminator.
// The decoder still skips all n name bytes, so port2 reads 0x1234 and the sub version reads
// 0x56,0x78.
TEST(DecodeSearchReply, LongNameIsCutButPortsFollowTheFullName) {
    for (int n : {100, 101, 120, 255}) {
        Bytes reply(kReply.begin(), kReply.begin() + 31);
        reply.push_back(static_cast<std::uint8_t>(n));
        for (int i = 0; i < n; ++i)
            reply.push_back(static_cast<std::uint8_t>('a' + i % 26));
        reply.insert(reply.end(), {0x12, 0x34, 0x56, 0x78});
        const UnitRecord r = decodeSearchReply(reply.data(), reply.size());
        EXPECT_EQ(r.nameLength, 100) << n;
        EXPECT_EQ(r.nameBytes().size(), 100u) << n;
        EXPECT_EQ(r.unitName[100], 0) << n;
        EXPECT_EQ(r.port2(), 0x1234) << n;
        EXPECT_EQ(r.subVersion, (std::array<std::uint8_t, 2>{0x56, 0x78})) << n;
    }
}

TEST(DecodeSearchReply, MissingBytesOfAShortReplyReadAsZero) {
    // Cut inside the MAC address: the rest of the record stays zero.
    UnitRecord r = decodeSearchReply(kReply.data(), 19);
    EXPECT_EQ(macToText(r.macAddress), "00:C0:8F:00:00:00");
    EXPECT_EQ(r.modelCode, 0);
    EXPECT_EQ(r.nameBytes(), "");

    // The name length promises 40 bytes, the datagram ends after 3 of them. Exact-size buffer,
    // so a read past the end would show under the address sanitizer.
    Bytes reply(kReply.begin(), kReply.begin() + 31);
    // nameLength keeps the promised 40, but nameBytes yields only the 3 bytes present, and port2
    // stays 0 because nothing follows.
    reply.insert(reply.end(), {40, 'a', 'b', 'c'});
    r = decodeSearchReply(reply.data(), reply.size());
    EXPECT_EQ(r.nameLength, 40);
    EXPECT_EQ(r.nameBytes(), "abc");
    EXPECT_EQ(r.port2(), 0);

    // A null buffer with size 0 yields a default-constructed record.
    r = decodeSearchReply(nullptr, 0);
    EXPECT_EQ(r, UnitRecord{});
}

TEST(EncodeSearchReply, RoundTripOfRandomRecords) {
    // The fixed seed 7 makes the 200 records the same on every run.
    std::mt19937 rng(7);
    auto byte = [&] { return static_cast<std::uint8_t>(rng()); };
    for (int i = 0; i < 200; ++i) {
        UnitRecord r;
        r.dhcp = byte();
        r.ipAddress = rng();
        r.subnetMask = rng();
        r.defaultGateway = rng();
        for (auto& b : r.macAddress)
            b = byte();
        r.firmwareVersion = {byte(), byte()};
        r.listenPort = {byte(), byte()};
        r.listenPort2 = {byte(), byte()};
        r.subVersion = {byte(), byte()};
        r.operatingState = byte();
        r.modelCode = byte();
        r.status = byte();
        r.statusDetail = byte();
        std::string name(rng() % 120, 'x');
        for (char& c : name)
            c = static_cast<char>(0x20 + rng() % 0xDF);
        setUnitName(r, name);
        // The second argument is the reply's result byte; unitReply uses it to build replies that
        // searchUnits skips.
        const Bytes reply = encodeSearchReply(r, 0);
        // 31 header bytes + 1 length byte + name + 4 trailing bytes = 36 + nameLength.
        EXPECT_EQ(reply.size(), 36u + r.nameLength);
        EXPECT_EQ(decodeSearchReply(reply.data(), reply.size()), r);
    }
}

// Environment switches at their stored defaults.
EnvironmentSettings defaultEnvironment() {
    // The store starts empty, so loadEnvironment falls back to each key's default.
    MemorySettingsStore store;
    EnvironmentSettings env;
    loadEnvironment(store, env);
    return env;
}

// Each case starts from the defaults and changes one row's search switch. For example, 'R' passes
// only with the service file and the QM9 switch at 1. 'Z' passes only when Filter Other is exactly
// 1, so the value 2 is rejected. 'V' fails when the KZ100 switch is 0, yet still passes when only
// the KZ300 switch is 0.
TEST(AcceptModel, SwitchesAndTheServiceFile) {
    struct Case {
        const char* what;
        std::uint8_t code;
        EnvRow row; // switch changed for the case
        int value;
        bool serviceFile;
        bool accepted;
    };
    const Case cases[] = {
        {"QM9 CPU by default", 'Q', EnvRow::Qm9, 1, false, true},
        {"QM9 NU-LAN needs the file", 'R', EnvRow::Qm9, 1, false, false},
        {"QM9 NU-LAN with the file", 'R', EnvRow::Qm9, 1, true, true},
        {"QM9 NU-LAN with the file, QM9 off", 'R', EnvRow::Qm9, 0, true, false},
        {"PX8N-NU needs the file", 'U', EnvRow::Ampo, 1, false, false},
        {"PX8N-NU with the file", 'U', EnvRow::Ampo, 1, true, true},
        {"PX8N-NU with the file, AMPO off", 'U', EnvRow::Ampo, 0, true, false},
        {"Filter Other does not admit R", 'R', EnvRow::Other, 1, false, false},
        {"unknown code by default", 'Z', EnvRow::Other, 0, false, false},
        {"unknown code with Filter Other", 'Z', EnvRow::Other, 1, false, true},
        {"switch must be exactly 1", 'Z', EnvRow::Other, 2, false, false},
        {"laser marker off", ':', EnvRow::MrTw, 0, false, false},
        {"converter by Filter CHG", '@', EnvRow::ChgCom1, 0, false, false},
        {"KZ140 by Filter KZ100", 'V', EnvRow::Kz100, 0, false, false},
        {"KZ140 not by Filter KZ300", 'V', EnvRow::Kz300, 0, false, true},
        {"HV502", '\\', EnvRow::Hv5, 1, false, true},
    };
    for (const Case& c : cases) {
        // A fresh environment for each case keeps one case's switch from leaking into the next.
        EnvironmentSettings env = defaultEnvironment();
        env[c.row].search = c.value;
        EXPECT_EQ(acceptModel(env, c.code, c.serviceFile), c.accepted) << c.what;
    }
}

// A MAC counts as known only when all six bytes match. A change in the first byte or the last byte
// makes it new, and an empty list treats every MAC as new.
TEST(IsNewUnit, ComparesAllSixMacBytes) {
    UnitList units;
    UnitRecord a;
    a.macAddress = {0, 0xC0, 0x8F, 1, 2, 3};
    units.addUnit(a);
    EXPECT_FALSE(isNewUnit(units, {0, 0xC0, 0x8F, 1, 2, 3}));
    EXPECT_TRUE(isNewUnit(units, {0, 0xC0, 0x8F, 1, 2, 4}));
    EXPECT_TRUE(isNewUnit(units, {1, 0xC0, 0x8F, 1, 2, 3}));
    EXPECT_TRUE(isNewUnit(UnitList{}, {0, 0, 0, 0, 0, 0}));
}

// Counts clearRows calls and checks that rows arrive with consecutive indices from 0 after each
// clear.
struct RecordingSink : UnitSink {
    void clearRows() override {
        ++cleared;
        rows.clear();
    }
    void addUnitRow(int row, const UnitRecord& r) override {
        EXPECT_EQ(row, static_cast<int>(rows.size()));
        rows.push_back(r);
    }
    int cleared = 0;
    std::vector<UnitRecord> rows;
};

// MAC 00:C0:8F:00:00:macLast with IP 192.168.1.macLast. A non-zero result makes searchUnits skip
// the reply without decoding it.
Bytes unitReply(std::uint8_t macLast, std::uint8_t model, const char* name, std::uint8_t result = 0) {
    UnitRecord r;
    r.macAddress = {0x00, 0xC0, 0x8F, 0, 0, macLast};
    r.modelCode = model;
    r.ipAddress = 0xC0A80100u | macLast;
    setUnitName(r, name);
    return encodeSearchReply(r, result);
}

class SearchUnits : public ::testing::Test {
protected:
    void SetUp() override {
        // The switches are loaded from the fake store before each test. Settings keys written
        // later in a test are read by searchUnits itself.
        loadEnvironment(fake.settings, state.env);
        state.workingDirectory = folder;
    }
    // acceptModel's service-file check looks for this file in the working directory set in SetUp.
    void createServiceFile() { std::ofstream(folder / "ox1374.ini") << "\n"; }

    FakeServices fake;
    RunState state;
    RecordingSink sink;
    TempDir tmp;
    // The reference binds to tmp's path, so tmp must be declared before it to be built first.
    const std::filesystem::path& folder = tmp.path();
};

TEST_F(SearchUnits, BroadcastListsAcceptedNewUnitsInOrder) {
    state.units.addUnit(UnitRecord{}); // emptied by the search
    // Each entry is a delay in ms and the datagram bytes. Of the eight entries only 'Q' "first"
    // and 'T' survive: the echoed request, the unadmitted 'R' and 'Z', the repeated MAC, the
    // non-zero result and the 2-byte junk are all dropped.
    fake.links.script({
        {0, {0x88, 0x40, 0x00}}, // our own request read back
        {0, unitReply(1, 'Q', "first")},
        {0, unitReply(2, 'R', "service")}, // needs ox1374.ini
        {0, unitReply(3, 'Z', "unknown")}, // Filter Other is 0
        {0, unitReply(1, 'Q', "again")},   // same MAC: the first answer stays
        {0, unitReply(4, 'S', "busy", 3)}, // result not 0: not decoded
        {0, {0x12, 0x34}},                 // not a frame
        {0, unitReply(5, 'T', "")},
    });
    ASSERT_TRUE(searchUnits(fake.services, state, sink));

    ASSERT_EQ(fake.links.log.sent.size(), 1u);
    const test::SentDatagram& sent = fake.links.log.sent[0];
    EXPECT_EQ(sent.destination, 0xFFFFFFFFu);
    EXPECT_EQ(sent.port, 9090);
    EXPECT_EQ(sent.bytes, (Bytes{0x88, 0x40, 0x00}));
    EXPECT_EQ(state.currentDestination, 0xFFFFFFFFu);
    EXPECT_EQ(sink.cleared, 1);
    ASSERT_EQ(state.units.unitCount(), 2);
    EXPECT_EQ(state.units.unitAt(0)->nameBytes(), "first");
    EXPECT_EQ(state.units.unitAt(1)->modelCode, 'T');
    EXPECT_EQ(state.units.unitAt(2), nullptr);
    EXPECT_EQ(sink.rows, state.units.records());
    // The link is closed exactly once after the receive loop.
    EXPECT_EQ(fake.links.log.closed, 1);
    EXPECT_TRUE(fake.messages.shown.empty());
}

// 250 units answering at once: the normal search takes them in one per pause (about 27 s), the
// fast search in one poll, 2000 ms before the end; both list every unit, row by row, each painted.
TEST_F(SearchUnits, FastSearchTakesInEveryQueuedReplyAtOnePoll) {
    struct Case {
        int fastSearch;
        std::uint32_t endsAt;
    };
    for (const Case& c : {Case{0, 26900}, Case{1, 2000}}) {
        state.env.fastSearch = c.fastSearch;
        // The sink and the wait UI are reset so that counts from the first case do not carry into
        // the second.
        sink = RecordingSink{};
        fake.waitUi = test::RecordingWaitUi{};
        std::deque<test::ScriptedDatagram> replies;
        for (int i = 0; i < 250; ++i) {
            UnitRecord r;
            // The MAC carries i's two low bytes, keeping all 250 MACs distinct, so isNewUnit drops
            // none.
            r.macAddress = {0x02, 0, 0, 0, static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(i)};
            r.modelCode = 'Q';
            r.ipAddress = 0x0A010000u + static_cast<std::uint32_t>(i + 1);
            replies.push_back({0, encodeSearchReply(r, 0)});
        }
        fake.links.script(std::move(replies));
        const std::uint32_t begin = fake.clock.tickCount();
        ASSERT_TRUE(searchUnits(fake.services, state, sink));
        // The elapsed time on the fake clock: 26900 ms for the normal search and 2000 ms for the
        // fast search.
        EXPECT_EQ(fake.clock.tickCount() - begin, c.endsAt) << c.fastSearch;
        ASSERT_EQ(state.units.unitCount(), 250) << c.fastSearch;
        EXPECT_EQ(sink.rows, state.units.records()) << c.fastSearch;
        EXPECT_EQ(state.units.unitAt(249)->macAddress[5], 249) << c.fastSearch;
        // A repaint after every row, besides the one of every poll.
        EXPECT_GE(fake.waitUi.repaints, 250) << c.fastSearch;
    }
}

TEST_F(SearchUnits, DatagramsWaitingBeforeTheRequestAreNotListed) {
    // The first datagram is flagged as already queued before the request and must be discarded;
    // "fresh" arrives 100 ms after the request and is listed.
    fake.links.script({{0, unitReply(7, 'Q', "stale"), false, true}, {100, unitReply(8, 'Q', "fresh")}});
    ASSERT_TRUE(searchUnits(fake.services, state, sink));
    ASSERT_EQ(state.units.unitCount(), 1);
    EXPECT_EQ(state.units.unitAt(0)->nameBytes(), "fresh");
    EXPECT_EQ(fake.links.log.discardedBefore, 1);
}

TEST_F(SearchUnits, ServiceFileAndFilterOtherAdmitMore) {
    // With ox1374.ini present and Filter Other at 1, 'R', 'Z' and 'U' are all listed in arrival
    // order.
    createServiceFile();
    state.env[EnvRow::Other].search = 1;
    fake.links.script(
        {{0, unitReply(2, 'R', "nu-lan")}, {0, unitReply(3, 'Z', "unknown")}, {0, unitReply(4, 'U', "")}});
    ASSERT_TRUE(searchUnits(fake.services, state, sink));
    ASSERT_EQ(state.units.unitCount(), 3);
    EXPECT_EQ(state.units.unitAt(0)->modelCode, 'R');
    EXPECT_EQ(state.units.unitAt(1)->modelCode, 'Z');
    EXPECT_EQ(state.units.unitAt(2)->modelCode, 'U');
}

TEST_F(SearchUnits, ServiceFileIsAskedForEveryReply) {
    // The file appears while the search runs (made when the first unit is listed): the 'R'
    // reply before it is dropped, the one after it is listed.
    fake.links.script(
        {{0, unitReply(2, 'R', "early")}, {0, unitReply(9, 'Q', "trigger")}, {500, unitReply(3, 'R', "late")}});
    // Only addUnitRow is overridden; clearRows keeps the UnitSink behaviour.
    struct CreatingSink : UnitSink {
        std::function<void()> onRow;
        void addUnitRow(int, const UnitRecord&) override { onRow(); }
    } creatingSink;
    creatingSink.onRow = [&] { createServiceFile(); };
    ASSERT_TRUE(searchUnits(fake.services, state, creatingSink));
    ASSERT_EQ(state.units.unitCount(), 2);
    EXPECT_EQ(state.units.unitAt(0)->nameBytes(), "trigger");
    EXPECT_EQ(state.units.unitAt(1)->nameBytes(), "late");
}

TEST_F(SearchUnits, DirectedModeSendsToTheConfiguredAddress) {
    keys::UseCheckFlg.write(fake.settings, 1);
    keys::IpAddress.write(fake.settings, 0x7F000002);
    fake.links.script({{0, unitReply(1, 'Q', "direct")}});
    ASSERT_TRUE(searchUnits(fake.services, state, sink));
    ASSERT_EQ(fake.links.log.sent.size(), 1u);
    EXPECT_EQ(fake.links.log.sent[0].destination, 0x7F000002u);
    EXPECT_EQ(fake.links.log.sent[0].bytes, (Bytes{0x88, 0x40, 0x01}));
    EXPECT_EQ(state.currentDestination, 0x7F000002u);
    EXPECT_EQ(state.units.unitCount(), 1);
}

TEST_F(SearchUnits, DirectedModeWithoutAStoredAddressIsTheBroadcast) {
    keys::UseCheckFlg.write(fake.settings, 1);
    // Without a stored address the broadcast address replaces this earlier destination, while the
    // third byte still marks directed mode.
    state.currentDestination = 0x7F000009;
    ASSERT_TRUE(searchUnits(fake.services, state, sink));
    EXPECT_EQ(fake.links.log.sent[0].destination, 0xFFFFFFFFu);
    EXPECT_EQ(fake.links.log.sent[0].bytes[2], 1);
    EXPECT_EQ(state.currentDestination, 0xFFFFFFFFu);
}

TEST_F(SearchUnits, FailedSendLeavesTheListEmptyAndDoesNotWait) {
    state.units.addUnit(UnitRecord{});
    // The open fails, yet the list and the sink are still cleared first. searchUnits then returns
    // false without receiving, showing progress or showing a message.
    fake.links.failNextOpen();
    EXPECT_FALSE(searchUnits(fake.services, state, sink));
    EXPECT_EQ(state.units.unitCount(), 0);
    EXPECT_EQ(sink.cleared, 1);
    EXPECT_EQ(fake.links.log.receiveCalls, 0);
    EXPECT_TRUE(fake.messages.shown.empty());
    EXPECT_EQ(fake.waitUi.progressBegun, 0);
}

} // namespace
} // namespace orvex
