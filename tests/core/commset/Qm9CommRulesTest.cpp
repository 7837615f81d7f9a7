// Dialog 180 (QM9 communication settings) as rules: the form a record opens as, the enable rule
// by protocol, communication mode, operation mode and send method, the OK checks in their order,
// the record handed back, and the family's check and confirm columns.
#include "core/commset/Qm9CommRules.h"
#include "CommsetTestData.h"
#include "FakeServices.h"
#include "core/commset/CommsetCommand.h"
#include "core/commset/CommsetFamilies.h"
#include "core/commset/Qm9OptionRules.h"
#include "core/commset/SettingsUnitSide.h"
#include "core/units/UnitRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace orvex {
namespace {

// Packs four octets with the first in the top byte, so ip(10, 1, 2, 3) is 0x0A010203. An argument
// over 255 would spill into the next octet.
constexpr std::uint32_t ip(unsigned a, unsigned b, unsigned c, unsigned d) {
    return a << 24 | b << 16 | c << 8 | d;
}

// Each enumerator is the list index and also the bit value the mode bytes carry for that choice.
enum Protocol { TCP = 0, UDP = 1 };
enum CommMode { VORLINKS = 0, GENERAL = 1 };
enum OpMode { SERVER = 0, CLIENT = 1 };
enum Send { UNICAST = 0, BROADCAST = 1 };

// TCP VORLINKS server, every box valid in both cases; the tool connection listens on 9095.
Qm9CommForm validForm(Protocol p = TCP, CommMode c = VORLINKS, OpMode o = SERVER, Send s = UNICAST) {
    // Each box is valid in both the server and the client case. The listening and source ports of
    // 9094 differ from kToolPort, so no row fails by accident.
    Qm9CommForm f;
    f.protocol = p;
    f.commMode = c;
    f.operationMode = o;
    f.sendMethod = s;
    f.listenPort = "9094";
    f.serverIdle = "60";
    f.peerPort = "9094";
    f.localPort = "9094";
    f.clientIdle = "30";
    f.peerAddress = ip(192, 168, 1, 10);
    return f;
}
// The tool connection's listening port is passed beside the form. The listening and source ports
// may not equal it.
constexpr std::uint16_t kToolPort = 9095;

using Refusals = std::vector<std::pair<int, int>>; // message, control to focus

// Unlike the JD-K4 check, qm9CommFailures returns every failing rule. This collects them all as
// message and control pairs and checks that none carries arguments.
Refusals refusals(const Qm9CommForm& form, std::uint16_t toolPort = kToolPort) {
    Refusals out;
    for (const SettingsCheckFailure& f : qm9CommFailures(form, toolPort)) {
        EXPECT_TRUE(f.args.empty());
        out.emplace_back(f.messageId, f.controlId);
    }
    return out;
}

TEST(Qm9CommRules, OpeningFormComesFromTheModeBitsAndTheFields) {
    CommSettings s;
    // In protocolFlags, bit 7 picks UDP and bit 0 the general-purpose mode. In connectionFlags,
    // bit 0 picks the client and bit 7 broadcast.
    s.protocolFlags = 0x81;   // UDP, general-purpose
    s.connectionFlags = 0x81; // client, broadcast
    s.serverPort = 5001;
    s.serverIdleTime = 11;
    s.peerPort = 5002;
    s.localPort = 5003;
    s.clientIdleTime = 12;
    s.peerAddress = ip(10, 1, 2, 3);
    const Qm9CommForm f = qm9CommFormOf(s);
    EXPECT_EQ(f.protocol, UDP);
    EXPECT_EQ(f.commMode, GENERAL);
    EXPECT_EQ(f.operationMode, CLIENT);
    EXPECT_EQ(f.sendMethod, BROADCAST);
    EXPECT_EQ(f.listenPort, "5001");
    EXPECT_EQ(f.serverIdle, "11");
    EXPECT_EQ(f.peerPort, "5002");
    EXPECT_EQ(f.localPort, "5003");
    EXPECT_EQ(f.clientIdle, "12");
    EXPECT_EQ(f.peerAddress, ip(10, 1, 2, 3));

    // Only bits 7 and 0 count.
    s.protocolFlags = 0x7E;
    // 0x7E sets every bit except 7 and 0, and all four lists still open at index 0.
    s.connectionFlags = 0x7E;
    const Qm9CommForm g = qm9CommFormOf(s);
    EXPECT_EQ(std::vector<int>({g.protocol, g.commMode, g.operationMode, g.sendMethod}), std::vector<int>(4, 0));
}

TEST(Qm9CommRules, ModeBytesOfTheLists) {
    struct Case {
        Protocol p;
        CommMode c;
        OpMode o;
        Send s;
        std::int32_t protocolFlags, connectionFlags;
    };
    // A TCP client choosing broadcast gets no bit 7 in connectionFlags, while the UDP broadcast
    // rows do get it.
    const Case cases[] = {
        {TCP, VORLINKS, SERVER, UNICAST, 0x00, 0x00},   {TCP, GENERAL, CLIENT, UNICAST, 0x01, 0x01},
        {TCP, VORLINKS, CLIENT, BROADCAST, 0x00, 0x01}, // the send method counts over UDP only
        {UDP, VORLINKS, SERVER, BROADCAST, 0x80, 0x80}, {UDP, VORLINKS, CLIENT, BROADCAST, 0x80, 0x81},
        {UDP, GENERAL, SERVER, UNICAST, 0x81, 0x00},    {UDP, GENERAL, CLIENT, BROADCAST, 0x81, 0x81},
    };
    for (const Case& c : cases) {
        const Qm9CommForm f = validForm(c.p, c.c, c.o, c.s);
        EXPECT_EQ(qm9ProtocolFlags(f), c.protocolFlags);
        EXPECT_EQ(qm9ConnectionFlags(f), c.connectionFlags);
    }
}

// Each row is checked for one combination of the four lists, against the ten enable states in the
// order the comment in Case lists them.
TEST(Qm9CommRules, EnableRuleByProtocolModeAndSendMethod) {
    struct Case {
        Protocol p;
        CommMode c;
        OpMode o;
        Send s;
        // operation list, server group, client frame, send list, 1052, 1155, 1156, 1157, 1158, 1159
        std::vector<bool> enabled;
    };
    // Over TCP the send list is disabled. A server enables the listening port and server idle
    // boxes, and a client enables the four client boxes.
    const std::vector<bool> server = {1, 1, 1, 0, 1, 1, 0, 0, 0, 0};
    const std::vector<bool> client = {1, 1, 1, 0, 0, 0, 1, 1, 1, 1};
    // UDP general-purpose disables the operation list and both groups but enables the client
    // boxes, whatever the list shows. Among the client rows, broadcast disables the destination
    // address box.
    const Case cases[] = {
        {TCP, VORLINKS, SERVER, UNICAST, server},
        {TCP, VORLINKS, SERVER, BROADCAST, server},
        {TCP, GENERAL, SERVER, UNICAST, server},
        {TCP, VORLINKS, CLIENT, UNICAST, client},
        {TCP, GENERAL, CLIENT, BROADCAST, client}, // the send method means nothing over TCP
        {UDP, VORLINKS, SERVER, UNICAST, {1, 1, 1, 1, 1, 1, 0, 0, 0, 0}},
        {UDP, VORLINKS, SERVER, BROADCAST, {1, 1, 1, 1, 1, 1, 0, 0, 0, 0}},
        {UDP, VORLINKS, CLIENT, UNICAST, {1, 1, 1, 1, 0, 0, 1, 1, 1, 1}},
        {UDP, VORLINKS, CLIENT, BROADCAST, {1, 1, 1, 1, 0, 0, 0, 1, 1, 1}},
        // UDP general-purpose is a client whatever the (disabled) operation list shows.
        {UDP, GENERAL, SERVER, UNICAST, {0, 0, 0, 1, 0, 0, 1, 1, 1, 1}},
        {UDP, GENERAL, CLIENT, UNICAST, {0, 0, 0, 1, 0, 0, 1, 1, 1, 1}},
        {UDP, GENERAL, SERVER, BROADCAST, {0, 0, 0, 1, 0, 0, 0, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "protocol " << c.p << " mode " << c.c << " op " << c.o << " send " << c.s);
        const Qm9CommEnables e = qm9CommEnables(validForm(c.p, c.c, c.o, c.s));
        EXPECT_EQ(std::vector<bool>({e.operationMode, e.serverGroup, e.clientGroup, e.sendMethod, e.listenPort,
                                     e.serverIdle, e.peerAddress, e.peerPort, e.localPort, e.clientIdle}),
                  c.enabled);
    }
}

// Apart from a box that does not parse, every failing rule is reported in control order. Only the
// boxes of the case in force are checked, while the address is checked in both.
TEST(Qm9CommRules, OkChecksInOrder) {
    using Edit = std::function<void(Qm9CommForm&)>;
    struct Case {
        const char* name;
        Qm9CommForm form;
        Edit edit;
        Refusals expected;
        std::uint16_t toolPort = kToolPort;
    };
    const Qm9CommForm tcpServer = validForm();
    const Qm9CommForm tcpClient = validForm(TCP, VORLINKS, CLIENT);
    // Built with SERVER, yet UDP general-purpose is checked as a client.
    const Qm9CommForm udpGeneral = validForm(UDP, GENERAL, SERVER); // a client whatever the list shows
    const Qm9CommForm udpBroadcastClient = validForm(UDP, VORLINKS, CLIENT, BROADCAST);
    const Qm9CommForm udpBroadcastServer = validForm(UDP, VORLINKS, SERVER, BROADCAST);
    // Ranges traced by the rows: listening port 502 to 65534 except 9090 and the tool port; server
    // idle up to 1800; client idle 1801 refused; destination port 502 to 65534; source port 0, or
    // 502 to 65534 except 9090 and the tool port. A number too large for the box reads as the
    // largest value and gets the range refusal 61292, not the parse refusal.
    const Case cases[] = {
        {"valid server", tcpServer, {}, {}},
        {"valid client", tcpClient, {}, {}},
        {"valid UDP general-purpose", udpGeneral, {}, {}},
        // The destination address, whatever the case.
        {"address 0.0.0.0", tcpServer, [](auto& f) { f.peerAddress = 0; }, {{61220, 1156}}},
        {"address *.*.*.0", tcpClient, [](auto& f) { f.peerAddress = ip(10, 0, 0, 0); }, {{61220, 1156}}},
        {"address *.*.*.255", tcpClient, [](auto& f) { f.peerAddress = ip(10, 0, 0, 255); }, {{61220, 1156}}},
        {"address 255.*.*.*", udpGeneral, [](auto& f) { f.peerAddress = ip(255, 1, 1, 1); }, {{61220, 1156}}},
        {"address 0.1.2.3", tcpClient, [](auto& f) { f.peerAddress = ip(0, 1, 2, 3); }, {}},
        // Server case.
        {"listening port 501", tcpServer, [](auto& f) { f.listenPort = "501"; }, {{61292, 1052}}},
        {"listening port 502", tcpServer, [](auto& f) { f.listenPort = "502"; }, {}},
        {"listening port 65534", tcpServer, [](auto& f) { f.listenPort = "65534"; }, {}},
        {"listening port 65535", tcpServer, [](auto& f) { f.listenPort = "65535"; }, {{61292, 1052}}},
        {"listening port 9090", tcpServer, [](auto& f) { f.listenPort = "9090"; }, {{61296, 1052}}},
        {"listening port = tool port", tcpServer, [](auto& f) { f.listenPort = "9095"; }, {{61297, 1052}}},
        {"listening and tool port 9094", tcpServer, {}, {{61297, 1052}}, 9094},
        {"server idle 1800", tcpServer, [](auto& f) { f.serverIdle = "1800"; }, {}},
        {"server idle 1801", tcpServer, [](auto& f) { f.serverIdle = "1801"; }, {{61213, 1155}}},
        {"server: the client boxes are not checked",
         tcpServer,
         [](auto& f) {
             // These values would fail in a client, but a server ignores them.
             f.peerPort = "1";
             f.localPort = "9090";
             f.clientIdle = "5000";
         },
         {}},
        {"UDP broadcast server is a server",
         udpBroadcastServer,
         [](auto& f) { f.listenPort = "9090"; },
         {{61296, 1052}}},
        // Client case.
        {"destination port 501", tcpClient, [](auto& f) { f.peerPort = "501"; }, {{61293, 1157}}},
        {"destination port 65535", tcpClient, [](auto& f) { f.peerPort = "65535"; }, {{61293, 1157}}},
        {"destination port 0", tcpClient, [](auto& f) { f.peerPort = "0"; }, {{61293, 1157}}},
        {"source port 0", tcpClient, [](auto& f) { f.localPort = "0"; }, {}},
        {"source port 40000", tcpClient, [](auto& f) { f.localPort = "40000"; }, {}},
        {"source port 501", tcpClient, [](auto& f) { f.localPort = "501"; }, {{61295, 1158}}},
        {"source port 65535", tcpClient, [](auto& f) { f.localPort = "65535"; }, {{61295, 1158}}},
        {"source port 9090", tcpClient, [](auto& f) { f.localPort = "9090"; }, {{61294, 1158}}},
        {"source port = tool port", tcpClient, [](auto& f) { f.localPort = "9095"; }, {{61298, 1158}}},
        {"client idle 1801", tcpClient, [](auto& f) { f.clientIdle = "1801"; }, {{61216, 1159}}},
        {"client: the server boxes are not checked",
         tcpClient,
         [](auto& f) {
             f.listenPort = "9090";
             f.serverIdle = "5000";
         },
         {}},
        {"UDP general-purpose checks the source port",
         udpGeneral,
         [](auto& f) { f.localPort = "9090"; },
         {{61294, 1158}}},
        {"UDP broadcast client checks its client boxes",
         udpBroadcastClient,
         [](auto& f) {
             // The source port clashes with the tool port and is refused. The listening port 9090
             // is ignored in the client case.
             f.localPort = "9095";
             f.listenPort = "9090";
         },
         {{61298, 1158}}},
        // Every failing rule is reported, in order.
        {"several client refusals",
         tcpClient,
         [](auto& f) {
             f.peerAddress = 0;
             f.peerPort = "1";
             f.localPort = "9090";
             f.clientIdle = "5000";
         },
         {{61220, 1156}, {61293, 1157}, {61294, 1158}, {61216, 1159}}},
        {"several server refusals",
         tcpServer,
         [](auto& f) {
             // Last octet 255, listening port 100 and server idle 1801 each fail, and all three
             // refusals come back together.
             f.peerAddress = ip(1, 2, 3, 255);
             f.listenPort = "100";
             f.serverIdle = "1801";
         },
         {{61220, 1156}, {61292, 1052}, {61213, 1155}}},
        // A box without a number is the only refusal; the first such box in control order.
        {"listening box 12a", tcpClient, [](auto& f) { f.listenPort = "12a"; }, {{61719, 1052}}},
        {"empty source box", tcpServer, [](auto& f) { f.localPort = ""; }, {{61719, 1158}}},
        {"two bad boxes",
         tcpServer,
         [](auto& f) {
             // The server idle box 1155 precedes the client idle box 1159 in control order, so it
             // alone is reported. The zero address, which would otherwise be refused, is not
             // reported.
             f.clientIdle = "x";
             f.serverIdle = "-1";
             f.peerAddress = 0;
         },
         {{61719, 1155}}},
        {"blanks around a number", tcpServer, [](auto& f) { f.listenPort = " 9094 "; }, {}},
        {"a number too large for the box", tcpServer, [](auto& f) { f.listenPort = "99999999999"; }, {{61292, 1052}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Qm9CommForm f = c.form;
        if (c.edit)
            c.edit(f);
        // Refusals are compared as whole lists, so an extra, missing or reordered refusal fails
        // the row.
        EXPECT_EQ(refusals(f, c.toolPort), c.expected);
    }
}

TEST(Qm9CommRules, ResultStoresThePairOfTheCase) {
    CommSettings s;
    // These fields start away from what the result writes: baudCode 4 must become 0, dialogDone 0
    // must become 1, and model code 'S' must become the code passed in. serverPort2, retryInterval
    // and endCode must survive unchanged.
    s.baudCode = 4;
    s.dialogDone = 0;
    s.modelCode = 'S';
    s.serverPort2 = 9095;
    s.retryInterval = 7;
    s.endCode = 2;

    // Each box holds a different number, so each stored field shows which box it came from.
    Qm9CommForm f = validForm(TCP, VORLINKS, CLIENT);
    f.listenPort = "5001";
    f.serverIdle = "11";
    f.peerPort = "5002";
    f.localPort = "5003";
    f.clientIdle = "12";
    f.peerAddress = ip(10, 1, 2, 3);

    struct Case {
        Qm9CommForm form;
        std::int32_t protocolFlags, connectionFlags;
        std::uint16_t port, idle;
    };
    auto with = [&f](Protocol p, CommMode c, OpMode o, Send snd) {
        Qm9CommForm g = f;
        g.protocol = p;
        g.commMode = c;
        g.operationMode = o;
        g.sendMethod = snd;
        return g;
    };
    // A client, UDP general-purpose included, stores source port 5003 and client idle 12 into both
    // fields of each pair. A server stores listening port 5001 and server idle 11. The UDP general
    // row keeps connection bit 0 clear, because its list still shows the server.
    const Case cases[] = {
        {with(TCP, VORLINKS, CLIENT, UNICAST), 0x00, 0x01, 5003, 12},
        {with(TCP, GENERAL, SERVER, UNICAST), 0x01, 0x00, 5001, 11},
        {with(UDP, GENERAL, SERVER, BROADCAST), 0x81, 0x80, 5003, 12}, // UDP general-purpose: a client
        {with(UDP, VORLINKS, CLIENT, BROADCAST), 0x80, 0x81, 5003, 12},
        {with(UDP, VORLINKS, SERVER, BROADCAST), 0x80, 0x80, 5001, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.protocolFlags << "/" << c.connectionFlags);
        // 9095 matches none of the form's ports, so every row passes the check first.
        ASSERT_TRUE(qm9CommFailures(c.form, 9095).empty());
        const CommSettings r = qm9CommResult(s, c.form, 'Q');
        EXPECT_EQ(r.protocolFlags, c.protocolFlags);
        EXPECT_EQ(r.connectionFlags, c.connectionFlags);
        EXPECT_EQ(r.serverPort, c.port);
        EXPECT_EQ(r.localPort, c.port);
        EXPECT_EQ(r.serverIdleTime, c.idle);
        EXPECT_EQ(r.clientIdleTime, c.idle);
        EXPECT_EQ(r.peerPort, 5002);
        EXPECT_EQ(r.peerAddress, ip(10, 1, 2, 3));
        EXPECT_EQ(r.baudCode, 0);
        EXPECT_EQ(r.modelCode, 'Q');
        EXPECT_EQ(r.dialogDone, 1);
        // Everything else is the record's.
        CommSettings rest = r;
        rest.protocolFlags = s.protocolFlags;
        rest.connectionFlags = s.connectionFlags;
        rest.serverPort = s.serverPort;
        rest.localPort = s.localPort;
        rest.serverIdleTime = s.serverIdleTime;
        rest.clientIdleTime = s.clientIdleTime;
        rest.peerPort = s.peerPort;
        rest.peerAddress = s.peerAddress;
        rest.baudCode = s.baudCode;
        rest.modelCode = s.modelCode;
        rest.dialogDone = s.dialogDone;
        EXPECT_EQ(rest, s);
    }

    // In the server case the destination port box is stored unchecked; a number that does not
    // fit the field keeps the record's port instead of a wrapped one.
    Qm9CommForm server = with(TCP, VORLINKS, SERVER, UNICAST);
    // The destination port goes unchecked in the server case. 70000 cut to 16 bits would be 4464,
    // but the result keeps the record's port.
    server.peerPort = "70000";
    ASSERT_TRUE(qm9CommFailures(server, 9095).empty());
    EXPECT_EQ(qm9CommResult(s, server, 'S').peerPort, s.peerPort);
}

// A record of a QM9 unit as read: valid for both dialogs.
CommSettings qm9Record() {
    // A server record (connectionFlags 0) whose ports 9001, 9002 and 9003 avoid 9090 and the tool
    // port.
    CommSettings s;
    s.modelCode = 'S';
    s.protocolFlags = 0x00;
    s.connectionFlags = 0x00;
    s.baudCode = 4;
    s.serverPort = 9001;
    s.localPort = 9003;
    s.serverIdleTime = 61;
    s.clientIdleTime = 62;
    s.peerAddress = ip(10, 1, 2, 3);
    s.peerPort = 9002;
    return s;
}

// The family check runs the option checks (tool port, tool idle and no-terminator time) before
// dialog 180's checks, and returns only the first refusal.
TEST(Qm9CommRules, FamilyCheckRunsTheOptionChecksThenTheDialogChecks) {
    UnitRecord unit;
    unit.modelCode = 'S';
    using Edit = std::function<void(CommSettings&)>;
    struct Case {
        const char* name;
        Edit edit;
        std::optional<int> message;
        int control = 0;
    };
    // A default CommSettings passes both sets of checks.
    const Case cases[] = {
        {"as read", {}, std::nullopt},
        {"defaults of a QM9 CPU", [](CommSettings& s) { s = CommSettings{}; }, std::nullopt},
        {"no-terminator time 101", [](CommSettings& s) { s.endWaitTime = 101; }, 61299, 1043},
        {"tool port 9090 before the listening port 9090",
         [](CommSettings& s) {
             // Both 9090s fail. The tool port's refusal, control 1150, comes from the option
             // checks and so comes first.
             s.serverPort2 = 9090;
             s.serverPort = 9090;
         },
         61270, 1150},
        {"tool port 501", [](CommSettings& s) { s.serverPort2 = 501; }, 61292, 1150},
        {"tool idle 1801", [](CommSettings& s) { s.serverIdleTime2 = 1801; }, 61213, 1151},
        {"listening port clashes with the tool port", [](CommSettings& s) { s.serverPort = 9095; }, 61297, 1052},
        {"client: source port clashes with the tool port",
         [](CommSettings& s) {
             // connectionFlags 1 makes the record a client. The clash refusal shows the record's
             // tool port to be 9095.
             s.connectionFlags = 1;
             s.localPort = 9095;
         },
         61298, 1158},
        {"client: destination port 501",
         [](CommSettings& s) {
             s.connectionFlags = 1;
             s.peerPort = 501;
         },
         61293, 1157},
        {"address first",
         [](CommSettings& s) {
             // The zero address is refused before the reserved listening port 9090.
             s.peerAddress = 0;
             s.serverPort = 9090;
         },
         61220, 1156},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommSettings s = qm9Record();
        if (c.edit)
            c.edit(s);
        // 'Q', 'R' and 'S' share this check, and each must give the same answer.
        for (std::uint8_t code : {'Q', 'R', 'S'}) {
            const SettingsCheck check = commsetFamilyFor(code)->check;
            ASSERT_NE(check, nullptr);
            const std::optional<SettingsCheckFailure> failure = check(s, unit);
            EXPECT_EQ(failure.has_value(), c.message.has_value());
            if (failure && c.message) {
                EXPECT_EQ(failure->messageId, *c.message);
                EXPECT_EQ(failure->controlId, c.control);
            }
        }
    }
}

// confirm must equal dialog 180's result for the form the record opens as, written with model code
// 'Q'.
TEST(Qm9CommRules, ConfirmGivesTheRecordTheDialogWouldHandBack) {
    UnitRecord unit;
    unit.modelCode = 'Q';
    CommSettings server = qm9Record();
    CommSettings client = qm9Record();
    // Bit 0 of connectionFlags makes this copy the client case.
    client.connectionFlags = 0x01;
    for (const CommSettings& s : {server, client}) {
        const SettingsConfirm confirm = commsetFamilyFor('Q')->confirm;
        ASSERT_NE(confirm, nullptr);
        const CommSettings c = confirm(s, unit);
        EXPECT_EQ(c, qm9CommResult(s, qm9CommFormOf(s), 'Q'));
        EXPECT_EQ(c.baudCode, 0);
        EXPECT_EQ(c.serverPort, c.localPort);
        EXPECT_EQ(c.serverIdleTime, c.clientIdleTime);
        // A server carries listening port 9001 into both port fields, and a client carries its
        // source port 9003.
        EXPECT_EQ(c.serverPort, s.connectionFlags == 1 ? 9003 : 9001);
        // Applied again, confirm leaves its own result unchanged.
        EXPECT_EQ(confirm(c, unit), c); // nothing more changes the second time
    }
    // The cassettes and the converter write what their dialogs confirmed.
    for (std::uint8_t code : {'%', '-', '@'})
        EXPECT_EQ(commsetFamilyFor(code)->confirm, nullptr);
}

// Whatever record the dialogs confirm (the command line's included), command 32795 writes the
// QM9 frame with baudCode 0 and one port and one idle time in both fields of each pair.
TEST(Qm9CommRules, CommandWritesWhatTheDialogWouldHandBack) {
    // Confirms the record it opened with, untouched.
    struct ConfirmAsOpened : CommsetDialogs {
        // Records each dialog id it is asked to open and confirms the record as given, so any
        // change in the written frame comes from the command, not the dialog.
        CommsetDialogResult editSettings(int dialogId, const CommSettings& s, const UnitRecord&) override {
            opened.push_back(dialogId);
            return {true, s};
        }
        std::vector<int> opened;
    };
    // Every QM9 code is run both as server and as client.
    for (std::uint8_t code : {'Q', 'R', 'S'}) {
        for (std::int32_t connectionFlags : {0x00, 0x01}) {
            SCOPED_TRACE(testing::Message() << code << " connectionFlags " << connectionFlags);
            test::FakeServices fake;
            RunState state;
            state.currentDestination = 0x7F000006;
            const UnitRecord unit = commset_test::selectedUnit(code);
            CommSettings holds;
            commset_test::setIdentity(holds);
            commset_test::setChannelBlock(holds); // ports 9001 / 9003, idle times 61 / 62
            holds.connectionFlags = connectionFlags;
            // baudCode 4 and the unequal pairs of holds let the written frame show each change the
            // command makes.
            holds.baudCode = 4;
            holds.modelCode = code;
            // The first exchange answers with a settings reply encoded from holds for this family,
            // and the later one answers the write.
            fake.links.script({{0, encodeSettingsReply(*commsetFamilyFor(code), holds, 0xD0)}});
            fake.links.scriptLater({{0, {0x88, 0xD1, 0x00}}});
            ConfirmAsOpened dialogs;
            // The command must succeed and open dialog 180 exactly once.
            EXPECT_TRUE(runCommSettings(fake.services, state, &unit, dialogs).succeeded());
            EXPECT_EQ(dialogs.opened, std::vector<int>{180});
            // Two frames go out, and the second is parsed as the settings written.
            ASSERT_EQ(fake.links.log.sent.size(), 2u);
            const auto written = parseSettingsFrame(*commsetFamilyFor(code), fake.links.log.sent[1].bytes, {});
            ASSERT_TRUE(written.has_value());
            // Client records write source port 9003 and idle 62 into both fields of each pair.
            // Server records write listening port 9001 and idle 61.
            const bool client = connectionFlags == 1;
            EXPECT_EQ(written->settings.baudCode, 0);
            EXPECT_EQ(written->settings.serverPort, client ? 9003 : 9001);
            EXPECT_EQ(written->settings.localPort, client ? 9003 : 9001);
            EXPECT_EQ(written->settings.serverIdleTime, client ? 62 : 61);
            EXPECT_EQ(written->settings.clientIdleTime, client ? 62 : 61);
            EXPECT_EQ(written->settings.peerPort, 9002);
        }
    }
}

} // namespace
} // namespace orvex
