// The signal converter's record as dialog 153 shows it, and back: speed entries, the 61-300 s
// time-out coding, the serial format and protocol bits, the fields the dialog does not touch.
#include "core/commset/ConverterForm.h"
#include "EnvGuard.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

using namespace converter;

TEST(ConverterFormTest, SpeedEntriesAndBaudCodes) {
    // entry: 2400, 4800, 9600, 19200, 38400, 57600, 115200 bps.
    const std::int32_t codes[] = {2, 3, 1, 4, 5, 6, 0};
    for (int entry = 0; entry < kSpeedEntries; ++entry) {
        EXPECT_EQ(converterSpeedEntry(codes[entry]), entry);
        EXPECT_EQ(converterBaudCode(entry), codes[entry]);
    }
    // An unknown code shows as 115200 bps and is written as its code.
    EXPECT_EQ(converterSpeedEntry(7), 6);
    EXPECT_EQ(converterSpeedEntry(-1), 6);
    EXPECT_EQ(converterBaudCode(converterSpeedEntry(99)), 0);
}

TEST(ConverterFormTest, TimeoutCoding) {
    struct Case {
        std::uint16_t stored;
        ConverterTimeout shown;
    };
    const Case cases[] = {
        {10, {10, false}},    {60000, {60000, false}}, {60001, {61, true}}, {60100, {160, true}},
        {60240, {300, true}}, {65535, {5595, true}},   {0, {0, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(decodeConverterTimeout(c.stored), c.shown);
        EXPECT_EQ(encodeConverterTimeout(c.shown.value, c.shown.seconds), c.stored);
    }
}

TEST(ConverterFormTest, NumberTexts) {
    EXPECT_EQ(parseConverterUnsigned("0"), 0u);
    EXPECT_EQ(parseConverterUnsigned(" 502\t"), 502u);
    EXPECT_EQ(parseConverterUnsigned("4294967295"), 4294967295u);
    for (const char* bad : {"", " ", "-1", "80a", "1 2", "0x10", "4294967296", "1.0"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parseConverterUnsigned(bad).has_value());
    }
    EXPECT_EQ(parseConverterInteger("-3"), -3);
    EXPECT_EQ(parseConverterInteger(" 99 "), 99);
    EXPECT_FALSE(parseConverterInteger("9x").has_value());
    EXPECT_FALSE(parseConverterInteger("2147483648").has_value());
}

// Both ports with values of their own, so a field taken from the wrong channel shows.
CommSettings converterRecord() {
    CommSettings s;
    s.modelCode = '@';
    s.protocolFlags = 0x81; // Modbus TCP, ASCII
    s.connectionFlags = 0;
    s.baudCode = 4; // 19200 bps
    s.endCode = 1;
    s.flowControl = 2;
    s.serialFormat = 8 + 2 * 2 + 1; // even parity, 2 stop bits
    s.receiveTimeout = 60100;
    s.serverIdleTime = 30;
    s.serverPort = 502;
    s.endWaitTime = 20;
    s.protocolFlags2 = 0x00; // TCP, RTU
    s.connectionFlags2 = 0;
    s.baudCode2 = 0; // 115200 bps
    s.endCode2 = 2;
    s.flowControl2 = 1;
    s.serialFormat2 = 8 + 2 * 1; // odd parity, 1 stop bit
    s.receiveTimeout2 = 2500;
    s.serverIdleTime2 = 1800;
    s.serverPort2 = 9095;
    s.endWaitTime2 = 255;
    s.delayLoopCount = 12;
    // Fields the dialog never shows.
    s.peerAddress2 = 0x0A000002;
    s.retryInterval2 = 7;
    s.serialExtra = 0x55;
    s.serialExtra2 = 0x66;
    return s;
}

TEST(ConverterFormTest, RecordToForm) {
    const ConverterForm form = converterFormFrom(converterRecord());
    const ConverterPortForm& c1 = form.ports[kCom1];
    EXPECT_EQ(c1.speedEntry, 3);
    EXPECT_EQ(c1.protocol, kProtocolModbus);
    EXPECT_TRUE(c1.modbusAscii);
    EXPECT_EQ(c1.parity, 2);
    EXPECT_EQ(c1.stopBits, 1);
    EXPECT_EQ(c1.dataLength, 0);
    EXPECT_EQ(c1.endCode, 1);
    EXPECT_EQ(c1.flowControl, 2);
    EXPECT_TRUE(c1.longTimeout);
    EXPECT_EQ(c1.receiveTimeout, "160");
    EXPECT_EQ(c1.listenPort, "502");
    EXPECT_EQ(c1.idleTime, "30");
    EXPECT_EQ(c1.endWaitTime, "20");
    const ConverterPortForm& c2 = form.ports[kCom2];
    EXPECT_EQ(c2.speedEntry, 6);
    EXPECT_EQ(c2.protocol, kProtocolTcp);
    EXPECT_FALSE(c2.modbusAscii);
    EXPECT_EQ(c2.parity, 1);
    EXPECT_EQ(c2.stopBits, 0);
    EXPECT_EQ(c2.endCode, 2);
    EXPECT_EQ(c2.flowControl, 1);
    EXPECT_FALSE(c2.longTimeout);
    EXPECT_EQ(c2.receiveTimeout, "2500");
    EXPECT_EQ(c2.listenPort, "9095");
    EXPECT_EQ(c2.idleTime, "1800");
    EXPECT_EQ(c2.endWaitTime, "255");
    EXPECT_EQ(form.delayLoopCount, "12");
}

TEST(ConverterFormTest, UnchangedFormGivesTheRecordBack) {
    const CommSettings s = converterRecord();
    EXPECT_EQ(applyConverterForm(converterFormFrom(s), s), s);
}

TEST(ConverterFormTest, FormOverRecord) {
    CommSettings s = converterRecord();
    s.modelCode = 0;
    ConverterForm form = converterFormFrom(s);
    ConverterPortForm& c2 = form.ports[kCom2];
    c2.protocol = kProtocolModbus;
    c2.modbusAscii = true;
    c2.longTimeout = true;
    c2.receiveTimeout = "61";
    c2.speedEntry = 0;
    c2.parity = 0;
    c2.stopBits = 1;
    c2.listenPort = "503";
    form.delayLoopCount = "-1";
    const CommSettings out = applyConverterForm(form, s);
    EXPECT_EQ(out.protocolFlags2, 0x81);
    EXPECT_EQ(out.receiveTimeout2, 60001);
    EXPECT_EQ(out.baudCode2, 2);
    EXPECT_EQ(out.serialFormat2, 9);
    EXPECT_EQ(out.serverPort2, 503);
    EXPECT_EQ(out.delayLoopCount, 0xFFFF); // the conversion takes any integer; the OK check refuses it first
    EXPECT_EQ(out.modelCode, '@');
    // What the dialog does not hold is handed back as read.
    EXPECT_EQ(out.peerAddress2, 0x0A000002u);
    EXPECT_EQ(out.retryInterval2, 7);
    EXPECT_EQ(out.serialExtra2, 0x66);
    EXPECT_EQ(out.serverPort, 502);
}

// The dialog offers 8 data bits and two protocol bits only; other bits of the record are not
// kept, while values outside a list's entries are.
TEST(ConverterFormTest, BitsTheDialogDoesNotHold) {
    CommSettings s;
    s.serialFormat = 0x03;  // 7 data bits, odd parity, 2 stop bits
    s.protocolFlags = 0x7E; // neither Modbus nor ASCII, other bits set
    s.serialFormat2 = 0x0E; // parity bits 3: no entry of the list
    s.endCode2 = 5;         // no entry of the list
    s.baudCode = 9;         // unknown code: 115200 bps
    const CommSettings out = applyConverterForm(converterFormFrom(s), s);
    EXPECT_EQ(out.serialFormat, 0x0B);
    EXPECT_EQ(out.protocolFlags, 0);
    EXPECT_EQ(out.serialFormat2, 0x0E);
    EXPECT_EQ(out.endCode2, 5);
    EXPECT_EQ(out.baudCode, 0);
}

TEST(ConverterFormTest, BoxWithoutNumberLeavesItsField) {
    const CommSettings s = converterRecord();
    ConverterForm form = converterFormFrom(s);
    form.ports[kCom1].listenPort = "x";
    form.delayLoopCount = "";
    const CommSettings out = applyConverterForm(form, s);
    EXPECT_EQ(out.serverPort, s.serverPort);
    EXPECT_EQ(out.delayLoopCount, s.delayLoopCount);
}

TEST(ConverterFormTest, VersionNumber) {
    UnitRecord u;
    u.firmwareVersion = {1, 3};
    EXPECT_EQ(converterVersion(u), 0x13);
    u.firmwareVersion = {1, 2};
    EXPECT_EQ(converterVersion(u), 0x12);
    u.firmwareVersion = {2, 0};
    EXPECT_EQ(converterVersion(u), 0x20);
}

TEST(ConverterFormTest, ServiceFileFollowsTheHandoffFolder) {
#ifndef _WIN32
    test::EnvGuard env("ORVEX_HANDOFF_DIR", "/tmp/orvex-handoff");
    EXPECT_EQ(converterServiceFile(), std::filesystem::path("/tmp/orvex-handoff/Veltrix VORLAN/ox1374.ini"));
#endif
}

} // namespace
} // namespace orvex
