// The option dialog's core (163): how it reads the form's modes, its boxes with and without
// option settings in the unit, its OK check in order, the three range labels and the option
// fields it hands back.
#include "core/commset/CassetteOptions.h"
#include "core/commset/CommSettings.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

// Sets only the fields that the mode and option functions read in these tests. The default
// no-terminator time of 20 makes the record hold option settings. Passing 0 or 0xFFFF makes it
// hold none.
CommSettings modes(int protocolFlags, int connectionFlags, std::uint32_t endWait = 20) {
    CommSettings s;
    s.protocolFlags = protocolFlags;
    s.connectionFlags = connectionFlags;
    s.optEndWaitTime = endWait;
    return s;
}

TEST(CassetteOptionModes, EnableRulesByTheFormsModes) {
    struct Case {
        int pf, cf;
        bool general, timeout, table, netCheck, connCheck;
    } cases[] = {
        // pf    cf  general timeout table  net    conn
        {0x00, 0x00, false, true, false, false, true},  // TCP computer link, server
        {0x00, 0x01, false, true, true, true, false},   // TCP computer link, client
        {0x01, 0x00, true, false, false, false, false}, // TCP general-purpose
        {0x01, 0x01, true, false, false, false, false},
        {0x80, 0x00, false, true, false, false, true}, // UDP computer link, server
        {0x80, 0x01, false, true, true, true, false},  // UDP computer link, client
        {0x81, 0x00, true, false, true, false, false}, // UDP general-purpose
        {0x83, 0x01, true, false, true, false, false}, // UDP PC link, as the unit reported it
        {0x82, 0x01, false, true, true, true, false},  // mode 2 reads as computer link
    };
    // In this table, bit 0 of protocolFlags alone decides `general`: 0x83 is general and 0x82
    // reads as computer link. The response time-out is editable exactly when the mode is not
    // general. The unit table is available for a computer-link client or for UDP general-purpose.
    // The net check is available only for a computer-link client, and the connection check only
    // for a computer-link server.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.pf << "/" << c.cf);
        const CassetteOptionModes m = cassetteOptionModes(modes(c.pf, c.cf));
        EXPECT_EQ(m.general, c.general);
        EXPECT_EQ(m.responseTimeoutEditable, c.timeout);
        EXPECT_EQ(m.unitTableAvailable, c.table);
        EXPECT_EQ(m.netCheckAvailable, c.netCheck);
        EXPECT_EQ(m.connCheckAvailable, c.connCheck);
        // Without option settings in the unit the table is never available.
        EXPECT_FALSE(cassetteOptionModes(modes(c.pf, c.cf, 0xFFFF)).unitTableAvailable);
    }
}

// optEndWaitTime alone decides whether option settings are present. With 0 or 0xFFFF the form
// shows the defaults 5000, 40, 10000 and 10, even though the record still holds 700, 4000 and 50.
TEST(CassetteOptionForm, OpensWithTheValuesOrTheDefaults) {
    CommSettings s = modes(0, 0);
    s.optResponseTimeout = 700;
    s.optEndWaitTime = 30;
    s.infoAreaStart = 4000;
    s.checkAreaWords = 50;
    EXPECT_TRUE(hasCassetteOptions(s));
    const CassetteOptionForm held = cassetteOptionFormOf(s);
    EXPECT_EQ(held.responseTimeout, "700");
    EXPECT_EQ(held.endWaitTime, "30");
    EXPECT_EQ(held.infoAreaStart, "4000");
    EXPECT_EQ(held.checkAreaWords, "50");
    for (std::uint32_t none : {0u, 0xFFFFu}) {
        SCOPED_TRACE(none);
        s.optEndWaitTime = none;
        EXPECT_FALSE(hasCassetteOptions(s));
        const CassetteOptionForm f = cassetteOptionFormOf(s);
        EXPECT_EQ(f.responseTimeout, "5000");
        EXPECT_EQ(f.endWaitTime, "40");
        EXPECT_EQ(f.infoAreaStart, "10000");
        EXPECT_EQ(f.checkAreaWords, "10");
    }
}

TEST(CassetteOptionForm, OkCheckInOrder) {
    using Failure = std::optional<SettingsCheckFailure>;
    auto refused = [](int m, int c) { return Failure(SettingsCheckFailure{m, c, {}}); };
    // The four texts are, in order, response time-out, no-terminator time, information-area start
    // and check-area size. The rows below depend on this order.
    const CassetteOptionForm valid{"5000", "40", "10000", "10"};
    struct Case {
        const char* name;
        CassetteOptionForm form;
        Failure expected;
    } cases[] = {
        {"valid", valid, std::nullopt},
        {"edges", {"10", "60000", "3000", "10"}, std::nullopt},
        {"edges high", {"60000", "10", "12000", "10"}, std::nullopt},
        {"timeout 9", {"9", "40", "10000", "10"}, refused(61240, 1108)},
        {"timeout 60001", {"60001", "40", "10000", "10"}, refused(61240, 1108)},
        {"end wait 9", {"5000", "9", "10000", "10"}, refused(61239, 1043)},
        {"end wait 60001", {"5000", "60001", "10000", "10"}, refused(61239, 1043)},
        {"area 2999", {"5000", "40", "2999", "10"}, refused(61261, 1126)},
        {"area 12001", {"5000", "40", "12001", "10"}, refused(61261, 1126)},
        {"timeout before end wait", {"1", "1", "1", "10"}, refused(61240, 1108)},
        {"texts before ranges", {"1", "40", "DT1", "10"}, refused(61719, 1126)},
        {"empty end wait", {"5000", "", "10000", "10"}, refused(61719, 1043)},
        // The hidden size is only refused when it is no number at all.
        {"size 500", {"5000", "40", "10000", "500"}, std::nullopt},
    };
    // All boxes are parsed first, and a failure gives 61719 on that box's control. Then come, in
    // order: the response time-out (61240 on 1108), the no-terminator time (61239 on 1043) and the
    // area start (61261 on 1126). Each range is 10 to 60000, or 3000 to 12000 for the area, with
    // both ends accepted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(checkCassetteOptionForm(c.form), c.expected);
    }
    // The record starts without option settings. Taking the valid form writes all four parsed
    // values, including the end-wait of 40, so the record then counts as holding settings.
    CommSettings s = modes(0, 0, 0xFFFF);
    takeCassetteOptionForm(valid, s);
    EXPECT_EQ(s.optResponseTimeout, 5000u);
    EXPECT_EQ(s.optEndWaitTime, 40u);
    EXPECT_EQ(s.infoAreaStart, 10000u);
    EXPECT_EQ(s.checkAreaWords, 10u);
}

TEST(CassetteAreaLabels, FollowTheStartAndTheSize) {
    using L = AreaLabel;
    using A = std::array<AreaLabel, 3>;
    // 61268 is the message with no range that the labels fall back to.
    const L unknown{61268, {}};
    struct Case {
        std::optional<std::uint32_t> start, words;
        A expected;
    } cases[] = {
        {10000, 10, A{L{61266, {10000, 10009}}, L{61267, {10010, 10019}}, L{61267, {10000, 10009}}}},
        {3000, 200, A{L{61266, {3000, 3009}}, L{61267, {3010, 3209}}, L{61267, {3000, 3009}}}},
        {12000, 9, A{L{61266, {12000, 12009}}, unknown, L{61267, {12000, 12009}}}},
        {5000, 201, A{L{61266, {5000, 5009}}, unknown, L{61267, {5000, 5009}}}},
        {5000, std::nullopt, A{L{61266, {5000, 5009}}, unknown, L{61267, {5000, 5009}}}},
        {2999, 10, A{unknown, unknown, unknown}},
        {12001, 10, A{unknown, unknown, unknown}},
        {std::nullopt, 10, A{unknown, unknown, unknown}},
    };
    // The first label covers start to start+9 (61266). The second covers the next `words`
    // addresses: for 3000 and 200 that is 3010 to 3209. The third repeats the first range with
    // 61267. A start outside 3000 to 12000, or no start at all, makes all three labels unknown. A
    // size of 9, 201 or none makes only the second label unknown.
    for (const Case& c : cases) {
        // An absent start is traced as 0.
        SCOPED_TRACE(c.start.value_or(0));
        EXPECT_EQ(cassetteAreaLabels(c.start, c.words), c.expected);
    }
}

TEST(CassetteOptionFields, CopyTheOptionFieldsOnly) {
    CommSettings from;
    from.optEndWaitTime = 11;
    from.optResponseTimeout = 12;
    from.optEndCodeLink = 1;
    from.optEndCodeGeneral = 2;
    from.infoAreaStart = 3000;
    from.netInfoNotify = 1;
    from.connInfoCheck = 1;
    from.checkAreaWords = 20;
    from.netInfoCheck = 1;
    from.useUnitTable = 1;
    // The unit-table arrays are set at scattered indices so that a copy which skipped any of these
    // arrays would show up in the comparison.
    from.unitAddress[98] = 0x0A000001;
    from.unitEnabledBits[12] = 0x04;
    from.unitEeBits[0] = 0x01;
    from.telnetEnabled = 1;
    from.unitPort[19] = 502;
    from.serverPort = 1234;
    from.protocolFlags = 0x81;
    CommSettings to;
    // Copies every option field, including the unit table and the telnet flag, and leaves all
    // other fields of `to` as they were.
    copyCassetteOptionFields(from, to);
    CommSettings expected = from;
    // `to` was default-constructed, so the expected record takes the two non-option fields back
    // from a default record. This proves they were not copied.
    expected.serverPort = CommSettings{}.serverPort;
    expected.protocolFlags = CommSettings{}.protocolFlags;
    EXPECT_EQ(to, expected);
}

} // namespace
} // namespace orvex
