// The lines of command 32798's page: the cassettes' modes, the first generation, the version line
// and the converter's codes.
#include "core/commset/SettingsPrintout.h"
#include "CommsetTestData.h"
#include "core/commset/SettingsFileFamilies.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace orvex {
namespace {

using namespace commset_test;
using Lines = std::vector<std::string>;

// Separator printed between the page's sections.
const std::string kSep = "-----------------------------------------";

// Only identity, channel block, model and firmware are set; the option fields keep CommSettings
// defaults, which print as kDefaultOptions.
CommSettings unitSettings(std::uint8_t code, std::array<std::uint8_t, 2> firmware) {
    CommSettings s;
    setIdentity(s);
    setChannelBlock(s);
    s.modelCode = code;
    s.firmwareVersion = firmware;
    return s;
}

// Every page opens with a separator, the type line, the version line, a separator, the five
// identity lines of setIdentity's record and another separator.
Lines header(const char* type, const char* version) {
    return {kSep,
            type,
            version,
            kSep,
            "MAC:00:c0:8f:12:34:56",
            "Unit Name:NC8",
            "IP:192.168.1.5",
            "MASK:255.255.255.0",
            "GW:192.168.1.1",
            kSep};
}

// Concatenates the parts in the order given.
Lines joined(std::initializer_list<Lines> parts) {
    Lines out;
    for (const Lines& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Option lines of an extended cassette whose option fields are left at their defaults.
const Lines kDefaultOptions = {"End Code:CR",
                               "End Timeout:20",
                               "Information area first number:10000",
                               "Network information notification:DISABLE",
                               "Network information confirmation:DISABLE",
                               "Connection information confirmation:DISABLE",
                               "Used SelectIP:DISABLE"};

struct PageCase {
    const char* name;
    std::uint8_t code;
    std::array<std::uint8_t, 2> firmware;
    // Applied to the record unitSettings builds, before printing.
    std::function<void(CommSettings&)> set;
    Lines expected;
};

TEST(SettingsPrintout, CassetteModes) {
    const PageCase cases[] = {
        {"TCP computer-link server",
         '%',
         {0x01, 0x20},
         [](CommSettings& s) {
             // protocolFlags 0 prints TCP and Computer-Link, connectionFlags 0 prints Server Mode,
             // and baud code 1 is 9600bps on the cassettes.
             s.protocolFlags = 0;
             s.connectionFlags = 0;
             s.baudCode = 1;
         },
         joined({header("Type:QM-Y Ethernet Cassete", "Unit Version: 1. 2. 0"),
                 {"Protocol:TCP", "Mode:Computer-Link", "Action:Server Mode", "COM1 Bordrate:9600bps", kSep,
                  "Server PORT:9001", "Server time1:61s", kSep, "Transmission method:UNICAST", "Client IP:10.1.2.3",
                  "Client PORT:9002", "Client PORT:9003", "Client time1:62s", "Client time2:63s", kSep,
                  "Comm Timeout:5000"},
                 kDefaultOptions})},
        {"UDP general-purpose: no action, server, time1 or time-out lines",
         '%',
         {0x01, 0x20},
         [](CommSettings& s) {
             // 129 = 128 + 1: the 128 bit gives UDP and the low value 1 General-Purpose, and baud
             // code 0 is 115200bps; with UDP the Action, server and Client time lines go.
             s.protocolFlags = 129;
             s.connectionFlags = 0;
             s.baudCode = 0;
             // End code 1 prints CR+LF, and each flag set to 1 turns its DISABLE into ENABLE.
             s.optEndCodeGeneral = 1;
             s.netInfoNotify = 1;
             s.netInfoCheck = 1;
             s.connInfoCheck = 1;
             s.useUnitTable = 1;
         },
         joined({header("Type:QM-Y Ethernet Cassete", "Unit Version: 1. 2. 0"),
                 {"Protocol:UDP", "Mode:General-Purpose", "COM1 Bordrate:115200bps", kSep,
                  "Transmission method:UNICAST", "Client IP:10.1.2.3", "Client PORT:9002", "Client PORT:9003", kSep,
                  "End Code:CR+LF", "End Timeout:20", "Information area first number:10000",
                  "Network information notification:ENABLE", "Network information confirmation:ENABLE",
                  "Connection information confirmation:ENABLE", "Used Select IP:ENABLE"}})},
        {"p 131: no client block",
         '-',
         {0x12, 0x34},
         [](CommSettings& s) {
             // 131 = 128 + 3 prints UDP PC-Link, which has no client block; the options then start
             // with Comm Timeout:700 and End Code:NONE for end code 2, followed by the other
             // default lines, and version 0x12 0x34 gives the four-field line.
             s.protocolFlags = 131;
             s.connectionFlags = 0;
             s.baudCode = 1;
             s.optEndCodeGeneral = 2;
             s.optResponseTimeout = 700;
         },
         joined({header("Type:RZ Ethernet Cassete", "Unit Version: 1. 2. 3. 4"),
                 {"Protocol:UDP", "Mode:PC-Link", "COM1 Bordrate:9600bps", kSep, "Comm Timeout:700", "End Code:NONE"},
                 Lines(kDefaultOptions.begin() + 1, kDefaultOptions.end())})},
        {"UDP computer-link broadcast: no client address, no destination port",
         '-',
         {0x01, 0x02},
         [](CommSettings& s) {
             s.protocolFlags = 128;
             // connectionFlags 2 prints BROADCAST, which has no client IP and keeps only the
             // second client port and the first client time.
             s.connectionFlags = 2;
             s.baudCode = 1;
         },
         joined({header("Type:RZ Ethernet Cassete", "Unit Version: 1. 0. 2"),
                 {"Protocol:UDP", "Mode:Computer-Link", "COM1 Bordrate:9600bps", kSep, "Transmission method:BROADCAST",
                  "Client PORT:9003", "Client time1:62s", kSep, "Comm Timeout:5000"},
                 kDefaultOptions})},
        {"first generation, TCP general-purpose client: no option lines",
         '%',
         {0x01, 0x00},
         [](CommSettings& s) {
             // extendedFormat 0 drops the whole option block, Comm Timeout included, so the page
             // ends with the client block's separator; connectionFlags 1 prints Client Mode.
             s.extendedFormat = 0;
             s.protocolFlags = 1;
             s.connectionFlags = 1;
             s.baudCode = 0;
         },
         joined({header("Type:QM-Y Ethernet Cassete", "Unit Version: 1. 0. 0"),
                 {"Protocol:TCP", "Mode:General-Purpose", "Action:Client Mode", "COM1 Bordrate:115200bps", kSep,
                  "Transmission method:UNICAST", "Client IP:10.1.2.3", "Client PORT:9002", "Client PORT:9003",
                  "Client time1:62s", "Client time2:63s", kSep}})},
        {"a speed the cassettes do not have prints its code",
         '%',
         {0x01, 0x00},
         [](CommSettings& s) {
             s.extendedFormat = 0;
             s.protocolFlags = 131;
             // Baud code 4 has no cassette text and prints as 4, though the converter page prints
             // the same code as 19200bps.
             s.baudCode = 4;
         },
         joined({header("Type:QM-Y Ethernet Cassete", "Unit Version: 1. 0. 0"),
                 {"Protocol:UDP", "Mode:PC-Link", "COM1 Bordrate:4", kSep}})},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh record, and the family is taken from the case's model
        // code.
        CommSettings s = unitSettings(c.code, c.firmware);
        c.set(s);
        EXPECT_EQ(settingsPrintoutLines(*settingsFileFamilyFor(c.code), s), c.expected);
    }
}

TEST(SettingsPrintout, VersionLineForms) {
    // Each field is a nibble's value right-aligned in two columns, and a zero high nibble in the
    // first byte is left out, giving three fields with no padding: 0x01 0x23 prints 1. 2. 3, and
    // 0xA1 0x0F prints 10. 1. 0.15.
    const std::pair<std::array<std::uint8_t, 2>, const char*> cases[] = {
        {{0x01, 0x23}, "Unit Version: 1. 2. 3"},
        {{0x12, 0x34}, "Unit Version: 1. 2. 3. 4"},
        {{0xA1, 0x0F}, "Unit Version:10. 1. 0.15"},
        {{0x00, 0x00}, "Unit Version: 0. 0. 0"},
    };
    for (const auto& [version, line] : cases)
        EXPECT_EQ(printoutVersionLine(version), line);
}

TEST(SettingsPrintout, ConverterPage) {
    CommSettings s = unitSettings('@', {0x01, 0x03});
    // COM1: protocol 0 prints TCP with RTU Mode and connectionFlags 0 Server Mode; baud code 4 is
    // 19200bps and end code 1 is CR+LF.
    s.protocolFlags = 0;
    s.connectionFlags = 0;
    s.baudCode = 4;
    s.serialFormat = 11; // 8 bits, odd parity, 2 stop bits
    s.endCode = 1;
    // Time-outs above 60000 count seconds: 60001 prints 61s, that is value − 60000 + 60, while
    // 1000 on COM2 prints as milliseconds.
    s.receiveTimeout = 60001;
    // COM2: 129 prints Modbus/TCP with ASCII Mode; baud code 6 is 57600bps and end code 2 prints
    // NON, where the cassettes print NONE.
    s.protocolFlags2 = 129;
    // Printed as COM2 PORT:9095 and COM2 time1:7s.
    s.serverPort2 = 9095;
    s.serverIdleTime2 = 7;
    s.baudCode2 = 6;
    s.serialFormat2 = 4; // 7 bits, even parity, 1 stop bit
    s.endCode2 = 2;
    s.receiveTimeout2 = 1000;
    // Version 0x01 0x03 prints three fields, 1. 0. 3.
    const Lines expected =
        joined({header("Type:Signal Converter", "Unit Version: 1. 0. 3"),
                {"Protocol:TCP",        "Modbus:RTU Mode",        "Action:Server Mode",       "COM1 PORT:9001",
                 "COM1 time1:61s",      "COM1 Bordrate:19200bps", "COM1 Data Length:8bit",    "COM1 Parity:ODD",
                 "COM1 Stop Bit:2bit",  "COM1 End Code:CR+LF",    "COM1 Recv Timeout:61s",    kSep,
                 "Protocol:Modbus/TCP", "Modbus:ASCII Mode",      "Action:Server Mode",       "COM2 PORT:9095",
                 "COM2 time1:7s",       "COM2 Bordrate:57600bps", "COM2 Data Length:7bit",    "COM2 Parity:EVEN",
                 "COM2 Stop Bit:1bit",  "COM2 End Code:NON",      "COM2 Recv Timeout:1000ms", kSep}});
    EXPECT_EQ(settingsPrintoutLines(kSettingsFileConverter, s), expected);
}

// Single lines of the converter page by one field (the lines around them as above).
TEST(SettingsPrintout, ConverterCodes) {
    // Each present line must occur somewhere on the page and each absent one nowhere; the rest of
    // the page is not compared.
    struct Case {
        const char* name;
        std::function<void(CommSettings&)> set;
        std::vector<std::string> present, absent;
    };
    const Case cases[] = {
        {"COM1 ASCII over Modbus/TCP: no action line",
         [](CommSettings& s) { s.protocolFlags = 129; },
         {"Protocol:Modbus/TCP", "Modbus:ASCII Mode"},
         {"Action:Client Mode"}},
        {"COM1 RTU over Modbus/TCP, client",
         [](CommSettings& s) {
             // 1 alone prints Modbus/TCP with RTU Mode, and connectionFlags 1 prints Client Mode.
             s.protocolFlags = 1;
             s.connectionFlags = 1;
         },
         {"Protocol:Modbus/TCP", "Modbus:RTU Mode", "Action:Client Mode"},
         {}},
        {"COM1 ASCII over TCP",
         [](CommSettings& s) { s.protocolFlags = 128; },
         {"Modbus:ASCII Mode"},
         {"Protocol:Modbus/TCP"}},
        {"time-out 60000 is still milliseconds",
         [](CommSettings& s) { s.receiveTimeout = 60000; },
         {"COM1 Recv Timeout:60000ms"},
         {}},
        {"time-out 60240 is 300 seconds",
         [](CommSettings& s) { s.receiveTimeout = 60240; },
         {"COM1 Recv Timeout:300s"},
         {}},
        {"codes without a text print their number",
         [](CommSettings& s) {
             // None of these codes has a text, so each prints its number: serialFormat 6 shows up
             // as Parity:3, and a time-out of 5 stays in milliseconds.
             s.baudCode = 9;
             s.serialFormat = 6;
             s.endCode = 3;
             s.receiveTimeout = 5;
         },
         {"COM1 Bordrate:9", "COM1 Parity:3", "COM1 End Code:3", "COM1 Recv Timeout:5ms"},
         {}},
        {"a Japanese unit name is printed as text",
         [](CommSettings& s) {
             const char name[] = "\x83\x86\x83\x6A\x83\x62\x83\x67"; // ユニット in CP932
             // The name buffer is cleared so only the eight CP932 bytes remain; the page must show
             // them converted to UTF-8 text.
             std::fill(s.unitName.begin(), s.unitName.end(), 0);
             std::copy(name, name + 8, s.unitName.begin());
             s.nameLength = 8;
         },
         {"Unit Name:ユニット"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a converter record with protocol 0 and applies only its own
        // change.
        CommSettings s = unitSettings('@', {0x01, 0x03});
        s.protocolFlags = 0;
        c.set(s);
        const Lines lines = settingsPrintoutLines(kSettingsFileConverter, s);
        for (const std::string& line : c.present)
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
        for (const std::string& line : c.absent)
            EXPECT_EQ(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
}

} // namespace
} // namespace orvex
