// The OK checks of the cassettes' TCP and UDP forms (143, 160): the order of the rules, the edges
// of every range, the number boxes' texts, and the family check that orvex-cli runs.
#include "core/commset/CassetteForms.h"
#include "CommsetTestData.h"
#include "core/commset/CommsetFamilies.h"
#include "core/commset/NumberBox.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace orvex {
namespace {

using commset_test::selectedUnit;

// Packs four octets with the first one highest. For example, ip(192, 168, 1, 20) gives 0xC0A80114,
// so the first octet sits in the top byte and the last octet in the low byte.
constexpr std::uint32_t ip(unsigned a, unsigned b, unsigned c, unsigned d) {
    return a << 24 | b << 16 | c << 8 | d;
}

// A record every rule of both forms accepts.
CommSettings validRecord(int protocolFlags, int connectionFlags) {
    // '%' is one of the two family codes the family tests use. The address avoids every refused
    // octet pattern. The ports 9094 lie inside 1025 to 32767 and are not 9090. The source port,
    // idle times and retry are 0, which the "source port 0" row shows is accepted, while the idle
    // times and retry reach up to 1800.
    CommSettings s;
    s.modelCode = '%';
    s.protocolFlags = protocolFlags;
    s.connectionFlags = connectionFlags;
    s.serverPort = 9094;
    s.serverIdleTime = 0;
    s.peerAddress = ip(192, 168, 1, 20);
    s.peerPort = 9094;
    s.localPort = 0;
    s.clientIdleTime = 0;
    s.retryInterval = 0;
    return s;
}

using Failure = std::optional<SettingsCheckFailure>;
// Builds the expected refusal with its third member empty, matching what the checks return in
// every row of these tests.
Failure refused(int message, int control) {
    return SettingsCheckFailure{message, control, {}};
}

// Sets the text of the box with control id `id`.
void type(CassetteForm& form, int id, std::string text) {
    // The TCP form has six boxes and the UDP form three, and a control id sits at a different
    // index in each. The index is therefore found in the layout for `form.udp`. An id that the
    // layout lacks leaves the form unchanged.
    const auto boxes = cassetteNumberBoxes(form.udp);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].controlId == id)
            form.boxTexts[i] = std::move(text);
}

struct FormCase {
    const char* name;
    std::function<void(CassetteForm&)> edit;
    Failure expected;
};

// Every row gets a fresh form built by cassetteFormOf, so its boxes start as the base record's
// numbers in text. SCOPED_TRACE adds the row's name to any failing expectation.
void runCases(const CommSettings& base, std::initializer_list<FormCase> cases) {
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        CassetteForm form = cassetteFormOf(base);
        c.edit(form);
        EXPECT_EQ(checkCassetteForm(form), c.expected);
    }
}

TEST(CassetteTcpForm, RulesInOrderWithTheirEdges) {
    using namespace tcpform;
    using namespace cassettemsg;
    // validRecord(0x00, 0x00) opens the TCP form in computer-link server mode. The edges shown
    // are: server port 1025 to 32767, with 9090 refused by its own message; idle times and retry
    // up to 1800; destination port 1025 to 32767 with no 0; source port 0 or 1025 to 32767 but not
    // 9090. The address is refused when it is all zero, when its last octet is 0 or 255, or when
    // its first octet is 255. A first octet of 0 alone is accepted.
    runCases(
        validRecord(0x00, 0x00),
        {
            {"valid", [](CassetteForm&) {}, std::nullopt},
            {"server port 80, whose text names 1 to 32767", [](CassetteForm& f) { type(f, ServerPort, "80"); },
             refused(ServerPortRange, ServerPort)},
            {"server port 1024", [](CassetteForm& f) { type(f, ServerPort, "1024"); },
             refused(ServerPortRange, ServerPort)},
            {"server port 1025", [](CassetteForm& f) { type(f, ServerPort, "1025"); }, std::nullopt},
            {"server port 32767", [](CassetteForm& f) { type(f, ServerPort, "32767"); }, std::nullopt},
            {"server port 32768", [](CassetteForm& f) { type(f, ServerPort, "32768"); },
             refused(ServerPortRange, ServerPort)},
            {"server port 9090 lies in the range: only 61270", [](CassetteForm& f) { type(f, ServerPort, "9090"); },
             refused(ServerPort9090, ServerPort)},
            {"server idle 1800", [](CassetteForm& f) { type(f, ServerIdle, "1800"); }, std::nullopt},
            {"server idle 1801", [](CassetteForm& f) { type(f, ServerIdle, "1801"); },
             refused(ServerIdleRange, ServerIdle)},
            {"destination port 0", [](CassetteForm& f) { type(f, PeerPort, "0"); }, refused(PeerPortRange, PeerPort)},
            {"destination port 1024", [](CassetteForm& f) { type(f, PeerPort, "1024"); },
             refused(PeerPortRange, PeerPort)},
            {"source port 0", [](CassetteForm& f) { type(f, LocalPort, "0"); }, std::nullopt},
            {"source port 1", [](CassetteForm& f) { type(f, LocalPort, "1"); }, refused(LocalPortRange, LocalPort)},
            {"source port 32768", [](CassetteForm& f) { type(f, LocalPort, "32768"); },
             refused(LocalPortRange, LocalPort)},
            {"source port 9090", [](CassetteForm& f) { type(f, LocalPort, "9090"); },
             refused(LocalPort9090, LocalPort)},
            {"client idle 1801", [](CassetteForm& f) { type(f, ClientIdle, "1801"); },
             refused(ClientIdleRange, ClientIdle)},
            {"retry 1801", [](CassetteForm& f) { type(f, Retry, "1801"); }, refused(RetryRange, Retry)},
            {"retry 1800", [](CassetteForm& f) { type(f, Retry, "1800"); }, std::nullopt},
            // The client fields are disabled in server mode; their address is checked all the same.
            {"server mode, address 0.0.0.0", [](CassetteForm& f) { f.peerAddress = 0; },
             refused(PeerAddressRange, PeerAddress)},
            {"address *.*.*.0", [](CassetteForm& f) { f.peerAddress = ip(10, 0, 0, 0); },
             refused(PeerAddressRange, PeerAddress)},
            {"address *.*.*.255", [](CassetteForm& f) { f.peerAddress = ip(10, 1, 2, 255); },
             refused(PeerAddressRange, PeerAddress)},
            {"address 255.*.*.*", [](CassetteForm& f) { f.peerAddress = ip(255, 1, 2, 3); },
             refused(PeerAddressRange, PeerAddress)},
            {"address 0.1.2.3", [](CassetteForm& f) { f.peerAddress = ip(0, 1, 2, 3); }, std::nullopt},
            {"the first failing rule wins",
             [](CassetteForm& f) {
                 // Three faults at once give the server-idle refusal. The server-idle rule
                 // therefore runs before both the retry rule and the address rule.
                 f.peerAddress = 0;
                 type(f, Retry, "5000");
                 type(f, ServerIdle, "5000");
             },
             refused(ServerIdleRange, ServerIdle)},
        });
}

TEST(CassetteTcpForm, EveryBoxMustHoldAnUnsignedNumberBeforeAnyRange) {
    using namespace tcpform;
    // Every box must parse before any range is checked. A letter in the last box beats an
    // out-of-range number in the first. Blanks around a number, including a tab, are accepted. A
    // number that parses but exceeds 32 bits (4294967296, which is 2^32) is reported as the
    // field's range failure, not as a non-number.
    runCases(
        validRecord(0x00, 0x00),
        {
            {"a text in the last box beats a range in the first",
             [](CassetteForm& f) {
                 type(f, ServerPort, "80");
                 type(f, Retry, "x");
             },
             refused(kNotNumberMessage, Retry)},
            {"an empty box", [](CassetteForm& f) { type(f, ClientIdle, ""); }, refused(kNotNumberMessage, ClientIdle)},
            {"blanks around a number", [](CassetteForm& f) { type(f, ServerIdle, " 42\t"); }, std::nullopt},
            {"a number beyond 32 bits is out of range", [](CassetteForm& f) { type(f, ServerIdle, "4294967296"); },
             refused(cassettemsg::ServerIdleRange, ServerIdle)},
            {"the boxes in their order",
             [](CassetteForm& f) {
                 // The boxes are typed in reverse order, yet the peer port is reported. When
                 // several boxes fail to parse, the first one in box order wins, whatever order
                 // they were typed in.
                 type(f, LocalPort, "y");
                 type(f, PeerPort, "x");
             },
             refused(kNotNumberMessage, PeerPort)},
        });
}

TEST(CassetteUdpForm, RulesInOrderWithTheDestinationPortByMode) {
    using namespace udpform;
    using namespace cassettemsg;
    const CommSettings linkClient = validRecord(0x80, 0x01);
    // The UDP form's destination-port rule depends on the modes. A computer-link client needs 1025
    // to 32767 (PeerPortRange). General-purpose mode accepts 0 but refuses 1024 with a different
    // message (PeerPortOrZero). Computer-link server mode and PC link both accept 0. Here the
    // address is checked before the server port. An inner blank, as in "9 0", makes a box
    // unparsable.
    runCases(linkClient, {
                             {"valid", [](CassetteForm&) {}, std::nullopt},
                             {"computer-link client, destination port 0",
                              [](CassetteForm& f) { type(f, PeerPort, "0"); }, refused(PeerPortRange, PeerPort)},
                             {"computer-link client, destination port 1024",
                              [](CassetteForm& f) { type(f, PeerPort, "1024"); }, refused(PeerPortRange, PeerPort)},
                             {"general-purpose, destination port 0",
                              [](CassetteForm& f) {
                                  // Only the communication mode changes. operationMode stays the
                                  // client mode taken from connectionFlags 0x01.
                                  f.commMode = commmode::GeneralPurpose;
                                  type(f, PeerPort, "0");
                              },
                              std::nullopt},
                             {"general-purpose, destination port 1024",
                              [](CassetteForm& f) {
                                  f.commMode = commmode::GeneralPurpose;
                                  type(f, PeerPort, "1024");
                              },
                              refused(PeerPortOrZero, PeerPort)},
                             {"computer-link server, destination port 0",
                              [](CassetteForm& f) {
                                  // operationMode 0 is the server mode, in which the destination
                                  // port may be 0.
                                  f.operationMode = 0;
                                  type(f, PeerPort, "0");
                              },
                              std::nullopt},
                             {"PC link as the unit reported it, destination port 0",
                              [](CassetteForm& f) {
                                  // PC link is kept as the unit reported it and takes port 0, just
                                  // as general-purpose mode does.
                                  f.commMode = commmode::PcLink;
                                  type(f, PeerPort, "0");
                              },
                              std::nullopt},
                             {"the address comes first",
                              [](CassetteForm& f) {
                                  f.peerAddress = ip(192, 168, 1, 255);
                                  type(f, ServerPort, "80");
                              },
                              refused(PeerAddressRange, PeerAddress)},
                             // 1107 is disabled in general-purpose mode; it is checked all the same.
                             {"general-purpose, server port 0",
                              [](CassetteForm& f) {
                                  // The server port range is still enforced in general-purpose
                                  // mode, so 0 is refused.
                                  f.commMode = commmode::GeneralPurpose;
                                  type(f, ServerPort, "0");
                              },
                              refused(ServerPortRange, ServerPort)},
                             {"server port 9090", [](CassetteForm& f) { type(f, ServerPort, "9090"); },
                              refused(ServerPort9090, ServerPort)},
                             {"source port 1024", [](CassetteForm& f) { type(f, LocalPort, "1024"); },
                              refused(LocalPortRange, LocalPort)},
                             {"source port 9090", [](CassetteForm& f) { type(f, LocalPort, "9090"); },
                              refused(LocalPort9090, LocalPort)},
                             {"a box without a number", [](CassetteForm& f) { type(f, LocalPort, "9 0"); },
                              refused(kNotNumberMessage, LocalPort)},
                         });
}

TEST(CassetteForms, TheRecordFillsTheFormItsProtocolNames) {
    // Box texts follow the TCP order: server port, server idle, destination port, source port,
    // client idle, retry. That is why 61 appears second. connectionFlags 0x81 opens operationMode
    // 1.
    CommSettings tcp = validRecord(0x03, 0x81); // PC link read by the TCP form: bit 0 only
    tcp.serverIdleTime = 61;
    const CassetteForm t = cassetteFormOf(tcp);
    EXPECT_FALSE(t.udp);
    EXPECT_EQ(t.commMode, commmode::GeneralPurpose);
    EXPECT_EQ(t.operationMode, 1);
    EXPECT_EQ(t.boxTexts, (std::vector<std::string>{"9094", "61", "9094", "0", "0", "0"}));

    // protocolFlags 0x83 has bit 7 set, which selects the UDP form, and its low bits open as PC
    // link. connectionFlags 0x80 opens operationMode 0. The UDP form holds three boxes: both ports
    // at 9094 and the source port at 0.
    const CassetteForm u = cassetteFormOf(validRecord(0x83, 0x80));
    EXPECT_TRUE(u.udp);
    EXPECT_EQ(u.commMode, commmode::PcLink);
    EXPECT_EQ(u.operationMode, 0);
    EXPECT_EQ(u.boxTexts, (std::vector<std::string>{"9094", "9094", "0"}));
}

// takeCassetteForm either writes every value or none. A text that does not parse, or a number the
// field cannot hold (70000), is refused and leaves the record equal to `before`. The address was
// changed on the form, and it is not written either.
TEST(CassetteForms, TakingTheBoxesRefusesWhatTheFieldsCannotHoldAndChangesNothingThen) {
    const CommSettings before = validRecord(0x00, 0x00);
    CassetteForm form = cassetteFormOf(before);
    form.peerAddress = ip(10, 0, 0, 7);
    type(form, tcpform::PeerPort, "70000");
    CommSettings s = before;
    EXPECT_EQ(takeCassetteForm(form, s), refused(cassettemsg::PeerPortRange, tcpform::PeerPort));
    EXPECT_EQ(s, before);
    type(form, tcpform::PeerPort, "x");
    EXPECT_EQ(takeCassetteForm(form, s), refused(kNotNumberMessage, tcpform::PeerPort));
    EXPECT_EQ(s, before);

    // Out-of-range numbers that fit travel to the other form, which checks them on its OK.
    type(form, tcpform::PeerPort, "65535");
    // 65535 is beyond the form's port range but fits the field, and 5000 is beyond the idle range.
    // Both are taken without a range check, and the address is written along with them.
    type(form, tcpform::ServerIdle, "5000");
    EXPECT_EQ(takeCassetteForm(form, s), std::nullopt);
    EXPECT_EQ(s.peerPort, 65535);
    EXPECT_EQ(s.serverIdleTime, 5000);
    EXPECT_EQ(s.peerAddress, ip(10, 0, 0, 7));
}

TEST(CassetteForms, TheFamiliesCheckTheRecordWithTheFormsRules) {
    // Both family codes share the same rules. Bit 7 of protocolFlags picks the form the record is
    // checked with: 0x80 and 0x81 use the UDP rules and control ids, and 0x01 uses the TCP ones.
    for (std::uint8_t code : {'%', '-'}) {
        SCOPED_TRACE(code);
        const CommsetFamily* family = commsetFamilyFor(code);
        ASSERT_NE(family, nullptr);
        ASSERT_NE(family->check, nullptr);
        const UnitRecord unit = selectedUnit(code);
        CommSettings s = validRecord(0x80, 0x01);
        s.modelCode = code;
        EXPECT_EQ(family->check(s, unit), std::nullopt);
        // Peer port 0 is refused only in computer-link client mode here. Under 0x01 the TCP form
        // refuses it on its own control id.
        s.peerPort = 0;
        EXPECT_EQ(family->check(s, unit), refused(cassettemsg::PeerPortRange, udpform::PeerPort));
        s.protocolFlags = 0x81; // general-purpose takes 0
        EXPECT_EQ(family->check(s, unit), std::nullopt);
        s.protocolFlags = 0x01; // the TCP form refuses it
        EXPECT_EQ(family->check(s, unit), refused(cassettemsg::PeerPortRange, tcpform::PeerPort));
        s.peerPort = 9094;
        // With a valid destination port restored, the TCP form's 9090 rule on the server port is
        // the next to refuse.
        s.serverPort = 9090;
        EXPECT_EQ(family->check(s, unit), refused(cassettemsg::ServerPort9090, tcpform::ServerPort));
    }
}

// orvex-cli runs the option dialog's check too, on the option settings the unit holds; a unit
// without them (erased block, first generation) is written as read.
TEST(CassetteForms, TheFamiliesCheckTheOptionSettingsTheRecordHolds) {
    // Each row edits a TCP server record that is valid under the form's rules. This isolates the
    // option rules: response time-out and no-terminator time are ranged 10 to 60000, and the
    // information area 3000 to 12000.
    struct Case {
        const char* name;
        std::function<void(CommSettings&)> edit;
        Failure expected;
    } cases[] = {
        {"option settings in range", [](CommSettings&) {}, std::nullopt},
        {"response time-out 9", [](CommSettings& s) { s.optResponseTimeout = 9; }, refused(61240, 1108)},
        {"response time-out 60001", [](CommSettings& s) { s.optResponseTimeout = 60001; }, refused(61240, 1108)},
        {"no-terminator time 60001", [](CommSettings& s) { s.optEndWaitTime = 60001; }, refused(61239, 1043)},
        {"information area 2999", [](CommSettings& s) { s.infoAreaStart = 2999; }, refused(61261, 1126)},
        {"information area 12001 after the time-out",
         [](CommSettings& s) {
             // Both values are out of range and the time-out is reported, so the time-out is
             // checked before the information area. A time-out of 0 is refused here, while the
             // no-terminator time is still 20.
             s.infoAreaStart = 12001;
             s.optResponseTimeout = 0;
         },
         refused(61240, 1108)},
        {"the form's rules come first",
         [](CommSettings& s) {
             // The form's 9090 refusal comes back rather than the option time-out refusal. The
             // option check therefore runs only after the form accepts.
             s.optResponseTimeout = 9;
             s.serverPort = 9090;
         },
         refused(cassettemsg::ServerPort9090, tcpform::ServerPort)},
        {"erased option block",
         [](CommSettings& s) {
             // optEndWaitTime 0xFFFF marks the record as holding no option settings, so none of
             // the three out-of-range values is checked.
             s.optEndWaitTime = 0xFFFF;
             s.optResponseTimeout = 0xFFFF;
             s.infoAreaStart = 0xFFFF;
         },
         std::nullopt},
        {"no-terminator time 0: no option settings",
         [](CommSettings& s) {
             // With a no-terminator time of 0 the record holds no option settings, so the response
             // time-out of 0 is not checked.
             s.optEndWaitTime = 0;
             s.optResponseTimeout = 0;
         },
         std::nullopt},
        {"first generation",
         [](CommSettings& s) {
             // extendedFormat 0 skips the option check even though the time-out of 9 is out of
             // range.
             s.extendedFormat = 0;
             s.optResponseTimeout = 9;
         },
         std::nullopt},
    };
    for (std::uint8_t code : {'%', '-'}) {
        const CommsetFamily* family = commsetFamilyFor(code);
        ASSERT_NE(family, nullptr);
        ASSERT_NE(family->check, nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << code << " " << c.name);
            CommSettings s = validRecord(0x00, 0x00);
            s.modelCode = code;
            c.edit(s);
            // selectedUnit comes from the shared test data and supplies the unit record for each
            // family code.
            EXPECT_EQ(family->check(s, selectedUnit(code)), c.expected);
        }
    }
}

} // namespace
} // namespace orvex
