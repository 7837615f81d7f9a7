// Address plans: columns by header name, empty cells that keep the unit's values, the dhcp
// spellings, and faults that name their line.
#include "core/address/AddressPlan.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orvex {
namespace {

TEST(AddressPlan, ReadsRowsByHeaderName) {
    // Columns in another order and case, extra columns (as in an exported list, whose "DHCP"
    // column holds ON, OFF or ----), a row left empty by a spreadsheet, a quoted name with a comma.
    const std::string text = "\xEF\xBB\xBF"
                             "Unit Name,NAME,Gateway,extra,DHCP,IP,mask,mac\r\n"
                             "x,\"LINE 1, east\",192.168.1.1,?,ON,192.168.1.20,255.255.255.0,00:C0:8F:00:00:01\r\n"
                             ",,,,,,,\r\n"
                             "y,,,,'----,,,00-c0-8f-00-00-02\r\n"
                             "z,B,,,off,10.0.0.5,,00C08F000003\r\n";
    std::vector<PlanRow> rows;
    ASSERT_TRUE(readAddressPlan(text, rows).ok());
    ASSERT_EQ(rows.size(), 3u);

    EXPECT_EQ(rows[0].line, 2);
    EXPECT_EQ(rows[0].mac, (MacAddress{0x00, 0xC0, 0x8F, 0, 0, 1}));
    EXPECT_EQ(rows[0].ip, "192.168.1.20");
    EXPECT_EQ(rows[0].mask, "255.255.255.0");
    EXPECT_EQ(rows[0].gateway, "192.168.1.1");
    EXPECT_EQ(rows[0].name, "LINE 1, east");
    EXPECT_EQ(rows[0].dhcp, true);

    // Empty cells keep the unit's values.
    EXPECT_EQ(rows[1].line, 4);
    EXPECT_EQ(rows[1].mac, (MacAddress{0x00, 0xC0, 0x8F, 0, 0, 2}));
    EXPECT_FALSE(rows[1].ip || rows[1].mask || rows[1].gateway || rows[1].name || rows[1].dhcp);

    EXPECT_EQ(rows[2].dhcp, false);
    EXPECT_EQ(rows[2].ip, "10.0.0.5");
}

TEST(AddressPlan, FaultsNameTheirLine) {
    const std::string header = "mac,ip,mask,gateway,name,dhcp\n";
    const std::string good = "00:C0:8F:00:00:01,192.168.1.5,255.255.255.0,192.168.1.1,A,\n";
    struct Case {
        std::string text;
        PlanError::Kind kind;
        int line;
        std::string detail;
    };
    const Case cases[] = {
        {"", PlanError::Kind::NoHeader, 1, ""},
        {"\r\n\r\n", PlanError::Kind::NoHeader, 1, ""},
        {"mac,ip,mask,name\n", PlanError::Kind::MissingColumn, 1, "gateway"},
        {"mac,ip,mask,gateway,name,IP\n", PlanError::Kind::DoubleColumn, 1, "ip"},
        {header + good + "00:C0:8F:00:00:02,1.2.3.4\n", PlanError::Kind::ShortRow, 3, ""},
        {header + good + "00:C0:8F:00:00:0G,,,,,\n", PlanError::Kind::BadMac, 3, "00:C0:8F:00:00:0G"},
        {header + good + good, PlanError::Kind::DoubleMac, 3, "00:C0:8F:00:00:01"},
        {header + "00:C0:8F:00:00:02,,255.255.256.0,,,\n", PlanError::Kind::BadAddress, 2, "255.255.256.0"},
        {header + "00:C0:8F:00:00:02,,,192.168.1,,\n", PlanError::Kind::BadAddress, 2, "192.168.1"},
        {header + "00:C0:8F:00:00:02,,,,,maybe\n", PlanError::Kind::BadDhcp, 2, "maybe"},
        {header + good + "00:C0:8F:00:00:02,,,,\"open\n", PlanError::Kind::UnclosedQuote, 3, ""},
        {header + "00:C0:8F:00:00:02,,,,\"A\"B,\n", PlanError::Kind::TextAfterQuote, 2, ""},
    };
    for (const Case& c : cases) {
        std::vector<PlanRow> rows;
        const PlanError e = readAddressPlan(c.text, rows);
        EXPECT_EQ(e.kind, c.kind) << c.text;
        EXPECT_EQ(e.line, c.line) << c.text;
        EXPECT_EQ(e.text, c.detail) << c.text;
    }
}

} // namespace
} // namespace orvex
