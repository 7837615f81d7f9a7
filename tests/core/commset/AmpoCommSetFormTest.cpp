// Dialog 187 (PX8N-NU) in the core: the opening values, the OK check in its order and the record
// handed back.
#include "core/commset/AmpoCommSetForm.h"
#include "core/commset/CommSettings.h"
#include "core/commset/CommsetFamilies.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace orvex {
namespace {

// Each case starts from this form and changes only the field it tests, so a refusal can be pinned
// on that one edit. The "valid" case confirms that checkAmpoForm accepts it as it stands. The peer
// and local ports "0" pass here, although the later cases show that both are otherwise held to
// 1025 to 32767.
AmpoCommSetForm validForm() {
    AmpoCommSetForm f;
    f.peerAddress = 0xC0A8010A;
    f.serverPort = "9094";
    f.peerPort = "0";
    f.localPort = "0";
    return f;
}

// One row of the table. `edit` mutates a copy of the valid form. `message` and `control` are the
// message id and control id that the refusal must carry. When `message` is 0 the row expects no
// refusal, and `control` is then never read.
struct CheckCase {
    const char* name;
    std::function<void(AmpoCommSetForm&)> edit;
    int message; // 0: accepted
    int control;
};

TEST(AmpoCommSetFormTest, OkCheckRefusesTheFirstFailureInOrder) {
    using F = AmpoCommSetForm;
    // The rows follow the check's order. Every box must first parse as an unsigned number (61719),
    // then the address is checked, then the destination port, then the source port. Each row with
    // two faults proves which rule runs first.
    const std::vector<CheckCase> cases = {
        {"valid", [](F&) {}, 0, 0},
        // The boxes hold unsigned numbers; the listening port has no range but must fit its field.
        {"server port empty", [](F& f) { f.serverPort = ""; }, 61719, 1107},
        {"server port 70000", [](F& f) { f.serverPort = "70000"; }, 61719, 1107},
        {"server port 65535", [](F& f) { f.serverPort = "65535"; }, 0, 0},
        {"server port 80", [](F& f) { f.serverPort = "80"; }, 0, 0},
        {"server port 0", [](F& f) { f.serverPort = "0"; }, 0, 0},
        {"peer port letters", [](F& f) { f.peerPort = "a"; }, 61719, 1105},
        {"local port letters", [](F& f) { f.localPort = "1025a"; }, 61719, 1104},
        {"unparsable box before a bad address",
         [](F& f) {
             // An empty local port plus a last octet of 255 gives the parse message on the local
             // port box. Parsing therefore runs over the boxes before the address rule.
             f.localPort = "";
             f.peerAddress = 0xC0A801FF;
         },
         61719, 1104},
        // 1. Only a last octet of 255 is refused.
        {"address 0.0.0.0", [](F& f) { f.peerAddress = 0; }, 0, 0},
        {"address last octet 0", [](F& f) { f.peerAddress = 0xC0A80100; }, 0, 0},
        {"address first octet 255", [](F& f) { f.peerAddress = 0xFF000001; }, 0, 0},
        {"address last octet 255", [](F& f) { f.peerAddress = 0xC0A801FF; }, 61220, 1106},
        {"address before ports",
         [](F& f) {
             // An all-ones address and local port 9090 are each refused when alone. Together they
             // give the address message, because the address is checked before any port.
             f.peerAddress = 0xFFFFFFFF;
             f.localPort = "9090";
         },
         61220, 1106},
        // 2. The destination port: 0 or 1025 to 32767 (the server entry is the list's only one).
        {"peer port 1024", [](F& f) { f.peerPort = "1024"; }, 61274, 1105},
        {"peer port 1025", [](F& f) { f.peerPort = "1025"; }, 0, 0},
        {"peer port 32767", [](F& f) { f.peerPort = "32767"; }, 0, 0},
        {"peer port 32768", [](F& f) { f.peerPort = "32768"; }, 61274, 1105},
        {"peer port beyond 32 bits", [](F& f) { f.peerPort = "99999999999"; }, 61274, 1105},
        {"VORLINKS client needs a destination port",
         [](F& f) {
             // The form's default communication mode is the one the case name calls VORLINKS. In
             // client mode it refuses peer port 0 with 61214, which differs from the range message
             // 61274 that peer port 1024 gets.
             f.modeEntry = 1;
             f.peerPort = "0";
         },
         61214, 1105},
        {"Modbus client takes port 0",
         [](F& f) {
             // This is the same client mode, but with the Modbus entry. The peer port keeps the
             // "0" from validForm and passes, so the port-0 refusal in client mode depends on the
             // communication mode.
             f.modeEntry = 1;
             f.commModeEntry = kAmpoModbusEntry;
         },
         0, 0},
        // 3, 4. The source port.
        {"local port 1024", [](F& f) { f.localPort = "1024"; }, 61215, 1104},
        {"local port 1025", [](F& f) { f.localPort = "1025"; }, 0, 0},
        {"local port 32768", [](F& f) { f.localPort = "32768"; }, 61215, 1104},
        {"local port 9090", [](F& f) { f.localPort = "9090"; }, 61271, 1104},
        {"peer port before local port",
         [](F& f) {
             // Peer port 1 is out of range and local port 9090 is refused as well. The peer-port
             // message comes back, which shows the destination port is checked before the source
             // port.
             f.peerPort = "1";
             f.localPort = "9090";
         },
         61274, 1105},
    };
    // A fresh form per row means that no edit leaks into the next row.
    for (const CheckCase& c : cases) {
        AmpoCommSetForm form = validForm();
        c.edit(form);
        const std::optional<SettingsCheckFailure> failure = checkAmpoForm(form);
        if (c.message == 0) {
            // gtest evaluates the streamed text only when the expectation fails, that is, only
            // when `failure` holds a value. The dereference is therefore never reached on an empty
            // optional.
            EXPECT_FALSE(failure) << c.name << ": refused with " << failure->messageId;
        } else {
            // ASSERT ends the whole test here when no refusal came back. The two EXPECT_EQ lines
            // below therefore never dereference an empty optional, but the remaining rows are
            // skipped too.
            ASSERT_TRUE(failure) << c.name;
            EXPECT_EQ(failure->messageId, c.message) << c.name;
            EXPECT_EQ(failure->controlId, c.control) << c.name;
        }
    }
}

// This is a unit record as read back. Its ports are chosen so that the form's texts can be
// compared directly: 80 is outside the peer/local range yet is kept, because the listening port
// has no range.
CommSettings ampoRecord() {
    CommSettings s;
    s.modelCode = 'U';
    s.protocolFlags = 0x81; // Modbus TCP over UDP
    s.connectionFlags = 0x80;
    s.peerAddress = 0;
    s.serverPort = 80;
    s.peerPort = 1025;
    s.localPort = 0;
    s.dialogDone = 0;
    return s;
}

// ampoForm does not take the protocol or communication mode from protocolFlags. A record read with
// 0x81 still opens on the TCP and VORLINKS entries. With connectionFlags 0x80 the form opens in
// mode entry 0 with send method entry 1.
TEST(AmpoCommSetFormTest, OpensOnTcpAndVorlinksWhateverTheUnitReported) {
    const AmpoCommSetForm f = ampoForm(ampoRecord());
    EXPECT_EQ(f.protocolEntry, kAmpoTcpEntry);
    EXPECT_EQ(f.commModeEntry, kAmpoVorlinksEntry);
    EXPECT_EQ(f.modeEntry, 0);
    EXPECT_EQ(f.sendMethodEntry, 1);
    EXPECT_EQ(f.serverPort, "80");
    EXPECT_EQ(f.peerPort, "1025");
    EXPECT_EQ(f.localPort, "0");

    CommSettings client = ampoRecord();
    client.connectionFlags = 0x01;
    // connectionFlags 0x01 has no matching entry in the list, so modeEntry becomes -1. The same
    // value turns sendMethodEntry from 1 to 0.
    EXPECT_EQ(ampoForm(client).modeEntry, -1); // the list has no client entry
    EXPECT_EQ(ampoForm(client).sendMethodEntry, 0);
}

TEST(AmpoCommSetFormTest, ResultWritesTheProtocolChoiceAndClearsTheConnectionByte) {
    const CommSettings read = ampoRecord();
    AmpoCommSetForm f = ampoForm(read);
    // The form that was opened must pass its own check before its result is taken, as an OK press
    // would require.
    ASSERT_FALSE(checkAmpoForm(f));
    // Opened on TCP: OK writes TCP although the unit reported UDP; the listening port 80 stays.
    CommSettings r = ampoResult(read, f, 'U');
    // The TCP and VORLINKS entries write protocolFlags 0 over the 0x81 that was read.
    // connectionFlags is cleared whatever was read, dialogDone is set to 1, and modelCode comes
    // from the third argument.
    EXPECT_EQ(r.protocolFlags, 0);
    EXPECT_EQ(r.connectionFlags, 0);
    EXPECT_EQ(r.serverPort, 80);
    EXPECT_EQ(r.dialogDone, 1);
    EXPECT_EQ(r.modelCode, 'U');

    // UDP plus Modbus writes 129, which is 0x81: the bits the record held on read. The port texts
    // are parsed back into numbers as typed. Server port 1024 is accepted here because the
    // listening port is not ranged.
    f.protocolEntry = kAmpoUdpEntry;
    f.commModeEntry = kAmpoModbusEntry;
    f.peerAddress = 0x0A000001;
    f.serverPort = "1024";
    f.peerPort = "32767";
    f.localPort = "1025";
    r = ampoResult(read, f, 'U');
    EXPECT_EQ(r.protocolFlags, 129);
    EXPECT_EQ(r.peerAddress, 0x0A000001u);
    EXPECT_EQ(r.serverPort, 1024);
    EXPECT_EQ(r.peerPort, 32767);
    EXPECT_EQ(r.localPort, 1025);
}

// The family's confirm column: what dialog 187 always hands back (connectionFlags 0, dialogDone
// 1, the unit's model code); protocolFlags is the operator's choice of protocol and mode and stays.
TEST(AmpoCommSetFormTest, ConfirmClearsTheConnectionByteAndKeepsTheProtocolChoice) {
    // commsetFamilyFor('U') must give a family with a confirm step, or the loops below would call
    // through a null pointer.
    const CommsetFamily* family = commsetFamilyFor('U');
    ASSERT_TRUE(family && family->confirm);
    UnitRecord unit;
    unit.modelCode = 'U';
    // The loops cover all 16 pairs of four protocol values and four connection values. Confirm
    // must always clear connectionFlags, set dialogDone to 1 and take modelCode from the unit,
    // while protocolFlags passes through unchanged.
    for (std::int32_t protocolFlags : {0, 1, 128, 129}) {
        for (std::int32_t connectionFlags : {0, 1, 0x80, 0x81}) {
            CommSettings read = ampoRecord();
            read.protocolFlags = protocolFlags;
            read.connectionFlags = connectionFlags;
            // modelCode 0 on the record proves that confirm takes the code from `unit`, not from
            // the record it is given.
            read.modelCode = 0;
            CommSettings expected = read;
            expected.connectionFlags = 0;
            expected.dialogDone = 1;
            expected.modelCode = 'U';
            const CommSettings confirmed = family->confirm(read, unit);
            EXPECT_EQ(confirmed, expected) << protocolFlags << " " << connectionFlags;
            // Confirm is idempotent: applied again to its own output, it changes nothing.
            EXPECT_EQ(family->confirm(confirmed, unit), confirmed) << protocolFlags << " " << connectionFlags;
        }
    }
}

// family->check opens the dialog's form from the record and runs the same OK check on it. The
// refusals therefore match the form rows above.
TEST(AmpoCommSetFormTest, FamilyCheckRunsTheDialogsCheckOnTheRecord) {
    const CommsetFamily* family = commsetFamilyFor('U');
    ASSERT_TRUE(family && family->check);
    UnitRecord unit;
    unit.modelCode = 'U';
    CommSettings s = ampoRecord();
    EXPECT_FALSE(family->check(s, unit));
    // Local port 9090 gives the same message and control as the form row "local port 9090".
    s.localPort = 9090;
    EXPECT_EQ(family->check(s, unit), (SettingsCheckFailure{61271, 1104, {}}));
    // The 9090 port stays in place. The address message now wins because the address is checked
    // before the ports.
    s.peerAddress = 0xC0A801FF;
    EXPECT_EQ(family->check(s, unit), (SettingsCheckFailure{61220, 1106, {}}));
    // A unit in client mode is checked as the dialog shows it: without the client entry.
    s = ampoRecord();
    // Opened from connectionFlags 0x01, the form has mode entry -1, not the client entry 1. So the
    // client rule that refuses peer port 0 (61214) never applies, and port 0 passes.
    s.connectionFlags = 0x01;
    s.peerPort = 0;
    EXPECT_FALSE(family->check(s, unit));
}

} // namespace
} // namespace orvex
