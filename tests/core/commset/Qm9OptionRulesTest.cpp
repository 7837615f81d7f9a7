// Dialogs 182 (QM9 options) and 188 (one unit number of the QM9 table) as rules: the forms a record
// opens as, when the unit table applies, the OK checks in their order and the records handed back.
#include "core/commset/Qm9OptionRules.h"
#include "core/commset/UnitTableBits.h"

#include <gtest/gtest.h>

#include <functional>

namespace orvex {
namespace {

// Packs four octets into one 32-bit address with the first octet in the top byte, so ip(10, 0, 0,
// 4) is 0x0A000004. Nothing is masked, so each argument must be below 256 or it spills into the
// next octet.
constexpr std::uint32_t ip(unsigned a, unsigned b, unsigned c, unsigned d) {
    return a << 24 | b << 16 | c << 8 | d;
}

using Refusal = std::optional<std::pair<int, int>>; // message, control to focus

// Reduces a failed check to its message and focus-control pair so that whole cases compare with
// one EXPECT_EQ. It also requires that no failure carries message arguments, because none of these
// checks fills text into its message.
Refusal refusal(const std::optional<SettingsCheckFailure>& f) {
    if (!f)
        return std::nullopt;
    EXPECT_TRUE(f->args.empty());
    return std::make_pair(f->messageId, f->controlId);
}

// The form shows the end code as a list index and the three numbers as decimal text. The list
// keeps the record's code only when the list offers it.
TEST(Qm9OptionRules, OpeningFormAndEndCodesTheListOffers) {
    CommSettings s;
    s.endCode = 1;
    s.endWaitTime = 40;
    s.serverPort2 = 9100;
    s.serverIdleTime2 = 300;
    EXPECT_EQ(qm9OptionFormOf(s), (Qm9OptionForm{1, "40", "9100", "300"}));
    // Each of these codes opens as -1, which leaves the list with no selection instead of showing
    // an entry the list does not hold.
    for (std::int32_t code : {-1, 3, 200}) {
        CommSettings odd;
        odd.endCode = code;
        EXPECT_EQ(qm9OptionFormOf(odd).endCode, -1) << code;
    }

    // A list without a selection keeps the unit's code; a chosen entry replaces it.
    s.endCode = 7;
    // The boxes here hold only valid text, so this call isolates how the end code is chosen: -1
    // keeps 7, and 2 overwrites it.
    EXPECT_EQ(qm9OptionResult(s, {-1, "0", "9100", "0"}).endCode, 7);
    EXPECT_EQ(qm9OptionResult(s, {2, "0", "9100", "0"}).endCode, 2);
}

// In these cases, 0x80 in the protocol flags marks UDP and its low bit marks general-purpose,
// while 0x01 in the connection flags marks a client.
TEST(Qm9OptionRules, UnitTableAppliesToClientsAndUdpGeneralPurpose) {
    struct Case {
        std::int32_t protocolFlags, connectionFlags;
        bool available;
    };
    // The table applies to any client except a TCP general-purpose one. It also applies to UDP
    // general-purpose whatever the connection flags are, but never to a server that is not
    // general-purpose.
    const Case cases[] = {
        {0x00, 0x00, false}, // TCP VORLINKS server
        {0x00, 0x01, true},  // TCP VORLINKS client
        {0x01, 0x00, false}, // TCP general-purpose server
        {0x01, 0x01, false}, // TCP general-purpose client
        {0x80, 0x80, false}, // UDP VORLINKS server
        {0x80, 0x01, true},  // UDP VORLINKS client
        {0x80, 0x81, true},  // UDP VORLINKS broadcast client
        {0x81, 0x00, true},  // UDP general-purpose
        {0x81, 0x81, true},
    };
    // The flag pair is streamed after the check so that a failure names the row that broke.
    for (const Case& c : cases)
        EXPECT_EQ(qm9UnitTableAvailable(c.protocolFlags, c.connectionFlags), c.available)
            << c.protocolFlags << "/" << c.connectionFlags;
}

// The time box accepts 0 to 100 and the port 502 to 65534, with 9090 refused under its own
// message. Idle accepts 0 to 1800. Text that is not a number gets one shared message focused on
// its box, and that parse refusal wins over any range refusal: the last case has time 101, yet it
// fails on the empty idle box.
TEST(Qm9OptionRules, OptionOkChecksInOrder) {
    struct Case {
        const char* name;
        Qm9OptionForm form;
        Refusal expected;
    };
    const Case cases[] = {
        {"valid", {0, "100", "9095", "1800"}, std::nullopt},
        {"lowest values", {0, "0", "502", "0"}, std::nullopt},
        {"highest port", {0, "0", "65534", "0"}, std::nullopt},
        {"no-terminator time 101", {0, "101", "9095", "0"}, {{61299, 1043}}},
        {"tool port 501", {0, "0", "501", "0"}, {{61292, 1150}}},
        {"tool port 65535", {0, "0", "65535", "0"}, {{61292, 1150}}},
        {"tool port 9090", {0, "0", "9090", "0"}, {{61270, 1150}}},
        {"tool idle 1801", {0, "0", "9095", "1801"}, {{61213, 1151}}},
        {"time before port before idle", {0, "101", "9090", "1801"}, {{61299, 1043}}},
        {"port before idle", {0, "1", "1", "1801"}, {{61292, 1150}}},
        {"no number in the time box", {0, "1x", "9090", "0"}, {{61719, 1043}}},
        {"no number in the idle box", {0, "101", "9095", ""}, {{61719, 1151}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SCOPED_TRACE puts the case name on any failure inside this iteration.
        EXPECT_EQ(refusal(checkQm9Options(c.form)), c.expected);
    }
}

// useUnitTable and unitAddress[3] are set only as markers, to show that fields the dialog does not
// own pass through unchanged.
TEST(Qm9OptionRules, OptionResultTakesTheBoxes) {
    CommSettings s;
    s.useUnitTable = 1;
    s.unitAddress[3] = ip(10, 0, 0, 4);
    // The time text " 55 " becomes 55, so surrounding blanks are trimmed before parsing.
    const CommSettings r = qm9OptionResult(s, {2, " 55 ", "9200", "600"});
    EXPECT_EQ(r.endCode, 2);
    EXPECT_EQ(r.endWaitTime, 55);
    EXPECT_EQ(r.serverPort2, 9200);
    EXPECT_EQ(r.serverIdleTime2, 600);
    // Copying the result and restoring only the four fields the dialog owns turns "nothing else
    // changed" into a single comparison of whole records.
    CommSettings rest = r;
    rest.endCode = s.endCode;
    rest.endWaitTime = s.endWaitTime;
    rest.serverPort2 = s.serverPort2;
    rest.serverIdleTime2 = s.serverIdleTime2;
    EXPECT_EQ(rest, s);
}

// Row n is bit n-1 of the mask. The bits are laid into unitEnabledBits from byte 0 upward,
// starting at the lowest bit of each byte.
TEST(Qm9OptionRules, TicksAreTheFirstTwentyBitsOfTheEnabledSet) {
    CommSettings s;
    s.unitEnabledBits.fill(0xFF);
    // The low part sets bits 0, 2 and 19, which are rows 1, 3 and 20. The high twelve bits must be
    // ignored.
    setQm9UnitTicks(s, 0b1000'0000'0000'0000'0101u | 0xFFF00000u); // rows 1, 3 and 20; nothing past 20
    // Rows 1 and 3 are bits 0 and 2 of byte 0, which gives 0x05. The 0xFF fill in this byte is
    // overwritten rather than merged.
    EXPECT_EQ(s.unitEnabledBits[0], 0x05);
    EXPECT_EQ(s.unitEnabledBits[1], 0x00);
    EXPECT_EQ(s.unitEnabledBits[2], 0x08); // row 20 is bit 3 of byte 2; bits of 21 to 24 cleared
    // Byte 3 is cleared as well, so setting the ticks wipes the first four bytes even though it
    // writes only twenty bits.
    EXPECT_EQ(s.unitEnabledBits[3], 0x00);
    EXPECT_EQ(s.unitEnabledBits[4], 0xFF); // past the QM9 bytes: left
    // Reading back yields only the twenty row bits, whatever the other bytes hold.
    EXPECT_EQ(qm9UnitTicks(s), 0b1000'0000'0000'0000'0101u);
}

// The row number indexes the arrays directly, and setUnitBit on row 4 sets bit 4 of unitEeBits[0].
TEST(Qm9OptionRules, UnitNumberFormOfARow) {
    CommSettings s;
    s.unitAddress[4] = ip(192, 168, 0, 5);
    s.unitPort[4] = 8000;
    setUnitBit(s.unitEeBits, 4, true);
    EXPECT_EQ(qm9UnitNumberFormOf(s, 4), (Qm9UnitNumberForm{ip(192, 168, 0, 5), "8000", true}));
    // A default record opens every row as address 0, port "0" and the box unticked. Row 19 is read
    // the same way.
    EXPECT_EQ(qm9UnitNumberFormOf(s, 5), (Qm9UnitNumberForm{0, "0", false}));
    EXPECT_EQ(qm9UnitNumberFormOf(s, 19).port, "0");
}

// The address is judged first. It is refused when its last octet is 0 or 255, and the first octet
// is never looked at. The port must parse after blanks are trimmed and lie in 502 to 65534. A
// failed parse gets the shared not-a-number message on the port box.
TEST(Qm9OptionRules, UnitNumberOkChecksInOrder) {
    struct Case {
        const char* name;
        Qm9UnitNumberForm form;
        Refusal expected;
    };
    const std::uint32_t good = ip(192, 168, 0, 5);
    const Case cases[] = {
        {"valid", {good, "502", false}, std::nullopt},
        {"port 65534", {good, "65534", true}, std::nullopt},
        {"blanks around the port", {good, " 8000 ", false}, std::nullopt},
        {"address 0.1.2.3: the first octet is not examined", {ip(0, 1, 2, 3), "600", false}, std::nullopt},
        {"address 255.1.1.1", {ip(255, 1, 1, 1), "600", false}, std::nullopt},
        {"address 10.0.0.0", {ip(10, 0, 0, 0), "600", false}, {{61220, 1126}}},
        {"address 0.0.0.0", {0, "600", false}, {{61220, 1126}}},
        {"address *.*.*.255", {ip(10, 0, 0, 255), "600", false}, {{61220, 1126}}},
        {"port 501", {good, "501", false}, {{61293, 1153}}},
        {"port 65535", {good, "65535", false}, {{61293, 1153}}},
        {"port 12a", {good, "12a", false}, {{61719, 1153}}},
        {"empty port", {good, "", false}, {{61719, 1153}}},
        {"address before port", {0, "12a", false}, {{61220, 1126}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(refusal(checkQm9UnitNumber(c.form)), c.expected);
    }
}

TEST(Qm9OptionRules, UnitNumberResultChangesOnlyItsRow) {
    CommSettings s;
    s.unitEeBits = {0xFF, 0xFF, 0xFF, 0xFF};
    s.unitPort.fill(600);
    s.unitAddress.fill(ip(10, 0, 0, 1));

    // Unticking row 4 clears bit 4 of byte 0, so 0xFF becomes 0xEF. The port text " 8000" is
    // trimmed before it is stored.
    const CommSettings cleared = qm9UnitNumberResult(s, 4, {ip(192, 168, 0, 5), " 8000", false});
    EXPECT_EQ(cleared.unitAddress[4], ip(192, 168, 0, 5));
    EXPECT_EQ(cleared.unitPort[4], 8000);
    EXPECT_EQ(cleared.unitEeBits[0], 0xEF);
    CommSettings rest = cleared;
    rest.unitAddress[4] = s.unitAddress[4];
    rest.unitPort[4] = s.unitPort[4];
    rest.unitEeBits = s.unitEeBits;
    EXPECT_EQ(rest, s);

    // Row 19 is bit 3 of byte 2. That bit was already set, so byte 2 stays 0xFF, and the upper
    // limit 65534 is stored as given.
    const CommSettings set = qm9UnitNumberResult(cleared, 19, {ip(10, 0, 0, 20), "65534", true});
    EXPECT_EQ(set.unitEeBits[2], 0xFF);
    EXPECT_EQ(set.unitPort[19], 65534);
    // Unticking row 13 clears bit 5 of byte 1, so 0xFF becomes 0xDF.
    EXPECT_EQ(qm9UnitNumberResult(set, 13, {ip(10, 0, 0, 20), "700", false}).unitEeBits[1], 0xDF);
}

} // namespace
} // namespace orvex
