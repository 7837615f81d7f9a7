// Commands 32772 (IP address settings) and 32781 (MAC address setting) over the scripted link: what is sent, where, and
// what the operator sees.
#include "core/address/AddressCommand.h"
#include "FakeServices.h"
#include "core/address/AddressFamilies.h"
#include "core/address/UnitAccessKeys.h"
#include "core/protocol/Frame.h"
#include "core/settings/SettingsKeys.h"
#include "core/units/UnitRecord.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

using test::Bytes;

// The address dialogs with the operator's answers set in advance.
class ScriptedAddressDialogs : public AddressDialogs {
public:
    // Records the unit and initial settings it was shown. It returns nullopt when cancel is set;
    // otherwise it returns the initial settings after the optional edit, so a test changes only
    // the fields it cares about.
    std::optional<AddressSettings> editAddress(const UnitRecord& record, const AddressSettings& initial) override {
        ++calls;
        seenRecord = record;
        seenInitial = initial;
        if (cancel)
            return std::nullopt;
        AddressSettings s = initial;
        if (edit)
            edit(s);
        return s;
    }
    // Returns macResult as the test left it; resetting it to nullopt makes this a cancel.
    std::optional<MacAddress> editMac(const UnitRecord&, const MacLogin& login) override {
        ++macCalls;
        seenLogin = login;
        return macResult;
    }
    bool cancel = false;
    std::function<void(AddressSettings&)> edit;
    int calls = 0;
    UnitRecord seenRecord;
    AddressSettings seenInitial;
    // This differs from the unit's MAC only in the last byte, 0x04 against 0x03, so the sent
    // request shows that the new address was used.
    std::optional<MacAddress> macResult = MacAddress{0x02, 0x00, 0x00, 0x01, 0x02, 0x04};
    int macCalls = 0;
    MacLogin seenLogin;
};

// Builds a three-byte scripted reply: 0x88, then the letter, then the result. The tests use 0xC1
// for the IP setting, 0xC2 and 0x00 for the MAC setting, and 0xC0 for a search reply.
Bytes reply(std::uint8_t letter, std::uint8_t result) {
    return {0x88, letter, result};
}

class AddressCommandTest : public testing::Test {
protected:
    AddressCommandTest() {
        unit.modelCode = '%';
        unit.macAddress = {0x02, 0x00, 0x00, 0x01, 0x02, 0x03};
        unit.ipAddress = 0xC0A80105;
        unit.subnetMask = 0xFFFFFF00;
        unit.defaultGateway = 0xC0A80101;
        state.currentDestination = 0x7F00002A;
    }
    test::FakeServices fake;
    RunState state;
    UnitRecord unit;
    ScriptedAddressDialogs ipDialog;
    // One scripted object serves both dialogs, so its counters and answers are shared between the
    // IP runs and the MAC runs.
    ScriptedAddressDialogs& macDialog = ipDialog;
};

TEST_F(AddressCommandTest, NoSelectionShows10103AndSendsNothing) {
    // runSetIp and runSetMac report the missing selection with 10103 before any dialog opens or
    // anything is sent. runSetMacKey ends the same way but shows no message.
    EXPECT_EQ(runSetIp(fake.services, state, nullptr, ipDialog).end, CommandEnd::NoSelection);
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{10103});
    EXPECT_EQ(ipDialog.calls, 0);
    EXPECT_TRUE(fake.links.log.sent.empty());

    fake.messages.shown.clear();
    EXPECT_EQ(runSetMac(fake.services, state, nullptr, macDialog).end, CommandEnd::NoSelection);
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{10103});
    // The Ctrl+M key reports nothing.
    fake.messages.shown.clear();
    EXPECT_EQ(runSetMacKey(fake.services, state, nullptr, macDialog).end, CommandEnd::NoSelection);
    EXPECT_TRUE(fake.messages.shown.empty());
    EXPECT_EQ(macDialog.macCalls, 0);
    EXPECT_TRUE(fake.links.log.sent.empty());
}

TEST_F(AddressCommandTest, CancelSendsNothingAndShowsNothing) {
    ipDialog.cancel = true;
    EXPECT_EQ(runSetIp(fake.services, state, &unit, ipDialog).end, CommandEnd::Cancelled);
    // Clearing macResult makes the MAC dialog return nullopt, its cancel answer.
    macDialog.macResult.reset();
    EXPECT_EQ(runSetMac(fake.services, state, &unit, macDialog).end, CommandEnd::Cancelled);
    EXPECT_TRUE(fake.links.log.sent.empty());
    EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(AddressCommandTest, SetIpSendsToTheCurrentDestinationAndReportsSuccess) {
    ipDialog.edit = [](AddressSettings& s) { s.ipAddress = 0xC0A80106; };
    fake.links.script({{300, reply(0xC1, 0)}});
    CommandResult r = runSetIp(fake.services, state, &unit, ipDialog);
    EXPECT_TRUE(r.succeeded());
    ASSERT_EQ(fake.links.log.sent.size(), 1u);
    const test::SentDatagram& sent = fake.links.log.sent[0];
    EXPECT_EQ(sent.destination, 0x7F00002Au);
    // The request goes to port 9090 of the current destination, not to the unit's recorded
    // address.
    EXPECT_EQ(sent.port, 9090);
    EXPECT_EQ(sent.bytes[2], 0); // broadcast-mode byte for a cassette
    EXPECT_EQ(Bytes(sent.bytes.end() - 12, sent.bytes.end() - 8), (Bytes{0xC0, 0xA8, 1, 6}));
    EXPECT_EQ(ipDialog.seenInitial.passwordText, "QMYNU"); // the dialog holds the constant, masked
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{10109});
    EXPECT_EQ(fake.messages.shown[0].icon, MsgIcon::Information);
    // After the final reply the link is closed exactly once.
    EXPECT_EQ(fake.links.log.closed, 1);
}

TEST_F(AddressCommandTest, DirectedModeSetsTheModeByte) {
    // use_checkflg 1 changes byte 2 of the IP request from 0 to 1.
    keys::UseCheckFlg.write(fake.settings, 1);
    fake.links.script({{100, reply(0xC1, 0)}});
    runSetIp(fake.services, state, &unit, ipDialog);
    ASSERT_EQ(fake.links.log.sent.size(), 1u);
    EXPECT_EQ(fake.links.log.sent[0].bytes[2], 1);
}

TEST_F(AddressCommandTest, ReplyOutcomes) {
    struct OutcomeCase {
        const char* what;
        std::deque<test::ScriptedDatagram> script;
        int state;
        std::vector<int> messages;
    };
    // The reply state is the unit's result code, 10 for a silent unit and 5 for the 0xC0 reply.
    // Result 7 is not final, so the wait goes on until the 0 that follows. Results 2 and 9,
    // silence and the 0xC0 reply show 10111, 10119, 10112 and 10126.
    const OutcomeCase cases[] = {
        {"wrong login", {{100, reply(0xC1, 2)}}, 2, {10111}},
        {"undefined code", {{100, reply(0xC1, 9)}}, 9, {10119}},
        {"silent unit", {}, 10, {10112}},
        {"not final, then success", {{100, reply(0xC1, 7)}, {200, reply(0xC1, 7)}, {300, reply(0xC1, 0)}}, 0, {10109}},
        {"late search reply", {{100, reply(0xC0, 0)}}, 5, {10126}},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.what);
        fake.messages.shown.clear();
        // Messages are cleared and the script is replaced for each case, so no case sees another's
        // output.
        fake.links.script(c.script);
        CommandResult r = runSetIp(fake.services, state, &unit, ipDialog);
        EXPECT_EQ(r.end, CommandEnd::Replied);
        EXPECT_EQ(r.replyState, c.state);
        EXPECT_EQ(fake.messages.numbers(), c.messages);
    }
    // Message 10119 (undefined error) shows the code in two upper-case hex digits.
    fake.messages.shown.clear();
    fake.links.script({{100, reply(0xC1, 9)}});
    runSetIp(fake.services, state, &unit, ipDialog);
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_NE(fake.messages.shown[0].text.find("09"), std::string::npos);
}

TEST_F(AddressCommandTest, SendFailureEndsWithoutWaiting) {
    fake.links.failNextOpen();
    // A failed open ends as SendFailed. No receive is tried, the link is still closed once, and
    // the command itself shows no message.
    EXPECT_EQ(runSetIp(fake.services, state, &unit, ipDialog).end, CommandEnd::SendFailed);
    EXPECT_EQ(fake.links.log.receiveCalls, 0);
    EXPECT_EQ(fake.links.log.closed, 1);
    EXPECT_TRUE(fake.messages.shown.empty()); // the link reports its own failure
}

TEST_F(AddressCommandTest, SetMacSendsTheBRequestAndReportsSuccess) {
    keys::UseCheckFlg.write(fake.settings, 1);  // the mode byte of 'B' stays 0
    fake.links.script({{100, reply(0x00, 0)}}); // any reply letter is taken for 'B'
    CommandResult r = runSetMac(fake.services, state, &unit, macDialog);
    EXPECT_TRUE(r.succeeded());
    // The MAC dialog is given the stored login, whose user is admin when the test sets none.
    EXPECT_EQ(macDialog.seenLogin.user, "admin");
    ASSERT_EQ(fake.links.log.sent.size(), 1u);
    const Bytes& b = fake.links.log.sent[0].bytes;
    // The 33-byte request carries the dialog's MAC in bytes 19 to 24. Success shows 10122.
    ASSERT_EQ(b.size(), 33u);
    EXPECT_EQ(b[2], 0);
    EXPECT_EQ(Bytes(b.begin() + 19, b.begin() + 25), (Bytes{0x02, 0x00, 0x00, 0x01, 0x02, 0x04}));
    EXPECT_EQ(fake.links.log.sent[0].destination, 0x7F00002Au);
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{10122});
}

// Texts from the settings store that the units' code page cannot hold are refused, never sent
// with a '?' in place of the character.
TEST_F(AddressCommandTest, TextsOutsideTheCodePageAreRefusedAndNothingIsSent) {
    // An é (U+00E9) in the stored IP password, or an emoji in the MAC user, ends the command as
    // Cancelled with a warning that names the code point.
    keys::access::QmyPassword.write(fake.settings, "QMYNé");
    EXPECT_EQ(runSetIp(fake.services, state, &unit, ipDialog).end, CommandEnd::Cancelled);
    keys::access::MacUser.write(fake.settings, "adm😀");
    EXPECT_EQ(runSetMac(fake.services, state, &unit, macDialog).end, CommandEnd::Cancelled);
    EXPECT_TRUE(fake.links.log.sent.empty());
    ASSERT_EQ(fake.messages.shown.size(), 2u);
    EXPECT_NE(fake.messages.shown[0].text.find("U+00E9"), std::string::npos) << fake.messages.shown[0].text;
    EXPECT_NE(fake.messages.shown[1].text.find("U+1F600"), std::string::npos) << fake.messages.shown[1].text;
    EXPECT_EQ(fake.messages.shown[0].icon, MsgIcon::Warning);
}

// A search reply that arrived after its search ended is still queued when the MAC setting
// starts; taken by the 'B' wait (which accepts any letter) it would report a success the unit
// never gave. The datagrams already waiting are dropped before the request goes out.
TEST_F(AddressCommandTest, DatagramsWaitingBeforeTheRequestAreNoAnswer) {
    // Both search replies are scripted as already waiting and both are discarded, so the 'B' wait
    // receives nothing and ends as a timeout with 10112.
    fake.links.script({{0, reply(0xC0, 0), false, true}, {0, reply(0xC0, 0), false, true}});
    EXPECT_EQ(runSetMac(fake.services, state, &unit, macDialog).replyState, kStateTimeout);
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{10112});
    EXPECT_EQ(fake.links.log.discarded, 2);
    EXPECT_EQ(fake.links.log.discardedBefore, 1);

    fake.messages.shown.clear();
    // An old wrong-login reply waiting before the request is dropped the same way, so the later
    // result 0 decides the IP run.
    fake.links.script({{0, reply(0xC1, 2), false, true}, {100, reply(0xC1, 0)}});
    EXPECT_TRUE(runSetIp(fake.services, state, &unit, ipDialog).succeeded());
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{10109});
}

TEST_F(AddressCommandTest, SetMacFailureMessages) {
    // A 0xC2 reply with result 2 shows 10111, and an empty script shows 10112. These are the same
    // messages as the IP setting's wrong login and silent unit.
    fake.links.script({{100, reply(0xC2, 2)}});
    runSetMac(fake.services, state, &unit, macDialog);
    fake.links.script({});
    runSetMac(fake.services, state, &unit, macDialog);
    EXPECT_EQ(fake.messages.numbers(), (std::vector<int>{10111, 10112}));
}

} // namespace
} // namespace orvex
