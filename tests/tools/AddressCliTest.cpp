// orvex-cli set-ip and set-mac: the arguments laid over the dialog's opening values, refused as
// the dialogs refuse them.
#include "AddressCli.h"
#include "CliCommand.h"
#include "FakeServices.h"
#include "core/settings/MemorySettingsStore.h"

#include "core/address/AddressFamilies.h"
#include "core/address/UnitAccessKeys.h"
#include "core/units/UnitRecord.h"

#include <gtest/gtest.h>

#include <cstring>

namespace orvex::cli {
namespace {

// Packs a dotted quad with the first part in the high byte, for example ip(192, 168, 1, 5) is
// 0xC0A80105.
constexpr std::uint32_t ip(unsigned a, unsigned b, unsigned c, unsigned d) {
    return a << 24 | b << 16 | c << 8 | d;
}

// The listen port bytes 0x21 0x34 are read high byte first: 0x2134 = 33 * 256 + 52 = 8500, the
// value the first test expects to be kept.
UnitRecord makeRecord(std::uint8_t code, std::uint8_t dhcp = 0) {
    UnitRecord r;
    r.modelCode = code;
    r.dhcp = dhcp;
    r.ipAddress = ip(192, 168, 1, 5);
    r.subnetMask = ip(255, 255, 255, 0);
    r.defaultGateway = ip(192, 168, 1, 1);
    r.listenPort = {0x21, 0x34};
    r.firmwareVersion = {0x02, 0x00};
    std::memcpy(r.unitName.data(), "UNIT", 4);
    r.nameLength = 4;
    return r;
}

class SetIpOptionsTest : public testing::Test {
protected:
    std::optional<AddressSettings> apply(const UnitRecord& r, const SetIpOptions& o) {
        // Each call reads the unit access from a fresh, empty store, so the opening name and
        // password texts are the ones initialAddressSettings gives without stored keys.
        MemorySettingsStore store;
        return applySetIpOptions(r, initialAddressSettings(r, readUnitAccess(store)), o, fake.services.texts,
                                 fake.messages);
    }
    // The one message shown, which must be a real text of the table.
    std::string shownText() {
        // Exactly one message is expected; an empty list returns an empty text instead of reading
        // back().
        EXPECT_EQ(fake.messages.shown.size(), 1u);
        if (fake.messages.shown.empty())
            return {};
        std::string t = fake.messages.shown.back().text;
        // A text containing "[CLI." is not taken as a real text of the table.
        EXPECT_EQ(t.find("[CLI."), std::string::npos) << t;
        return t;
    }
    test::FakeServices fake;
};

TEST_F(SetIpOptionsTest, ValuesNotGivenKeepTheOpeningValues) {
    // Empty options: every value comes from the dialog's opening values.
    auto s = apply(makeRecord('&'), {});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ipAddress, ip(192, 168, 1, 5));
    EXPECT_EQ(s->nameText, "UNIT");
    EXPECT_EQ(s->listenPort, 8500u);

    s = apply(makeRecord('Q', 1), {.name = "LINE-2"});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->useDhcp, 1); // the unit's DHCP choice stays
    EXPECT_EQ(s->nameText, "LINE-2");
    // With the empty store, the opening password for a 'Q' unit is "QM9CPU".
    EXPECT_EQ(s->passwordText, "QM9CPU");

    s = apply(makeRecord('Q', 1), {.ip = "10.0.0.7"});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->useDhcp, 0); // an address chooses the fixed address
    EXPECT_EQ(s->ipAddress, ip(10, 0, 0, 7));
    EXPECT_EQ(s->subnetMask, ip(255, 255, 255, 0));
}

TEST_F(SetIpOptionsTest, LoggerTakesUserPasswordAndDhcp) {
    // A '$' unit takes user and password in place of a name.
    auto s = apply(makeRecord('$'), {.dhcp = true, .user = "op", .password = "pw"});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->useDhcp, 1);
    EXPECT_EQ(s->nameText, "op");
    EXPECT_EQ(s->passwordText, "pw");
    EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(SetIpOptionsTest, RefusalsShowTheDialogsMessages) {
    struct RefusalCase {
        const char* what;
        UnitRecord record;
        SetIpOptions options;
        // The number is compared for every case, so a refusal in the command line's own texts must
        // report number 0.
        int message; // 0: one of the command line's own texts
    };
    UnitRecord fw100 = makeRecord('%', 1);
    fw100.firmwareVersion = {0x01, 0x00};
    UnitRecord locked = makeRecord('T', 1);
    locked.statusDetail = 2;
    const RefusalCase cases[] = {
        {"PX5N-A 0.1.2.3", makeRecord('X'), {.ip = "0.1.2.3"}, 61301},
        {"Loglynx class C mask", makeRecord('$'), {.mask = "255.255.0.0"}, 61265},
        {"gateway .255", makeRecord('Q'), {.gateway = "192.168.1.255"}, 61222},
        {"zero mask", makeRecord('Q'), {.mask = "0.0.0.0"}, 61221},
        {"port 80", makeRecord('&'), {.port = "80"}, 61714},
        {"port abc", makeRecord('&'), {.port = "abc"}, 61719},
        {"address before port", makeRecord('&'), {.ip = "0.0.0.0", .port = "abc"}, 61220},
        {"HV5 65535", makeRecord('['), {.port = "65535"}, 61714},
        {"DHCP with address 0.0.0.0 kept",
         [] {
             auto r = makeRecord('Q', 1);
             r.ipAddress = 0;
             return r;
         }(),
         {},
         61220},
        {"no port outside displays", makeRecord('%'), {.port = "5000"}, 0},
        {"no user outside loggers", makeRecord('%'), {.user = "x"}, 0},
        {"no name for loggers", makeRecord(','), {.name = "x"}, 0},
        {"HV5 name is not edited", makeRecord('\\'), {.name = "x"}, 0},
        {"no DHCP for the converter", makeRecord('@'), {.dhcp = true}, 0},
        {"no DHCP on firmware 1.00", fw100, {.dhcp = true}, 0},
        {"JD-K4 fixed stays fixed", makeRecord('T', 0), {.dhcp = true}, 0},
        {"statusDetail 2", locked, {.name = "x"}, 0},
        {"name over 16 bytes", makeRecord('%'), {.name = std::string(17, 'n')}, 0},
        {"KZ name over 20 bytes", makeRecord('+'), {.name = std::string(21, 'n')}, 0},
        {"password over 16 bytes", makeRecord('$'), {.password = std::string(17, 'p')}, 0},
        {"bad address text", makeRecord('Q'), {.ip = "192.168.1"}, 0},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so shownText counts only this case's message.
        fake.messages.shown.clear();
        EXPECT_FALSE(apply(c.record, c.options));
        // Only checks that one table text was shown; the text itself is not used here.
        shownText();
        if (!fake.messages.shown.empty()) {
            EXPECT_EQ(fake.messages.shown[0].number, c.message);
            EXPECT_EQ(fake.messages.shown[0].icon, MsgIcon::Warning);
        }
    }
    // The port message names the family's bounds.
    fake.messages.shown.clear();
    // For '&', port 80 is refused, and the message names the lower bound 1025.
    apply(makeRecord('&'), {.port = "80"});
    EXPECT_NE(shownText().find("1025"), std::string::npos);
    // Accepted at the limits.
    EXPECT_TRUE(apply(makeRecord('X'), {.name = std::string(64, 'n')}));
    // Spaces around the port are accepted, and 65534 passes for '[' where 65535 is refused.
    EXPECT_TRUE(apply(makeRecord('['), {.port = " 65534 "}));
}

// A character outside the units' code page is refused, named, and never sent as '?'.
TEST_F(SetIpOptionsTest, TextsOutsideTheCodePageAreRefusedNamingTheCharacter) {
    struct CodePageCase {
        std::uint8_t code;
        SetIpOptions options;
        const char* named;
    };
    const CodePageCase cases[] = {
        {'%', {.name = "café"}, "\"é\" (U+00E9)"}, {'X', {.name = "line 😀"}, "\"😀\" (U+1F600)"},
        {'Q', {.name = "สาย"}, "\"ส\" (U+0E2A)"},  {'$', {.user = "op", .password = "pässword"}, "\"ä\" (U+00E4)"},
        {'$', {.user = "\xFFop"}, "0xFF"},
    };
    for (const CodePageCase& c : cases) {
        SCOPED_TRACE(c.named);
        fake.messages.shown.clear();
        EXPECT_FALSE(apply(makeRecord(c.code), c.options));
        const std::string text = shownText();
        EXPECT_NE(text.find(c.named), std::string::npos) << text;
        // Picks the option that holds the character: password if given, else name, else user. The
        // '$' case with both user and password therefore expects "--password".
        EXPECT_NE(text.find(c.options.password ? "--password"
                            : c.options.name   ? "--name"
                                               : "--user"),
                  std::string::npos)
            << text;
    }
    // Japanese, Cyrillic and full-width forms are in the code page.
    fake.messages.shown.clear();
    // All three kinds of character are accepted and no message is shown.
    EXPECT_TRUE(apply(makeRecord('X'), {.name = "ラインЖ～"}));
    EXPECT_TRUE(fake.messages.shown.empty());
}

TEST(SetMacArgument, FieldsCheckedAsTheDialogChecksThem) {
    test::FakeServices fake;
    struct MacCase {
        const char* text;
        int message; // -1: accepted; 0: not six fields
        MacAddress mac;
    };
    // Fields may be one digit, in either case, separated by '-' or ':'. Twelve digits without
    // separators are read as six pairs. A field of three digits or with a non-hex digit gives
    // 10121. Five fields, seven fields or an empty text give 0.
    const MacCase cases[] = {
        {"02:00:00:01:02:04", -1, {0x02, 0x00, 0x00, 0x01, 0x02, 0x04}},
        {"0-80-f-1A-2b-3C", -1, {0x00, 0x80, 0x0F, 0x1A, 0x2B, 0x3C}},
        {"020000010204", -1, {0x02, 0x00, 0x00, 0x01, 0x02, 0x04}},
        {"02::00:01:02:04", -1, {0x02, 0x00, 0x00, 0x01, 0x02, 0x04}}, // an empty field is 00
        {"02:00:00:01:02:100", 10121, {}},
        {"02:00:00:01:02:0G", 10121, {}},
        {"02:00:00:01:02", 0, {}},
        {"02:00:00:01:02:03:04", 0, {}},
        {"", 0, {}},
    };
    for (const MacCase& c : cases) {
        SCOPED_TRACE(c.text);
        fake.messages.shown.clear();
        std::optional<MacAddress> mac = parseNewMac(c.text, fake.services.texts, fake.messages);
        if (c.message < 0) {
            ASSERT_TRUE(mac);
            EXPECT_EQ(*mac, c.mac);
            EXPECT_TRUE(fake.messages.shown.empty());
        } else {
            EXPECT_FALSE(mac);
            // ASSERT ends the test before shown[0] is read when the count is wrong.
            ASSERT_EQ(fake.messages.shown.size(), 1u);
            EXPECT_EQ(fake.messages.shown[0].number, c.message);
        }
    }
}

TEST(AddressExitCode, ByHowTheCommandEnded) {
    // Any nonzero reply code (2, 10) maps to kExitUnitError. A cancelled command counts as bad
    // input, and a failed send as a link failure.
    EXPECT_EQ(addressExitCode({CommandEnd::Replied, 0}), kExitOk);
    EXPECT_EQ(addressExitCode({CommandEnd::Replied, 2}), kExitUnitError);
    EXPECT_EQ(addressExitCode({CommandEnd::Replied, 10}), kExitUnitError);
    EXPECT_EQ(addressExitCode({CommandEnd::Cancelled, 0}), kExitBadInput);
    EXPECT_EQ(addressExitCode({CommandEnd::SendFailed, 0}), kExitLinkFailed);
}

} // namespace
} // namespace orvex::cli
