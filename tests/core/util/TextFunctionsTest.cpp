// The small text functions: ipToText, parseHex, formatText, the dotted-IPv4 and MAC texts.
#include "core/util/TextFunctions.h"
#include "core/util/StringTable.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>

namespace orvex {
namespace {

// Empty or all-blank text is valid and yields 0. Digits past the eighth push out the high ones, as
// in the nine-digit case.
TEST(ParseHex, Cases) {
    struct Case {
        const char* text;
        bool valid;
        std::uint32_t value; // checked only when valid
    };
    const Case cases[] = {
        {"", true, 0},
        {"   ", true, 0},
        {" fF", true, 255},
        {"00", true, 0},
        {"C0", true, 0xC0},
        {"abcdef", true, 0xABCDEF},
        {"12345678", true, 0x12345678},
        {"123456789", true, 0x23456789}, // nine digits: the leading one is lost
        {"FFFFFFFF", true, 0xFFFFFFFF},
        {"1G", false, 0},
        {"12 ", false, 0}, // only leading blanks are skipped
        {"\t1", false, 0}, // only code 32 counts as a blank
        {"-1", false, 0},
        {"0x1", false, 0},
        {"G1", false, 0}, // the scan runs on past the bad character
    };
    for (const Case& c : cases) {
        // Preset to a nonzero value, so valid cases such as "" prove that parseHex writes 0 rather
        // than leaving the output alone.
        std::uint32_t value = 0xDEADBEEF;
        EXPECT_EQ(parseHex(c.text, value), c.valid) << "'" << c.text << "'";
        if (c.valid) {
            EXPECT_EQ(value, c.value) << "'" << c.text << "'";
        }
    }
}

TEST(IpToText, BothForms) {
    struct Case {
        std::uint32_t address;
        const char* text;
    };
    const Case cases[] = {
        {0, "0.0.0.0"},           {0xFFFFFFFF, "255.255.255.255"}, {0xC0A80105, "192.168.1.5"},
        {0x0A000001, "10.0.0.1"}, {0x7F000001, "127.0.0.1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ipToText(c.address), c.text);
        // Filled with 'x' so EXPECT_STREQ passes only if ipToText writes its own terminator within
        // the 16 bytes.
        char buffer[16];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_STREQ(ipToText(c.address, buffer, sizeof buffer), c.text);
    }
    // The longest text fills a 16-byte buffer exactly, terminator included.
    EXPECT_EQ(ipToText(0xFFFFFFFF).size(), 15u);
}

TEST(FormatText, Conversions) {
    struct Case {
        const char* format;
        std::vector<FormatArg> args;
        const char* expected;
    };
    const Case cases[] = {
        {"Ver %d.%d%d%d", {1, 7, 4, 0}, "Ver 1.740"},
        {"%02X:%02X", {0x0C, 0xAB}, "0C:AB"},
        {"%04X", {0x1A}, "001A"},
        {"%x", {-1}, "ffffffff"},
        {"%d", {-5}, "-5"},
        {"%03d", {7}, "007"},
        {"%s=%d", {std::string("IP"), 3}, "IP=3"},
        {"100%%", {}, "100%"},
        {"%2 %1", {std::string("a"), std::string("b")}, "b a"},
        {"%d and %d", {1}, "1 and %d"}, // a conversion without an argument stays
        {"%5d", {1}, "%5d"},            // not one of the table's conversions
        {"trailing %", {}, "trailing %"},
        {"ﾚﾃﾞｨ %s", {std::string("日本語")}, "ﾚﾃﾞｨ 日本語"},
    };
    for (const Case& c : cases) {
        std::string out;
        // formatText takes a braced list, so each case is dispatched by its argument count. The
        // default branch reads four arguments, which only the "Ver" case has.
        switch (c.args.size()) {
        case 0:
            out = formatText(c.format, {});
            break;
        case 1:
            out = formatText(c.format, {c.args[0]});
            break;
        case 2:
            out = formatText(c.format, {c.args[0], c.args[1]});
            break;
        default:
            out = formatText(c.format, {c.args[0], c.args[1], c.args[2], c.args[3]});
            break;
        }
        EXPECT_EQ(out, c.expected) << c.format;
    }
}

TEST(UnitText, MacAndAddressForms) {
    const struct {
        const char* text;
        bool isMac;
        std::array<std::uint8_t, 6> mac;
    } macs[] = {
        {"00:C0:8F:12:34:56", true, {0x00, 0xC0, 0x8F, 0x12, 0x34, 0x56}},
        {"00-c0-8f-12-34-56", true, {0x00, 0xC0, 0x8F, 0x12, 0x34, 0x56}},
        {"00C08F123456", true, {0x00, 0xC0, 0x8F, 0x12, 0x34, 0x56}},
        {"00:C0-8F:12:34:56", false, {}}, // mixed separators
        {"00:C0:8F:12:34", false, {}},
        {"00:C0:8F:12:34:5G", false, {}},
        {"0:C0:8F:12:34:56:", false, {}},
        {"192.168.0.1", false, {}},
        {"", false, {}},
    };
    for (const auto& c : macs) {
        // Zeroed, and compared only for texts that are accepted. A refused text may leave it in
        // any state.
        std::array<std::uint8_t, 6> mac{};
        EXPECT_EQ(parseMacText(c.text, mac), c.isMac) << c.text;
        if (c.isMac) {
            EXPECT_EQ(mac, c.mac) << c.text;
        }
    }
    std::uint32_t ip = 0;
    EXPECT_TRUE(parseIpv4("127.0.0.2", ip));
    EXPECT_EQ(ip, 0x7F000002u);
    // Three parts, an octet over 255, a trailing blank, a host name and a bare MAC text are each
    // refused by the strict parser.
    for (const char* bad : {"", "127.0.0", "127.0.0.256", "1.2.3.4 ", "localhost", "00C08F123456"})
        EXPECT_FALSE(parseIpv4(bad, ip)) << bad;
}

TEST(UnitText, AddressBoxFields) {
    using Fields = std::array<std::optional<int>, 4>;
    // Empty text gives four empty fields rather than a refusal. A blank part is nullopt, and
    // leading zeros read as decimal, so "010" is 10. An octet over 255, a fifth part or a
    // non-digit refuses the whole text.
    const struct {
        const char* text;
        std::optional<Fields> fields; // nothing: refused
    } cases[] = {
        {"192.168.0.10", Fields{192, 168, 0, 10}},
        {"10..0.7", Fields{10, std::nullopt, 0, 7}},
        {" 172 . 16.5 ", Fields{172, 16, 5, std::nullopt}},
        {"010.1.1.1", Fields{10, 1, 1, 1}},
        {"", Fields{}},
        {"10.0.0.256", std::nullopt},
        {"1.2.3.4.5", std::nullopt},
        {"a.b.c.d", std::nullopt},
        {"1 2.3.4.5", std::nullopt},
        {"1000.1.1.1", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseIpv4Fields(c.text), c.fields) << c.text;
    // The strict form takes none of the leniencies of the address box.
    std::uint32_t ip = 0;
    // None of the address box's leniencies apply here: an empty part, leading blanks, leading
    // zeros and a trailing dot all fail.
    for (const char* lenient : {"10..0.7", " 1.2.3.4", "010.1.1.1", "1.2.3."})
        EXPECT_FALSE(parseIpv4(lenient, ip)) << lenient;
}

} // namespace
} // namespace orvex
