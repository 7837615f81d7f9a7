// Dialog 189 (PX5N) in the core: the lenient port box, the page addresses, the addresses an
// access button may open, the OK check and the record handed back.
#include "core/commset/PX5NACommSetForm.h"
#include "core/commset/CommSettings.h"
#include "core/commset/CommsetFamilies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvex {
namespace {

// px5nPort reads only the leading digits, at most five of them. "123456" gives 12345, "80a" gives
// 80, a leading blank or letter gives 0, and "65536" is kept rather than wrapped to 16 bits.
TEST(PX5NACommSetFormTest, PortBoxReadsItsLeadingDigits) {
    const std::vector<std::pair<std::string, std::uint32_t>> cases = {
        {"8080", 8080}, {"80a", 80},      {"", 0},           {"a80", 0},       {" 80", 0},
        {"0080", 80},   {"65536", 65536}, {"123456", 12345}, {"99999", 99999}, {"1-2", 1},
    };
    for (const auto& [text, port] : cases)
        EXPECT_EQ(px5nPort(text), port) << '"' << text << '"';
}

// The check uses the same lenient reading, so "80a" passes as 80. An empty or lettered box reads
// as 0 and is refused, and "99999" lies above 65535.
TEST(PX5NACommSetFormTest, OkAcceptsPort80And1024To65535) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"80", true},  {"80a", true},  {"1024", true},   {"65535", true},  {"8080", true},
        {"79", false}, {"81", false},  {"1023", false},  {"65536", false}, {"", false},
        {"0", false},  {"abc", false}, {"99999", false},
    };
    for (const auto& [text, accepted] : cases) {
        // Both switches are on here, and only the port text varies between rows.
        const std::optional<SettingsCheckFailure> failure = checkPx5nForm({true, true, text});
        if (accepted)
            EXPECT_FALSE(failure) << '"' << text << '"';
        else
            EXPECT_EQ(failure, (SettingsCheckFailure{61300, 1052, {}})) << '"' << text << '"';
    }
}

// The meter's address is written in dotted decimal, then the port as given (even 0), then a fixed
// path for each page.
TEST(PX5NACommSetFormTest, PageAddressesUseTheMetersAddressAndThePort) {
    EXPECT_EQ(px5nPageAddress(0xC0A80114, 8080, Px5nPage::SystemWeb), "http://192.168.1.20:8080/setup/index.htm");
    EXPECT_EQ(px5nPageAddress(0xC0A80114, 80, Px5nPage::MonitorWeb), "http://192.168.1.20:80/monitor/index.htm");
    EXPECT_EQ(px5nPageAddress(0x0A000001, 0, Px5nPage::CustomerWeb), "http://10.0.0.1:0/cu/index.htm");
}

TEST(PX5NACommSetFormTest, OnlyHttpAddressesGoToTheShell) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"http://192.168.1.20:80/setup/index.htm", true},
        {"HTTP://192.168.1.20/", true},
        {"http://meter.local/cu/index.htm?a=1", true},
        {"http://", false},
        {"http:///etc/passwd", false},
        {"http://:80/", false},
        {"https://192.168.1.20/", false},
        {"file:///usr/bin/xterm", false},
        {"/usr/bin/xterm", false},
        {"xterm", false},
        {"javascript:alert(1)", false},
        {"", false},
        {" http://192.168.1.20/", false},
        {"http://192.168.1.20/ -e sh", false},
        {"http://192.168.1.20/\n", false},
        {std::string("http://192.168.1.20/\0x", 23), false},
    };
    for (const auto& [address, accepted] : cases)
        EXPECT_EQ(isWebPageAddress(address), accepted) << '"' << address << '"';
}

// Opening: protocolFlags 8 turns the first switch off and any other value turns it on, while
// connectionFlags 2 turns the second switch on and 0 turns it off. On OK, the first switch writes
// protocolFlags 0 when on and 8 when off, and the second writes connectionFlags 2 when on and 0
// when off.
TEST(PX5NACommSetFormTest, FormAndResultMapTheModeBytes) {
    CommSettings s;
    s.modelCode = 'X';
    s.protocolFlags = 8;
    s.connectionFlags = 2;
    s.serverPort = 80;
    PX5NACommSetForm f = px5nForm(s);
    EXPECT_EQ(f, (PX5NACommSetForm{false, true, "80"}));

    s.protocolFlags = 3; // anything but 8 is an enabled web server
    s.connectionFlags = 0;
    EXPECT_EQ(px5nForm(s), (PX5NACommSetForm{true, false, "80"}));

    CommSettings expected = s;
    expected.protocolFlags = 8;
    expected.connectionFlags = 0;
    expected.serverPort = 8080;
    // "8080x" is stored as 8080 through the lenient port reading.
    EXPECT_EQ(px5nResult(s, {false, false, "8080x"}), expected);
    expected.protocolFlags = 0;
    expected.connectionFlags = 2;
    EXPECT_EQ(px5nResult(s, {true, true, "8080"}), expected);
}

// The family's confirm column: the mode bytes as dialog 189 writes them (protocolFlags 0 or 8,
// connectionFlags 2 or 0), everything else as given.
TEST(PX5NACommSetFormTest, ConfirmWritesTheModeBytesAsTheDialogWould) {
    struct Case {
        std::int32_t protocolFlags, connectionFlags; // given
        std::int32_t protocolOut, connectionOut;     // written
    };
    // Traced: {3, 0} opens with the first switch on, since 3 is not 8, and the second off, so 0
    // and 0 are written. {0x88, 1} writes 0 and 2, since a connection value of 1 or 5 also opens
    // the second switch on.
    const Case cases[] = {
        {0, 2, 0, 2}, {8, 0, 8, 0}, {8, 2, 8, 2}, {3, 0, 0, 0}, {0, 5, 0, 2}, {0x88, 1, 0, 2},
    };
    for (std::uint8_t code : {std::uint8_t('X'), std::uint8_t('Y')}) {
        const CommsetFamily* family = commsetFamilyFor(code);
        ASSERT_TRUE(family && family->confirm);
        UnitRecord unit;
        unit.modelCode = code;
        for (const Case& c : cases) {
            CommSettings read;
            read.modelCode = code;
            read.serverPort = 8080;
            read.peerPort = 1234;
            read.protocolFlags = c.protocolFlags;
            read.connectionFlags = c.connectionFlags;
            CommSettings expected = read;
            expected.protocolFlags = c.protocolOut;
            expected.connectionFlags = c.connectionOut;
            const CommSettings confirmed = family->confirm(read, unit);
            EXPECT_EQ(confirmed, expected) << code << " " << c.protocolFlags << " " << c.connectionFlags;
            // Confirming its own output again changes nothing.
            EXPECT_EQ(family->confirm(confirmed, unit), confirmed);
        }
    }
}

// Both codes open dialog 189 and only 'Y' shows the customer web page. The record check refuses
// the same ports as the form check.
TEST(PX5NACommSetFormTest, FamilyRowsCheckThePortAndShowTheCustomerWebOnThePx5nY) {
    for (std::uint8_t code : {std::uint8_t('X'), std::uint8_t('Y')}) {
        const CommsetFamily* family = commsetFamilyFor(code);
        ASSERT_TRUE(family && family->check);
        EXPECT_EQ(family->dialogId, 189);
        EXPECT_EQ(family->customerWebPage, code == 'Y');
        UnitRecord unit;
        unit.modelCode = code;
        CommSettings s;
        s.modelCode = code;
        for (std::uint16_t port : {80, 1024, 65535}) {
            s.serverPort = port;
            EXPECT_FALSE(family->check(s, unit)) << port;
        }
        for (std::uint16_t port : {0, 79, 1023}) {
            s.serverPort = port;
            EXPECT_EQ(family->check(s, unit), (SettingsCheckFailure{61300, 1052, {}})) << port;
        }
    }
}

} // namespace
} // namespace orvex
