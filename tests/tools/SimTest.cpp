/*
 * Tests the unit simulator. unitFromJson, unitsFromJson, defaultUnits and generateUnits turn
 * unit-file JSON into SimUnit records, and respond() answers raw request frames for a list of
 * units. Each answer is a SimReply carrying bytes, a delay and a broadcast flag. Search replies
 * are checked byte by byte against encodeSearchReply and decodeSearchReply, settings reads and
 * writes against the commset encoders and decoders, and address and MAC requests against the core
 * request builders. respond() can change the units it is given, so later requests in one test see
 * the changes made by earlier ones.
 */
#include "SimResponder.h"
#include "SimUnits.h"

#include "core/address/AddressFamilies.h"
#include "core/address/AddressRequest.h"
#include "core/address/UnitAccessKeys.h"
#include "core/commset/CommSettingsDecoders.h"
#include "core/commset/CommSettingsFrames.h"
#include "core/commset/CommsetFamilies.h"
#include "core/commset/SettingsUnitSide.h"
#include "core/protocol/SearchReply.h"
#include "core/settings/MemorySettingsStore.h"
#include "core/units/UnitFamilies.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace orvex::sim {
namespace {

using nlohmann::json;
using Bytes = std::vector<std::uint8_t>;

// Builds an addressed request: byte 0 is the frame mark 0x88, byte 1 the command letter, byte 2 is
// left zero, bytes 3 to 8 hold the target MAC, and any extra bytes start at byte 9; with no extra
// the frame is 9 bytes long.
Bytes request(std::uint8_t letter, const std::array<std::uint8_t, 6>& mac, Bytes extra = {}) {
    Bytes b(9 + extra.size(), 0);
    b[0] = 0x88;
    b[1] = letter;
    std::copy(mac.begin(), mac.end(), b.begin() + 3);
    std::copy(extra.begin(), extra.end(), b.begin() + 9);
    return b;
}

TEST(SimUnitFile, FieldsReachTheSearchReplyAtTheirOffsets) {
    json unit = {{"unitName", "ライン1"},
                 {"ipAddress", "192.168.5.20"},
                 {"subnetMask", "255.255.0.0"},
                 {"defaultGateway", "192.168.0.1"},
                 {"dhcp", true},
                 {"macAddress", "00:C0:8F:12:34:56"},
                 {"firmwareVersion", "1A2b"},
                 {"subVersion", "0304"},
                 {"listenPort", 5001},
                 {"listenPort2", 0x1234},
                 {"operatingState", 2},
                 {"modelCode", "T"},
                 {"status", 9},
                 {"statusDetail", 0xAB},
                 {"columns", json::array()}};
    SimUnit u = unitFromJson(unit, 0);
    Bytes r = encodeSearchReply(u.record, 0);
    // "ライン1" in CP932: three full-width katakana of two bytes each and one ASCII digit.
    ASSERT_EQ(u.record.nameLength, 7);
    // The reply is 36 fixed bytes plus the name, 43 here; ASSERT stops the test before the slices
    // below could read past the end.
    ASSERT_EQ(r.size(), 36u + 7u);
    // The reply letter is the request letter with its top bit set: '@' is 0x40, so the reply
    // carries 0xC0.
    EXPECT_EQ((Bytes{r.begin(), r.begin() + 4}), (Bytes{0x88, 0xC0, 0x00, 0x01}));
    EXPECT_EQ((Bytes{r.begin() + 4, r.begin() + 16}), (Bytes{192, 168, 5, 20, 255, 255, 0, 0, 192, 168, 0, 1}));
    // Numbers are big-endian: listenPort 5001 is 0x1389, giving 0x13, 0x89; the firmware text
    // "1A2b" becomes the two hex bytes 0x1A, 0x2B regardless of case; the last byte is the name
    // length, 7.
    EXPECT_EQ((Bytes{r.begin() + 16, r.begin() + 32}),
              (Bytes{0x00, 0xC0, 0x8F, 0x12, 0x34, 0x56, 0x1A, 0x2B, 0x13, 0x89, 2, 'T', 0, 9, 0xAB, 7}));
    EXPECT_EQ((Bytes{r.begin() + 32, r.begin() + 39}), (Bytes{0x83, 0x89, 0x83, 0x43, 0x83, 0x93, '1'}));
    // listenPort2 0x1234 and subVersion "0304" follow the name, so their offsets move with the
    // name length.
    EXPECT_EQ((Bytes{r.begin() + 39, r.end()}), (Bytes{0x12, 0x34, 0x03, 0x04}));
    // Decoding the encoded reply must give back the same record, so encoder and decoder agree on
    // every offset.
    EXPECT_EQ(decodeSearchReply(r.data(), r.size()), u.record);
}

TEST(SimUnitFile, RefusesBadFieldsWithTheirName) {
    const struct {
        json unit;
        const char* field;
    } cases[] = {
        {{{"macAddress", "00:C0:8F:12:34"}}, "macAddress"},
        {{{"macAddress", "00:C0:8F:12:34:5G"}}, "macAddress"},
        {{{"firmwareVersion", "123"}}, "firmwareVersion"},
        {{{"ipAddress", "300.1.1.1"}}, "ipAddress"},
        {{{"listenPort", 70000}}, "listenPort"},
        {{{"modelCode", "QR"}}, "modelCode"},
        {{{"unitName", std::string(101, 'x')}}, "unitName"},
        {{{"results", {{"AB", 1}}}}, "results"},
        {{{"results", {{"A", 256}}}}, "results"},
        {{{"silent", 1}}, "silent"},
        {{{"silentFor", 65}}, "silentFor"},
        {{{"payloads", {{"P", "0G"}}}}, "payloads"},
    };
    // Each case holds one bad field, and the unit must be refused with a UnitFileError whose text
    // names that field; acceptance counts as a failure. The cases include a MAC with five groups
    // or a non-hex digit, a three-digit firmware text, a port above 65535, a two-letter model code
    // and a 101-byte name.
    for (const auto& c : cases) {
        try {
            unitFromJson(c.unit, 3);
            ADD_FAILURE() << "accepted " << c.unit.dump();
        } catch (const UnitFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
    // A document that is a bare string is not a unit file, and a negative generate count is
    // refused as well.
    EXPECT_THROW(unitsFromJson(json("units")), UnitFileError);
    EXPECT_THROW(unitsFromJson(json{{"generate", -1}}), UnitFileError);
}

TEST(SimUnitFile, BuiltInSetHoldsEveryModelCodeOnceAndAnUnknownOne) {
    std::vector<SimUnit> units = defaultUnits();
    // Sets count a repeated code or MAC once, so the equal sizes checked below prove that all MACs
    // differ.
    std::set<std::uint8_t> codes;
    std::set<std::array<std::uint8_t, 6>> macs;
    int unknown = 0;
    for (const SimUnit& u : units) {
        codes.insert(u.record.modelCode);
        macs.insert(u.record.macAddress);
        unknown += isKnownModel(u.record.modelCode) ? 0 : 1;
    }
    // The built-in set must contain each character of this string as a model code; it may hold
    // more codes than these.
    for (char c : std::string("$%&'()*+,-.0123456789:@QRSTUVWXY[\\"))
        EXPECT_TRUE(codes.count(static_cast<std::uint8_t>(c))) << c;
    // Exactly one built-in unit has a model code that isKnownModel does not know.
    EXPECT_EQ(unknown, 1);
    EXPECT_EQ(macs.size(), units.size());
}

TEST(SimUnitFile, GeneratedUnitsAreDistinctAndListedByDefault) {
    // One listed unit plus 250 generated ones makes 251 in all; the template's fields apply to
    // each generated unit.
    std::vector<SimUnit> units = unitsFromJson(
        json{{"units", {{{"macAddress", "02:00:00:00:00:01"}}}}, {"generate", 250}, {"template", {{"delayMs", 20}}}});
    ASSERT_EQ(units.size(), 251u);
    std::set<std::array<std::uint8_t, 6>> macs;
    for (const SimUnit& u : units)
        macs.insert(u.record.macAddress);
    EXPECT_EQ(macs.size(), 251u);
    // Index 0 is the listed unit. From index 1 on every unit is generated, with a known model code
    // other than 'R' and 'U' and the template's delay of 20 ms.
    for (std::size_t i = 1; i < units.size(); ++i) {
        std::uint8_t code = units[i].record.modelCode;
        EXPECT_TRUE(isKnownModel(code) && code != 'R' && code != 'U') << code;
        EXPECT_EQ(units[i].delayMs, 20);
    }
}

struct Responder : ::testing::Test {
    // Five units, each exercising one knob: a fixed result for 'A'; total silence; a 1500 ms delay
    // with a not-final reply first; an off reply letter with a canned 'P' payload; and silence for
    // 'A' only.
    std::vector<SimUnit> units = unitsFromJson(json::parse(R"([
        {"macAddress": "02:00:00:00:00:01", "results": {"A": 2}},
        {"macAddress": "02:00:00:00:00:02", "silent": true},
        {"macAddress": "02:00:00:00:00:03", "delayMs": 1500, "sendNotFinalFirst": true},
        {"macAddress": "02:00:00:00:00:04", "wrongLetter": true, "payloads": {"P": "0102"}},
        {"macAddress": "02:00:00:00:00:05", "silentFor": "A"}
    ])"));
    std::vector<SimReply> answer(const Bytes& b) { return respond(units, b.data(), b.size()); }
};

TEST_F(Responder, SearchIsAnsweredByEveryUnitThatIsNotSilent) {
    std::vector<SimReply> replies = answer({0x88, '@', 0x01});
    // Unit 1 is silent, so four units answer, and unit 2 adds its not-final reply; replies keep
    // the order of the units.
    ASSERT_EQ(replies.size(), 5u); // unit 3 sends a result-7 reply first
    EXPECT_EQ(replies[0].bytes, encodeSearchReply(units[0].record, 0));
    // The not-final reply is only three bytes, with reply letter 0xC0 and result 7, and it carries
    // the same delay as the full reply.
    EXPECT_EQ(replies[1].bytes, (Bytes{0x88, 0xC0, 7}));
    EXPECT_EQ(replies[1].delayMs, 1500);
    EXPECT_EQ(replies[2].bytes, encodeSearchReply(units[2].record, 0));
    EXPECT_EQ(replies[2].delayMs, 1500);
    // Unit 3 answers '@' with 0xC1, the reply letter of 'A' (0x41 | 0x80), because of its
    // wrongLetter knob.
    EXPECT_EQ(replies[3].bytes[1], 0xC1);                               // the wrong letter
    EXPECT_EQ(replies[4].bytes, encodeSearchReply(units[4].record, 0)); // silent for 'A' only
}

TEST_F(Responder, CommandsAreAnsweredOnlyByTheUnitWithTheMac) {
    const struct {
        Bytes request;
        std::vector<Bytes> replies;
    } cases[] = {
        {request('A', units[0].record.macAddress), {{0x88, 0xC1, 2}}},
        {request('B', units[0].record.macAddress, {0, 0, 0, 0, 0, 9}), {{0x88, 0xC2, 0}}},
        {request('A', units[1].record.macAddress), {}}, // silent
        {request('f', units[2].record.macAddress), {{0x88, 0xE6, 7}, {0x88, 0xE6, 0}}},
        {request('P', units[3].record.macAddress), {{0x88, 0xC0, 0, 1, 2}}}, // wrong letter, payload
        {request('A', units[4].record.macAddress), {}},                      // silent for 'A'
        {request('B', units[4].record.macAddress), {{0x88, 0xC2, 0}}},       // but not for 'B'
        {request('A', {0x02, 0, 0, 0, 0, 0x09}), {}},                        // nobody has this MAC
        {Bytes{0x88, 'A', 0, 0x02, 0, 0, 0, 0}, {}},                         // too short for a MAC
        {request(0xC1, units[0].record.macAddress), {}},                     // a reply, not a request
        {Bytes{0x89, '@', 0}, {}},                                           // no frame mark
        {Bytes{0x88}, {}},
    };
    // Each case lists every reply expected, in order. 'A' to unit 0 gives result 2 from its
    // results knob. 'f' to unit 2 gives the not-final result 7 and then result 0, both with letter
    // 0x66 | 0x80 = 0xE6. Nobody answers an 8-byte frame, which ends before the MAC byte at offset
    // 8, or a letter with the top bit set, which marks a reply.
    for (const auto& c : cases) {
        std::vector<Bytes> got;
        for (const SimReply& r : answer(c.request))
            got.push_back(r.bytes);
        // A one-byte frame has no letter, so the message shows 0 instead of reading past its end.
        EXPECT_EQ(got, c.replies) << "request letter " << int(c.request.size() > 1 ? c.request[1] : 0);
    }
}

// Units with communication settings answer 'P' and 'R' in their family's reply layout and store
// what 'Q' and 'S' write.
struct SettingsResponder : ::testing::Test {
    // Five units of different families: '%' and 'T' with settings given; '$', a data logger with
    // none; 'U', whose 'S' writes are answered with result 6; and 'X', silent for 'P'.
    std::vector<SimUnit> units = unitsFromJson(json::parse(R"([
        {"modelCode": "%", "macAddress": "02:00:00:00:00:11", "firmwareVersion": "0102",
         "settings": {"serverPort": 9201, "accessTextHex": "00FF41"}},
        {"modelCode": "T", "macAddress": "02:00:00:00:00:12", "settings": {"outputRegister": 9000}},
        {"modelCode": "$", "macAddress": "02:00:00:00:00:13"},
        {"modelCode": "U", "macAddress": "02:00:00:00:00:14", "results": {"S": 6}},
        {"modelCode": "X", "macAddress": "02:00:00:00:00:15", "silentFor": "P"}
    ])"));
    std::vector<Bytes> answer(const Bytes& b) {
        std::vector<Bytes> got;
        for (const SimReply& r : respond(units, b.data(), b.size()))
            got.push_back(r.bytes);
        return got;
    }
    Bytes readRequest(std::uint8_t letter, const SimUnit& u) {
        return request(letter, u.record.macAddress, {0x06, 0xCC});
    }
    const CommsetFamily& familyOf(const SimUnit& u) { return *commsetFamilyFor(u.record.modelCode); }
    // The settings as the tool reads them from a reply.
    CommSettings decoded(const SimUnit& u, const Bytes& reply) {
        // Decodes in the unit's family layout and picks the settings that match the unit. A reply
        // that does not decode fails the check and yields default settings, so the test can go on.
        std::optional<CommSettings> s = decodeCommSettings(familyOf(u), u.record, reply);
        EXPECT_TRUE(s.has_value());
        return pickSelectedSettings(u.record, {s.value_or(CommSettings{})}).value_or(CommSettings{});
    }
};

TEST_F(SettingsResponder, ReadsAreAnsweredInTheFamilysLayout) {
    // The short read: every unit with settings that is not silent for 'P'.
    const std::vector<Bytes> all = answer({0x88, 'P', 0x00});
    ASSERT_EQ(all.size(), 3u);
    // The short read is answered with 0xD0, which is 'P' (0x50) with the top bit set.
    EXPECT_EQ(all[0], encodeSettingsReply(familyOf(units[0]), *units[0].settings, 0xD0));
    EXPECT_EQ(decoded(units[0], all[0]).serverPort, 9201);
    // accessTextHex "00FF41" is six hex digits, three bytes, hence access length 3.
    EXPECT_EQ(decoded(units[0], all[0]).accessLength, 3);
    EXPECT_EQ(decoded(units[1], all[1]).outputRegister, 9000u);
    // Unit 3 has no settings in its file, yet its reply carries its own MAC, because the settings
    // hold the unit's record.
    EXPECT_EQ(decoded(units[3], all[2]).macAddress, units[3].record.macAddress);
    // The addressed reads: the unit with the MAC address only, 'R' with 0xD2.
    const std::vector<Bytes> one = answer(readRequest('R', units[0]));
    ASSERT_EQ(one.size(), 1u);
    // 0xD2 is 'R' (0x52) with the top bit set.
    EXPECT_EQ(one[0][1], 0xD2);
    EXPECT_EQ(decoded(units[0], one[0]), decoded(units[0], all[0]));
    EXPECT_TRUE(answer(readRequest('P', units[2])).empty());  // a data logger has no settings
    EXPECT_EQ(answer(readRequest('R', units[4])).size(), 1u); // silent for 'P' only
}

TEST_F(SettingsResponder, AReadAfterAWriteReturnsWhatWasWritten) {
    const LocalDateTime now{2024, 3, 5, 14, 7, 9, 2};
    // Units 0 and 1 are of different families, so the write layouts of both are covered.
    for (std::size_t i : {0u, 1u}) {
        SimUnit& u = units[i];
        // Starting from what the unit reports means only the two edited fields differ.
        CommSettings changed = decoded(u, answer(readRequest('R', u))[0]);
        changed.localPort = 9444;
        changed.retryInterval = 12;
        const SettingsWrite write = buildSettingsWrite(familyOf(u), changed, now, 0, true);
        // A write is acknowledged with one reply: the write's letter with the top bit set, and
        // result 0.
        EXPECT_EQ(answer(write.frame), (std::vector<Bytes>{{0x88, static_cast<std::uint8_t>(write.letter | 0x80), 0}}));
        // The stored settings must come back whole: the next read decodes to exactly the edited
        // settings.
        EXPECT_EQ(decoded(u, answer(readRequest('R', u))[0]), changed) << i;
    }
}

TEST_F(SettingsResponder, WritesThatDoNotReadOrAreRefusedChangeNothing) {
    const CommSettings before = *units[0].settings;
    // Cut short: a format error.
    Bytes frame = buildSettingsWrite(familyOf(units[0]), before, {}, 0, false).frame;
    // Dropping the last byte makes the frame shorter than the layout needs. The reply 0xD3 ('S' |
    // 0x80) with result 1 is a format error, and the stored settings stay as they were.
    frame.resize(frame.size() - 1);
    EXPECT_EQ(answer(frame), (std::vector<Bytes>{{0x88, 0xD3, 0x01}}));
    EXPECT_EQ(*units[0].settings, before);
    // The result knob of the unit: busy, and nothing stored.
    CommSettings changed = *units[3].settings;
    changed.serverPort = 1;
    const Bytes refused = buildSettingsWrite(familyOf(units[3]), changed, {}, 0, false).frame;
    Bytes asS = refused;
    // The frame is relabelled 'S' so that the unit's results knob for 'S' applies; the unit
    // answers 0xD3 with result 6 and stores nothing.
    asS[1] = 'S';
    EXPECT_EQ(answer(asS), (std::vector<Bytes>{{0x88, 0xD3, 0x06}}));
    EXPECT_NE(units[3].settings->serverPort, 1);
    // Another unit's MAC address: nobody answers.
    Bytes other = refused;
    // Byte 8 is the last MAC byte of an addressed frame, so flipping it addresses a MAC that no
    // unit has.
    other[8] ^= 0xFF;
    EXPECT_TRUE(answer(other).empty());
}

TEST(SimUnitFile, SettingsAreForFamiliesWithSettingsAndNameTheirField) {
    const struct {
        json unit;
        const char* text;
    } cases[] = {
        {{{"modelCode", "$"}, {"settings", {{"serverPort", 1}}}}, "settings"},
        {{{"modelCode", "%"}, {"settings", {{"serverPrt", 1}}}}, "serverPrt"},
        {{{"modelCode", "%"}, {"settings", {{"serverPort", "x"}}}}, "serverPort"},
        {{{"modelCode", "%"}, {"settings", {{"outputRegister", 1}}}}, "outputRegister"},
    };
    // Each case must be refused with the offending text named: settings on a family without them,
    // an unknown key, a key with a string value, and a key the '%' family does not have.
    for (const auto& c : cases) {
        try {
            unitFromJson(c.unit, 0);
            ADD_FAILURE() << "accepted " << c.unit.dump();
        } catch (const UnitFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
        }
    }
    // Built-in and generated units of the families with settings report their own identity.
    for (const SimUnit& u : defaultUnits()) {
        // A unit has settings exactly when its model code has a settings family.
        EXPECT_EQ(u.settings.has_value(), commsetFamilyFor(u.record.modelCode) != nullptr);
        if (u.settings) {
            // The UnitRecord part of the settings must equal the unit's own record.
            EXPECT_EQ(static_cast<const UnitRecord&>(*u.settings), u.record);
        }
    }
    for (const SimUnit& u : generateUnits(30, json::object())) {
        if (u.settings) {
            EXPECT_EQ(static_cast<const UnitRecord&>(*u.settings), u.record);
        }
    }
}

// A unit takes the changes it accepts, so that the next search shows them.
TEST(SimResponder, AcceptedAddressAndMacRequestsChangeTheUnit) {
    std::vector<SimUnit> units = unitsFromJson(json::parse(R"([
        {"modelCode": "%", "macAddress": "02:00:00:00:00:01", "unitName": "OLD", "dhcp": 1},
        {"modelCode": "$", "macAddress": "02:00:00:00:00:02", "unitName": "LOGGER", "dhcp": 0},
        {"modelCode": "&", "macAddress": "02:00:00:00:00:03", "listenPort": 8500},
        {"modelCode": "%", "macAddress": "02:00:00:00:00:04", "unitName": "REFUSES", "results": {"A": 2, "B": 2}}
    ])"));
    // Access keys read from an empty settings store, used for both the address and the MAC
    // requests.
    const UnitAccess access = [] {
        MemorySettingsStore empty;
        return readUnitAccess(empty);
    }();
    auto send = [&](const std::vector<std::uint8_t>& request) {
        return respond(units, request.data(), request.size());
    };
    // Builds an address request from the values a dialog would open with for unit i, after edit
    // has changed them.
    auto changed = [&](std::size_t i, auto edit) {
        AddressSettings s = initialAddressSettings(units[i].record, access);
        edit(s);
        return buildAddressRequest(units[i].record, s, false);
    };

    send(changed(0, [](AddressSettings& s) {
        s.useDhcp = 0;
        s.ipAddress = 0x0A010203;
        s.subnetMask = 0xFF000000;
        s.defaultGateway = 0x0A010201;
        s.nameText = "LINE-9";
    }));
    const UnitRecord& qmy = units[0].record;
    EXPECT_EQ(qmy.ipAddress, 0x0A010203u);
    EXPECT_EQ(qmy.subnetMask, 0xFF000000u);
    EXPECT_EQ(qmy.defaultGateway, 0x0A010201u);
    EXPECT_EQ(qmy.dhcp, 0);
    EXPECT_EQ(qmy.nameBytes(), "LINE-9");

    // A data logger switching to DHCP: the request ends after the DHCP byte, and the name field
    // holds the user name, which renames nothing.
    const std::uint32_t loggerIp = units[1].record.ipAddress;
    send(changed(1, [](AddressSettings& s) { s.useDhcp = 1; }));
    EXPECT_EQ(units[1].record.dhcp, 1);
    EXPECT_EQ(units[1].record.ipAddress, loggerIp);
    EXPECT_EQ(units[1].record.nameBytes(), "LOGGER");

    send(changed(2, [](AddressSettings& s) { s.listenPort = 8600; }));
    EXPECT_EQ(units[2].record.port1(), 8600);

    // Unit 3 answers 'A' and 'B' with result 2, so both its name change and its MAC change are
    // refused.
    const UnitRecord before = units[3].record;
    send(changed(3, [](AddressSettings& s) { s.nameText = "X"; }));
    send(buildMacRequest(units[3].record, {0x02, 0, 0, 0, 0, 0x44}, access));
    EXPECT_EQ(units[3].record, before) << "a refused change changes nothing";

    // 'B': the new MAC address; the unit answers to it from then on, and the search shows it.
    send(buildMacRequest(units[0].record, {0x02, 0, 0, 0, 0, 0x99}, access));
    EXPECT_EQ(units[0].record.macAddress, (MacAddress{0x02, 0, 0, 0, 0, 0x99}));
    // The old MAC no longer reaches the unit.
    EXPECT_EQ(send(request('A', {0x02, 0, 0, 0, 0, 0x01})).size(), 0u);
    const Bytes search{0x88, '@', 0x00};
    // The first search reply is unit 0's, the first unit in the list, and shows its new MAC and
    // name.
    const Bytes reply = send(search)[0].bytes;
    EXPECT_EQ(reply, encodeSearchReply(units[0].record, 0));
    EXPECT_EQ(decodeSearchReply(reply.data(), reply.size()).nameBytes(), "LINE-9");
}

TEST(SimResponder, AUnitMayAnswerByBroadcast) {
    std::vector<SimUnit> units = unitsFromJson(json::parse(R"([
        {"macAddress": "02:00:00:00:00:01", "answerByBroadcast": true, "sendNotFinalFirst": true},
        {"macAddress": "02:00:00:00:00:02"}
    ])"));
    const Bytes search{0x88, '@', 0x00};
    std::vector<SimReply> replies = respond(units, search.data(), search.size());
    // Unit 0 sends a not-final reply and a final one, unit 1 a single reply; only unit 0's two
    // replies are flagged broadcast.
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_TRUE(replies[0].broadcast);
    EXPECT_TRUE(replies[1].broadcast);
    EXPECT_FALSE(replies[2].broadcast);
}

} // namespace
} // namespace orvex::sim
