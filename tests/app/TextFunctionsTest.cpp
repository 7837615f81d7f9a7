// ipToText, parseHex and formatText.
#include "core/util/TextFunctions.h"
#include "core/util/StringTable.h"

#include <gtest/gtest.h>

#include <cstring>

namespace orvex {
namespace {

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

} // namespace
} // namespace orvex
