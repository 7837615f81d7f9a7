#include "CliContext.h"
#include "CliWaitUi.h"
#include "FakeServices.h"
#include "UnitOutput.h"

#include "core/protocol/ReplyWait.h"

#include "core/protocol/SearchReply.h"
#include "core/util/StringTable.h"

#include <gtest/gtest.h>

namespace orvex::cli {
namespace {

UnitRecord unit(std::uint8_t last, std::uint32_t ip) {
    UnitRecord r;
    r.macAddress = {0x00, 0xC0, 0x8F, 0, 0, last};
    r.ipAddress = ip;
    return r;
}

TEST(CliFindUnit, MatchesByMacOrUniqueAddress) {
    UnitList units;
    units.addUnit(unit(1, 0x0A000001));
    units.addUnit(unit(2, 0x0A000002));
    units.addUnit(unit(3, 0x0A000002)); // two units on one address
    const struct {
        const char* text;
        int index; // -1: none
        int exitCode;
    } cases[] = {
        {"00:C0:8F:00:00:02", 1, 0},
        {"00c08f000003", 2, 0},
        {"10.0.0.1", 0, 0},
        {"10.0.0.2", -1, kExitBadInput}, // ambiguous: refuse rather than pick one
        {"00:C0:8F:00:00:09", -1, kExitNotFound},
        {"10.0.0.9", -1, kExitNotFound},
        {"unit-1", -1, kExitBadInput},
    };
    for (const auto& c : cases) {
        int code = 0;
        const UnitRecord* found = matchUnit(units, c.text, code);
        if (c.index < 0) {
            EXPECT_EQ(found, nullptr) << c.text;
            EXPECT_EQ(code, c.exitCode) << c.text;
        } else {
            EXPECT_EQ(found, units.unitAt(c.index)) << c.text;
        }
    }
}

TEST(CliOutput, JsonAndLineCarryEveryField) {
    UnitRecord r;
    setUnitName(r, "\x83\x89\x83\x43\x83\x93\t1"); // "ライン<tab>1" in CP932
    r.ipAddress = 0xC0A80514;
    r.subnetMask = 0xFFFF0000;
    r.defaultGateway = 0xC0A80001;
    r.dhcp = 1;
    r.macAddress = {0x00, 0xC0, 0x8F, 0x12, 0x34, 0x56};
    r.firmwareVersion = {0x1A, 0x2B};
    r.subVersion = {0x00, 0x04};
    r.listenPort = {0x13, 0x89};
    r.listenPort2 = {0x12, 0x34};
    r.operatingState = 2;
    r.modelCode = 'T';
    r.status = 9;
    r.statusDetail = 0xAB;
    const StringTable& texts = StringTable::builtinJapanese();
    nlohmann::json j = unitJson(r, texts);
    EXPECT_EQ(j["unitName"], "ライン\t1");
    EXPECT_EQ(j["ipAddress"], "192.168.5.20");
    EXPECT_EQ(j["subnetMask"], "255.255.0.0");
    EXPECT_EQ(j["defaultGateway"], "192.168.0.1");
    EXPECT_EQ(j["dhcp"], 1);
    EXPECT_EQ(j["macAddress"], "00:C0:8F:12:34:56");
    EXPECT_EQ(j["firmwareVersion"], "1A2B");
    EXPECT_EQ(j["subVersion"], "0004");
    EXPECT_EQ(j["listenPort"], 5001);
    EXPECT_EQ(j["listenPort2"], 0x1234);
    EXPECT_EQ(j["operatingState"], 2);
    EXPECT_EQ(j["modelCode"], "T");
    EXPECT_EQ(j["status"], 9);
    EXPECT_EQ(j["statusDetail"], 0xAB);
    ASSERT_EQ(j["columns"].size(), 9u);

    // One line, nine cells: a tab inside a name must not shift the columns.
    std::string line = unitLine(r, texts);
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 8);
    EXPECT_EQ(line.substr(0, line.find('\t')), "ライン 1");

    // A code above 0x7F still gives valid UTF-8 text.
    r.modelCode = 0xE9;
    EXPECT_EQ(unitJson(r, texts)["modelCode"], "\u00E9");
}

// Control characters in a unit's name must not reach the terminal: an escape sequence could
// erase the line of a real unit and print other values under its name.
TEST(CliOutput, ControlCharactersNeverReachTheTerminal) {
    const struct {
        const char* what;
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain text and Japanese", "LINE-1 ライン", "LINE-1 ライン"},
        {"tab and line breaks", "a\tb\r\nc", "a b  c"},
        {"cursor up and erase line", "\x1B[1A\x1B[2KEvil", "?[1A?[2KEvil"},
        {"other C0 controls and NUL", std::string("\x01\x07\x08\x1F", 4) + std::string(1, '\0'), "?????"},
        {"DEL",
         "a\x7F"
         "b",
         "a?b"},
        {"C1 controls (CSI, NEL, U+009F)",
         "\xC2\x9B"
         "2J\xC2\x85\xC2\x9F",
         "?2J??"},
        {"characters next to C1 are kept", "\xC2\xA0\xC2\xA9", "\xC2\xA0\xC2\xA9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(terminalText(c.text), c.shown) << c.what;

    UnitRecord r;
    setUnitName(r, "\x1B[1A\x1B[2KPLC\x07");
    r.ipAddress = 0x0A000005;
    const std::string line = unitLine(r, StringTable::builtinJapanese());
    EXPECT_EQ(line.substr(0, line.find('\t')), "?[1A?[2KPLC?");
    EXPECT_EQ(line.find('\x1B'), std::string::npos);
    // JSON carries the name as it is, escaped by the JSON writer.
    EXPECT_EQ(unitJson(r, StringTable::builtinJapanese())["unitName"], "\x1B[1A\x1B[2KPLC\x07");
}

// The overall deadline counts from the start of the run, on the run's clock: a wait that junk
// keeps alive ends there, and the run then cannot end with exit code 0.
TEST(CliWaits, TheDeadlineEndsAWaitThatJunkKeepsAlive) {
    test::FakeServices fake;
    CliWaitUi waits(fake.clock, 5000);
    const Services services{fake.settings,       fake.messages, fake.clock,   fake.links,         fake.platform, waits,
                            fake.services.texts, fake.files,    fake.printer, fake.firmwareLinks, fake.changeLog};
    fake.clock.advance(1000); // the run did other things first
    std::deque<test::ScriptedDatagram> junk;
    for (std::uint32_t at = 0; at < 600000; at += 1500)
        junk.push_back({at, {0x12, 0x34}});
    fake.links.script(junk);
    auto link = fake.links.create();
    const std::uint32_t begin = fake.clock.tickCount();
    EXPECT_FALSE(waits.brokeOff());
    EXPECT_EQ(waitReply(services, *link, '@'), 0);
    EXPECT_EQ(fake.clock.tickCount() - begin, 4000u);
    EXPECT_TRUE(waits.deadlineReached());
    EXPECT_TRUE(waits.brokeOff());
}

TEST(CliWaits, DroppedDatagramsAreReportedOnStandardErrorAndReceiveErrorsRemembered) {
    test::FakeServices fake;
    StringTable texts;
    texts.parse("WAIT.droppedOverlong\t%d over-long datagrams dropped\n");
    CliWaitUi waits(fake.clock, 120000);
    const Services services{fake.settings, fake.messages, fake.clock,   fake.links,         fake.platform, waits,
                            texts,         fake.files,    fake.printer, fake.firmwareLinks, fake.changeLog};
    fake.links.script({{0, test::Bytes(2000, 0x88)}, {0, test::Bytes(1025, 0x88)}, {100, {0x88, 0xC0, 0x00}}});
    auto link = fake.links.create();
    testing::internal::CaptureStderr();
    waitReply(services, *link, '@');
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "2 over-long datagrams dropped\n");
    EXPECT_FALSE(waits.brokeOff()) << "dropped datagrams do not break a wait off";

    fake.links.script({{100, {}, true}});
    link = fake.links.create();
    waitReply(services, *link, '@');
    EXPECT_TRUE(waits.receiveFailed());
    EXPECT_TRUE(waits.brokeOff());
    EXPECT_FALSE(waits.deadlineReached());
}

} // namespace
} // namespace orvex::cli
