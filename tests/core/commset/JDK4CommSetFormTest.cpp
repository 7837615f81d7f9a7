// Dialog 175 (JD-K4) in the core: the opening values of a record, the OK check in its order and
// the record handed back.
#include "core/commset/JDK4CommSetForm.h"
#include "core/commset/CommSettings.h"
#include "core/commset/CommsetFamilies.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace orvex {
namespace {

// A form every check accepts.
JDK4CommSetForm validForm() {
    // Every box holds plain decimal digits inside its accepted range. Each table row below can
    // then change one or two fields, and the expected refusal names exactly the check that fired.
    JDK4CommSetForm f;
    // The address is held with its first octet in the top byte. A first octet of 192 and a last
    // octet of 10 stay clear of the values the address check refuses.
    f.peerAddress = 0xC0A8010A; // 192.168.1.10
    f.serverPort = "5000";
    f.stationNumber = "1";
    f.responseTimeout = "500";
    f.peerPort = "6000";
    // Zero is accepted here even though the rows below refuse 501 and accept 502 for the source
    // port, so zero passes as a value of its own.
    f.localPort = "0";
    f.outputRegister = "100";
    f.outputInterval = "1000";
    return f;
}

// One table row holds the name printed on failure, an edit applied to a fresh valid form, and the
// expected message and control ids. Message 0 means the check must accept, and control is then not
// read.
struct CheckCase {
    const char* name;
    std::function<void(JDK4CommSetForm&)> edit;
    int message; // 0: accepted
    int control;
};

// checkJdk4Form reports at most one failure, so rows that break two fields pin which check runs
// first. Parsing comes before any range check. Then the address comes before the listening port,
// the listening port before the source port, the source port before the station, the station
// before the time-out, and the interval before the register.
TEST(JDK4CommSetFormTest, OkCheckRefusesTheFirstFailureInOrder) {
    using F = JDK4CommSetForm;
    const std::vector<CheckCase> cases = {
        {"valid", [](F&) {}, 0, 0},
        // Boxes that hold no unsigned number, in the order the dialog takes them.
        {"server port letters", [](F& f) { f.serverPort = "abc"; }, 61719, 1107},
        {"server port empty", [](F& f) { f.serverPort = ""; }, 61719, 1107},
        {"server port signed", [](F& f) { f.serverPort = "+5000"; }, 61719, 1107},
        {"server port blanks around", [](F& f) { f.serverPort = " 5000 "; }, 0, 0},
        {"station", [](F& f) { f.stationNumber = "1x"; }, 61719, 1152},
        {"timeout", [](F& f) { f.responseTimeout = "-1"; }, 61719, 1109},
        {"peer port", [](F& f) { f.peerPort = "6 000"; }, 61719, 1105},
        {"local port", [](F& f) { f.localPort = ""; }, 61719, 1104},
        {"register", [](F& f) { f.outputRegister = "0x10"; }, 61719, 1151},
        {"interval", [](F& f) { f.outputInterval = "1.5"; }, 61719, 1110},
        {"unparsable box before a bad address",
         [](F& f) {
             // The interval fails to parse, and the zero address would fail its own check. The
             // interval's parse refusal is expected, so parsing comes before the address check.
             f.outputInterval = "x";
             f.peerAddress = 0;
         },
         61719, 1110},
        {"first unparsable box wins",
         [](F& f) {
             // Both boxes fail to parse and control 1107 is expected, so the listening port box is
             // parsed before the interval box.
             f.outputInterval = "x";
             f.serverPort = "y";
         },
         61719, 1107},
        // 1. The destination address.
        {"address 0.0.0.0", [](F& f) { f.peerAddress = 0; }, 61220, 1106},
        {"address last octet 0", [](F& f) { f.peerAddress = 0xC0A80100; }, 61220, 1106},
        {"address last octet 255", [](F& f) { f.peerAddress = 0xC0A801FF; }, 61220, 1106},
        {"address first octet 255", [](F& f) { f.peerAddress = 0xFF000001; }, 61220, 1106},
        {"address first octet 0", [](F& f) { f.peerAddress = 0x00000001; }, 0, 0},
        {"bad address before a bad port",
         [](F& f) {
             // Port 80 is below 1024 and would be refused on its own. The address refusal 61220 is
             // expected instead, so the address is checked first.
             f.peerAddress = 0;
             f.serverPort = "80";
         },
         61220, 1106},
        // 2, 3. The listening port.
        {"server port 1023", [](F& f) { f.serverPort = "1023"; }, 61282, 1107},
        {"server port 1024", [](F& f) { f.serverPort = "1024"; }, 0, 0},
        {"server port 65534", [](F& f) { f.serverPort = "65534"; }, 0, 0},
        {"server port 65535", [](F& f) { f.serverPort = "65535"; }, 61282, 1107},
        {"server port beyond 32 bits", [](F& f) { f.serverPort = "4294972296"; }, 61282, 1107},
        {"server port 9090", [](F& f) { f.serverPort = "9090"; }, 61285, 1107},
        {"server port 45237", [](F& f) { f.serverPort = "45237"; }, 61285, 1107},
        // 4. The destination port.
        {"peer port 0", [](F& f) { f.peerPort = "0"; }, 61283, 1105},
        {"peer port 501", [](F& f) { f.peerPort = "501"; }, 61283, 1105},
        {"peer port 502", [](F& f) { f.peerPort = "502"; }, 0, 0},
        {"peer port 65535", [](F& f) { f.peerPort = "65535"; }, 61283, 1105},
        // 5, 6, 7. The source port.
        {"local port 501", [](F& f) { f.localPort = "501"; }, 61281, 1104},
        {"local port 502", [](F& f) { f.localPort = "502"; }, 0, 0},
        {"local port 65534", [](F& f) { f.localPort = "65534"; }, 0, 0},
        {"local port 65535", [](F& f) { f.localPort = "65535"; }, 61281, 1104},
        {"local port 9090", [](F& f) { f.localPort = "9090"; }, 61284, 1104},
        {"local port 45237", [](F& f) { f.localPort = "45237"; }, 61284, 1104},
        {"local port equals listening port", [](F& f) { f.localPort = "5000"; }, 61290, 1104},
        {"reserved listening port before equal ports",
         [](F& f) {
             // 9090 is both a reserved listening port and equal to the source port. The listening
             // port's 61285 wins over the equal-ports 61290.
             f.serverPort = "9090";
             f.localPort = "9090";
         },
         61285, 1107},
        {"equal ports before the station",
         [](F& f) {
             // Equal ports and station 0 both fail. The source port's 61290 is reported, so its
             // checks come before the station's.
             f.localPort = "5000";
             f.stationNumber = "0";
         },
         61290, 1104},
        // 8 to 11. Station, time-out, interval, register.
        {"station 0", [](F& f) { f.stationNumber = "0"; }, 61286, 1152},
        {"station 99", [](F& f) { f.stationNumber = "99"; }, 0, 0},
        {"station 100", [](F& f) { f.stationNumber = "100"; }, 61286, 1152},
        {"timeout 0", [](F& f) { f.responseTimeout = "0"; }, 61287, 1109},
        {"timeout 10000", [](F& f) { f.responseTimeout = "10000"; }, 0, 0},
        {"timeout 10001", [](F& f) { f.responseTimeout = "10001"; }, 61287, 1109},
        {"interval 0", [](F& f) { f.outputInterval = "0"; }, 61288, 1110},
        {"interval 15000", [](F& f) { f.outputInterval = "15000"; }, 0, 0},
        {"interval 15001", [](F& f) { f.outputInterval = "15001"; }, 61288, 1110},
        {"register 0", [](F& f) { f.outputRegister = "0"; }, 0, 0},
        {"register 9000", [](F& f) { f.outputRegister = "9000"; }, 0, 0},
        {"register 9001", [](F& f) { f.outputRegister = "9001"; }, 61289, 1151},
        {"interval before register",
         [](F& f) {
             // Interval 0 and register 9001 are both out of range, and the interval's refusal
             // comes first.
             f.outputInterval = "0";
             f.outputRegister = "9001";
         },
         61288, 1110},
        {"station before time-out",
         [](F& f) {
             f.stationNumber = "0";
             f.responseTimeout = "0";
         },
         61286, 1152},
    };
    for (const CheckCase& c : cases) {
        JDK4CommSetForm form = validForm();
        c.edit(form);
        const std::optional<SettingsCheckFailure> failure = checkJdk4Form(form);
        if (c.message == 0) {
            // gtest builds the streamed text only when the expectation fails, so failure is
            // dereferenced only when it holds a value.
            EXPECT_FALSE(failure) << c.name << ": refused with " << failure->messageId;
        } else {
            // ASSERT_TRUE returns from the whole test on a missing failure. That guards the
            // dereferences below but also skips the remaining rows.
            ASSERT_TRUE(failure) << c.name;
            EXPECT_EQ(failure->messageId, c.message) << c.name;
            EXPECT_EQ(failure->controlId, c.control) << c.name;
            EXPECT_TRUE(failure->args.empty()) << c.name;
        }
    }
}

// A record as read from a 'T' unit. Its protocolFlags 0x12 and connectionFlags 0x34 differ from
// the 0x84 and 0 that the result writes, so the tests can see both bytes replaced.
CommSettings jdk4Record() {
    CommSettings s;
    s.modelCode = 'T';
    s.protocolFlags = 0x12;
    s.connectionFlags = 0x34;
    s.peerAddress = 0xC0A8010A;
    s.serverPort = 5000;
    s.peerPort = 6000;
    s.localPort = 0;
    s.stationNumber = 7;
    s.responseTimeout = 700;
    s.outputInterval = 2000;
    s.outputRegister = 9000;
    s.outputContent = 5;
    s.protocolCode = 0;
    s.precision = 1;
    s.continuousOutput = 1;
    s.operatingMode = 0;
    return s;
}

// Numeric fields open as decimal text, and protocol code 0 opens as the Vorlinks entry.
TEST(JDK4CommSetFormTest, OpeningShowsTheRecord) {
    const JDK4CommSetForm f = jdk4Form(jdk4Record());
    EXPECT_EQ(f.operatingMode, 0);
    EXPECT_EQ(f.protocolEntry, kJdk4VorlinksEntry);
    EXPECT_EQ(f.outputContent, 5);
    EXPECT_EQ(f.precision, 1);
    EXPECT_TRUE(f.continuousOutput);
    EXPECT_EQ(f.peerAddress, 0xC0A8010Au);
    EXPECT_EQ(f.serverPort, "5000");
    EXPECT_EQ(f.stationNumber, "7");
    EXPECT_EQ(f.responseTimeout, "700");
    EXPECT_EQ(f.peerPort, "6000");
    EXPECT_EQ(f.localPort, "0");
    EXPECT_EQ(f.outputRegister, "9000");
    EXPECT_EQ(f.outputInterval, "2000");
}

// Codes without a list entry open as -1, meaning the list shows nothing. OK then hands back the
// code that was read, not a default.
TEST(JDK4CommSetFormTest, ListsShowNothingForValuesWithoutAnEntry) {
    CommSettings s = jdk4Record();
    s.protocolCode = 1;
    s.outputContent = 8;
    s.operatingMode = 2;
    s.precision = -1;
    const JDK4CommSetForm f = jdk4Form(s);
    EXPECT_EQ(f.protocolEntry, -1);
    EXPECT_EQ(f.outputContent, -1);
    EXPECT_EQ(f.operatingMode, -1);
    EXPECT_EQ(f.precision, -1);
    // OK keeps what was read where the dialog showed nothing.
    const CommSettings r = jdk4Result(s, f, 'T');
    EXPECT_EQ(r.protocolCode, 1);
    EXPECT_EQ(r.outputContent, 8);
    EXPECT_EQ(r.operatingMode, 2);
    EXPECT_EQ(r.precision, -1);
}

TEST(JDK4CommSetFormTest, ResultWritesFixedModeBytesAndTheFormsValues) {
    const CommSettings read = jdk4Record();
    JDK4CommSetForm f = jdk4Form(read);
    // The form names the iQSS mode and the MC entry, and the expected record stores them as
    // operatingMode 1 and protocolCode 2.
    f.operatingMode = kJdk4IqssMode;
    f.protocolEntry = kJdk4McEntry;
    f.continuousOutput = false;
    f.precision = 0;
    f.outputContent = 7;
    f.peerAddress = 0x0A000002;
    f.serverPort = "1024";
    f.peerPort = "502";
    f.localPort = "65534";
    f.stationNumber = "99";
    f.responseTimeout = "10000";
    f.outputInterval = "15000";
    f.outputRegister = "0";
    // Every box sits on an accepted bound, such as listening port 1024, source port 65534 and
    // register 0, so the check passes before the result is built.
    ASSERT_FALSE(checkJdk4Form(f));
    const CommSettings r = jdk4Result(read, f, 'T');

    CommSettings expected = read;
    // Both mode bytes are written as 0x84 and 0, whatever the read record held.
    expected.protocolFlags = 0x84;
    expected.connectionFlags = 0;
    expected.operatingMode = 1;
    expected.protocolCode = 2;
    expected.continuousOutput = 0;
    expected.precision = 0;
    expected.outputContent = 7;
    expected.peerAddress = 0x0A000002;
    expected.serverPort = 1024;
    expected.peerPort = 502;
    expected.localPort = 65534;
    expected.stationNumber = 99;
    expected.responseTimeout = 10000;
    expected.outputInterval = 15000;
    expected.outputRegister = 0;
    // Comparing whole records also shows that fields outside the form, such as the model code,
    // stay as read.
    EXPECT_EQ(r, expected);

    f.protocolEntry = kJdk4VorlinksEntry;
    // The Vorlinks entry gives protocol code 0 even with the iQSS mode still chosen on the form.
    EXPECT_EQ(jdk4Result(read, f, 'T').protocolCode, 0);
}

// A record in the iQSS mode opens with continuous output on and the MC protocol, whatever its
// continuousOutput and protocolCode hold.
TEST(JDK4CommSetFormTest, IqssModeOpensWithContinuousOutputAndTheMcProtocol) {
    CommSettings s = jdk4Record();
    s.operatingMode = kJdk4IqssMode;
    s.continuousOutput = 0;
    s.protocolCode = 0;
    JDK4CommSetForm f = jdk4Form(s);
    EXPECT_TRUE(f.continuousOutput);
    EXPECT_EQ(f.protocolEntry, kJdk4McEntry);
    s.protocolCode = 7; // no entry of its own: iQSS still shows the MC protocol
    EXPECT_EQ(jdk4Form(s).protocolEntry, kJdk4McEntry);
}

// What the family's confirm column makes of a record: what dialog 175 hands back on OK pressed
// without an edit, so that orvex-cli writes the frame the window would.
TEST(JDK4CommSetFormTest, ConfirmHandsBackWhatAnUnchangedOkWould) {
    // read edits the base record into the one confirmed, and expect edits a copy of that record
    // into what confirm must return.
    struct Case {
        const char* name;
        std::function<void(CommSettings&)> read;   // the record confirmed
        std::function<void(CommSettings&)> expect; // the changes confirm makes to it
    };
    // These are the two bytes every JD-K4 result writes. Each row whose record does not already
    // hold them expects this change.
    const auto fixedModeBytes = [](CommSettings& s) {
        s.protocolFlags = 0x84;
        s.connectionFlags = 0;
    };
    const std::vector<Case> cases = {
        {"standard mode: only the mode bytes", [](CommSettings&) {}, fixedModeBytes},
        {"mode bytes already fixed",
         [](CommSettings& s) {
             // With the bytes already at 0x84 and 0, confirm has nothing to change, so the
             // expected record is the read one.
             s.protocolFlags = 0x84;
             s.connectionFlags = 0;
         },
         [](CommSettings&) {}},
        {"iQSS: continuous output on, MC protocol",
         [](CommSettings& s) {
             s.operatingMode = 1;
             s.continuousOutput = 0;
             s.protocolCode = 0;
         },
         [&](CommSettings& s) {
             fixedModeBytes(s);
             s.continuousOutput = 1;
             s.protocolCode = 2;
         }},
        {"iQSS over a protocol code without an entry",
         [](CommSettings& s) {
             s.operatingMode = 1;
             s.protocolCode = 7;
         },
         [&](CommSettings& s) {
             fixedModeBytes(s);
             // Protocol code 7 has no entry, yet iQSS replaces it with 2, just as the opening form
             // shows the MC protocol.
             s.protocolCode = 2;
         }},
        {"standard mode keeps a protocol code without an entry", [](CommSettings& s) { s.protocolCode = 7; },
         fixedModeBytes},
        {"an operating mode without an entry is no iQSS mode",
         [](CommSettings& s) {
             // Mode 2 opens as -1, so the form is not in iQSS mode. Continuous output stays 0 and
             // only the mode bytes change.
             s.operatingMode = 2;
             s.continuousOutput = 0;
         },
         fixedModeBytes},
        {"the unit's model code", [](CommSettings& s) { s.modelCode = 0; },
         [&](CommSettings& s) {
             fixedModeBytes(s);
             s.modelCode = 'T';
         }},
    };
    const CommsetFamily* family = commsetFamilyFor('T');
    ASSERT_TRUE(family && family->confirm);
    UnitRecord unit;
    unit.modelCode = 'T';
    for (const Case& c : cases) {
        CommSettings read = jdk4Record();
        c.read(read);
        CommSettings expected = read;
        c.expect(expected);
        const CommSettings confirmed = family->confirm(read, unit);
        EXPECT_EQ(confirmed, expected) << c.name;
        // A second confirm over its own output must change nothing.
        EXPECT_EQ(family->confirm(confirmed, unit), confirmed) << c.name << ": applied twice";
    }
}

// The family's check refuses a record with the same message and control ids as the dialog's check
// on its boxes. Each step restores the previous field, so only one rule fails at a time.
TEST(JDK4CommSetFormTest, FamilyCheckRunsTheDialogsCheckOnTheRecord) {
    const CommsetFamily* family = commsetFamilyFor('T');
    ASSERT_TRUE(family && family->check);
    UnitRecord unit;
    unit.modelCode = 'T';
    CommSettings s = jdk4Record();
    EXPECT_FALSE(family->check(s, unit));
    s.serverPort = 45237;
    EXPECT_EQ(family->check(s, unit), (SettingsCheckFailure{61285, 1107, {}}));
    s.serverPort = 5000;
    s.localPort = 5000;
    EXPECT_EQ(family->check(s, unit), (SettingsCheckFailure{61290, 1104, {}}));
    s.localPort = 0;
    s.stationNumber = 0;
    EXPECT_EQ(family->check(s, unit), (SettingsCheckFailure{61286, 1152, {}}));
    s.stationNumber = 1;
    s.outputRegister = 9001;
    EXPECT_EQ(family->check(s, unit), (SettingsCheckFailure{61289, 1151, {}}));
    // A register beyond 16 bits is not cut to its low bits before the check.
    s.outputRegister = 0x10000 + 100;
    EXPECT_EQ(family->check(s, unit), (SettingsCheckFailure{61289, 1151, {}}));
}

} // namespace
} // namespace orvex
