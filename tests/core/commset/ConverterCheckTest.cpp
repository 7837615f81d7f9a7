// Dialog 153's OK check (signal converter) in its order, over the form and over a record (the '@'
// family's check column that orvex-cli runs).
#include "core/commset/ConverterCheck.h"
#include "core/commset/CommsetFamilies.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace orvex {
namespace {

using namespace converter;
using namespace convertermsg;
namespace ctl = convertercontrol;

// A form that passes: COM1 9094, COM2 9095, time-outs 1000 ms, idle 0, no-terminator 0.
ConverterForm validForm() {
    // Every case starts from the form of a default record, so one case's edit never carries into
    // the next.
    return converterFormFrom(CommSettings{});
}

// A case names itself for SCOPED_TRACE, edits a fresh valid form, and gives the first failure it
// expects. control, port and args are compared only when message is nonzero. port stays empty for
// failures that belong to no single channel, such as the delay-loop count or equal ports.
struct CheckCase {
    const char* name;
    std::function<void(ConverterForm&)> edit;
    int message; // 0: passes
    int control;
    std::optional<int> port;
    std::vector<FormatArg> args = {}; // the message's arguments
};

// Returns a reference into the form's port array, so the lambdas below edit the form in place.
ConverterPortForm& com1(ConverterForm& f) {
    return f.ports[kCom1];
}
ConverterPortForm& com2(ConverterForm& f) {
    return f.ports[kCom2];
}

// Order matters here. Cases with two faults expect only the one judged first: the text of every
// port box, then the delay-loop text and range, then the COM1 ranges, the COM2 ranges, and the
// equal ports last.
const CheckCase kCases[] = {
    {"valid", [](ConverterForm&) {}, 0, 0, {}},
    // Every box must hold a number before any range is judged.
    {"port text", [](ConverterForm& f) { com1(f).listenPort = "80a"; }, NotUnsigned, ctl::ListenPort, kCom1},
    {"empty port", [](ConverterForm& f) { com1(f).listenPort = ""; }, NotUnsigned, ctl::ListenPort, kCom1},
    {"negative port", [](ConverterForm& f) { com1(f).listenPort = "-1"; }, NotUnsigned, ctl::ListenPort, kCom1},
    {"port beyond 32 bits", [](ConverterForm& f) { com1(f).listenPort = "4294967296"; }, NotUnsigned, ctl::ListenPort,
     kCom1},
    {"time-out text", [](ConverterForm& f) { com1(f).receiveTimeout = "12x"; }, NotUnsigned, ctl::Timeout, kCom1},
    {"blank idle time on COM2", [](ConverterForm& f) { com2(f).idleTime = "  "; }, NotUnsigned, ctl::IdleTime, kCom2},
    {"fraction on COM2", [](ConverterForm& f) { com2(f).endWaitTime = "1.5"; }, NotUnsigned, ctl::EndWait, kCom2},
    {"delay-loop text", [](ConverterForm& f) { f.delayLoopCount = "x"; }, NotInteger, ctl::DelayLoop, {}},
    // The delay-loop count travels as one byte: 0 to 255, judged right after its text.
    {"delay-loop count 0", [](ConverterForm& f) { f.delayLoopCount = "0"; }, 0, 0, {}},
    {"delay-loop count 255", [](ConverterForm& f) { f.delayLoopCount = "255"; }, 0, 0, {}},
    {"delay-loop count 256",
     [](ConverterForm& f) { f.delayLoopCount = "256"; },
     IntegerRange,
     ctl::DelayLoop,
     {},
     {std::int64_t{0}, std::int64_t{255}}},
    {"negative delay-loop count",
     [](ConverterForm& f) { f.delayLoopCount = "-3"; },
     IntegerRange,
     ctl::DelayLoop,
     {},
     {std::int64_t{0}, std::int64_t{255}}},
    {"delay-loop count 1000",
     [](ConverterForm& f) { f.delayLoopCount = "1000"; },
     IntegerRange,
     ctl::DelayLoop,
     {},
     {std::int64_t{0}, std::int64_t{255}}},
    {"COM2 box text before delay-loop range",
     [](ConverterForm& f) {
         // COM2's idle box holds no number while the delay-loop count is out of range. The text
         // fault wins, so the delay-loop range waits until every port box has parsed.
         f.delayLoopCount = "300";
         com2(f).idleTime = "-";
     },
     NotUnsigned, ctl::IdleTime, kCom2},
    {"delay-loop range before COM1 port range",
     [](ConverterForm& f) {
         // COM1 port 0 is out of range, but the delay-loop range is judged before any channel
         // range.
         com1(f).listenPort = "0";
         f.delayLoopCount = "300";
     },
     IntegerRange,
     ctl::DelayLoop,
     {},
     {std::int64_t{0}, std::int64_t{255}}},
    {"blanks around a number", [](ConverterForm& f) { com1(f).listenPort = " 502 "; }, 0, 0, {}},
    {"COM2 text before COM1 range",
     [](ConverterForm& f) {
         // COM2's text is judged before COM1's port range, even though COM1 comes first among the
         // ranges.
         com1(f).listenPort = "0";
         com2(f).receiveTimeout = "a";
     },
     NotUnsigned, ctl::Timeout, kCom2},
    {"port box text before delay-loop text",
     [](ConverterForm& f) {
         // Both boxes fail as text, and COM2's port box is reported ahead of the delay-loop box.
         f.delayLoopCount = "";
         com2(f).listenPort = "?";
     },
     NotUnsigned, ctl::ListenPort, kCom2},

    // COM1 ranges.
    {"COM1 port 0", [](ConverterForm& f) { com1(f).listenPort = "0"; }, Com1Port, ctl::ListenPort, kCom1},
    {"COM1 port 1", [](ConverterForm& f) { com1(f).listenPort = "1"; }, 0, 0, {}},
    {"COM1 port 32767", [](ConverterForm& f) { com1(f).listenPort = "32767"; }, 0, 0, {}},
    {"COM1 port 32768", [](ConverterForm& f) { com1(f).listenPort = "32768"; }, Com1Port, ctl::ListenPort, kCom1},
    {"COM1 time-out 5 ms", [](ConverterForm& f) { com1(f).receiveTimeout = "5"; }, Com1TimeoutMs, ctl::Timeout, kCom1},
    {"COM1 time-out 10 ms", [](ConverterForm& f) { com1(f).receiveTimeout = "10"; }, 0, 0, {}},
    {"COM1 time-out 60000 ms", [](ConverterForm& f) { com1(f).receiveTimeout = "60000"; }, 0, 0, {}},
    {"COM1 time-out 60001 ms", [](ConverterForm& f) { com1(f).receiveTimeout = "60001"; }, Com1TimeoutMs, ctl::Timeout,
     kCom1},
    {"COM1 time-out 5 s",
     [](ConverterForm& f) {
         // With longTimeout set, the box holds seconds, accepted from 61 to 300. Here 5 s fails,
         // and so does 60 s, although 60 ms would pass.
         com1(f).longTimeout = true;
         com1(f).receiveTimeout = "5";
     },
     Com1TimeoutSeconds, ctl::Timeout, kCom1},
    {"COM1 time-out 60 s",
     [](ConverterForm& f) {
         com1(f).longTimeout = true;
         com1(f).receiveTimeout = "60";
     },
     Com1TimeoutSeconds, ctl::Timeout, kCom1},
    {"COM1 time-out 61 s",
     [](ConverterForm& f) {
         // 61 s is the lowest count in seconds that passes. It is stored as 60001, just above the
         // largest count in milliseconds.
         com1(f).longTimeout = true;
         com1(f).receiveTimeout = "61";
     },
     0,
     0,
     {}},
    {"COM1 time-out 300 s",
     [](ConverterForm& f) {
         // 300 s is the top of the range in seconds.
         com1(f).longTimeout = true;
         com1(f).receiveTimeout = "300";
     },
     0,
     0,
     {}},
    {"COM1 time-out 301 s",
     [](ConverterForm& f) {
         // One second over the top of the range fails with COM1's seconds message.
         com1(f).longTimeout = true;
         com1(f).receiveTimeout = "301";
     },
     Com1TimeoutSeconds, ctl::Timeout, kCom1},
    {"COM1 time-out 1000 as seconds", [](ConverterForm& f) { com1(f).longTimeout = true; }, Com1TimeoutSeconds,
     ctl::Timeout, kCom1},
    {"COM1 idle 1800", [](ConverterForm& f) { com1(f).idleTime = "1800"; }, 0, 0, {}},
    {"COM1 idle 1801", [](ConverterForm& f) { com1(f).idleTime = "1801"; }, Com1Idle, ctl::IdleTime, kCom1},
    {"COM1 no-terminator 255", [](ConverterForm& f) { com1(f).endWaitTime = "255"; }, 0, 0, {}},
    {"COM1 no-terminator 256", [](ConverterForm& f) { com1(f).endWaitTime = "256"; }, Com1EndWait, ctl::EndWait, kCom1},

    // COM2 ranges.
    {"COM2 port 0", [](ConverterForm& f) { com2(f).listenPort = "0"; }, Com2Port, ctl::ListenPort, kCom2},
    {"COM2 port 40000", [](ConverterForm& f) { com2(f).listenPort = "40000"; }, Com2Port, ctl::ListenPort, kCom2},
    {"COM2 time-out 9 ms", [](ConverterForm& f) { com2(f).receiveTimeout = "9"; }, Com2TimeoutMs, ctl::Timeout, kCom2},
    {"COM2 time-out 301 s",
     [](ConverterForm& f) {
         // COM2 keeps the same 61 to 300 s range and reports its own message.
         com2(f).longTimeout = true;
         com2(f).receiveTimeout = "301";
     },
     Com2TimeoutSeconds, ctl::Timeout, kCom2},
    {"COM2 idle 1801", [](ConverterForm& f) { com2(f).idleTime = "1801"; }, Com2Idle, ctl::IdleTime, kCom2},
    {"COM2 no-terminator 256", [](ConverterForm& f) { com2(f).endWaitTime = "256"; }, Com2EndWait, ctl::EndWait, kCom2},

    // Equal listening ports come last.
    {"both ports 502",
     [](ConverterForm& f) {
         // The leading blank does not stop the match, because the ports are compared as parsed
         // numbers, not as text.
         com1(f).listenPort = "502";
         com2(f).listenPort = " 502";
     },
     SamePorts,
     ctl::ListenPort,
     {}},

    // The order between the checks.
    {"COM1 port before COM1 idle",
     [](ConverterForm& f) {
         // Each of these pairs sets a later fault together with an earlier one. Within COM1 the
         // order is port, time-out, idle time, no-terminator.
         com1(f).idleTime = "1801";
         com1(f).listenPort = "0";
     },
     Com1Port, ctl::ListenPort, kCom1},
    {"COM1 time-out before COM1 idle",
     [](ConverterForm& f) {
         // Time-out "1" is below COM1's 10 ms minimum and outranks the idle fault.
         com1(f).idleTime = "1801";
         com1(f).receiveTimeout = "1";
     },
     Com1TimeoutMs, ctl::Timeout, kCom1},
    {"COM1 idle before COM1 no-terminator",
     [](ConverterForm& f) {
         com1(f).idleTime = "1801";
         com1(f).endWaitTime = "256";
     },
     Com1Idle, ctl::IdleTime, kCom1},
    {"COM1 no-terminator before COM2 port",
     [](ConverterForm& f) {
         // COM1's last check still comes before COM2's first.
         com1(f).endWaitTime = "256";
         com2(f).listenPort = "0";
     },
     Com1EndWait, ctl::EndWait, kCom1},
    {"COM2 no-terminator before equal ports",
     [](ConverterForm& f) {
         // Equal ports plus a COM2 range fault: the range is reported, because equality is judged
         // after everything else.
         com1(f).listenPort = "502";
         com2(f).listenPort = "502";
         com2(f).endWaitTime = "256";
     },
     Com2EndWait, ctl::EndWait, kCom2},
};

// Only the first failure is checked, with its message, control, arguments and port.
TEST(ConverterCheckTest, FirstFailureInOrder) {
    for (const CheckCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ConverterForm form = validForm();
        c.edit(form);
        const std::optional<ConverterCheckFailure> result = checkConverterForm(form);
        if (c.message == 0) {
            // gtest evaluates the streamed message only when the expectation fails, that is, when
            // result holds a value, so the dereference cannot touch an empty optional.
            EXPECT_FALSE(result.has_value()) << result->failure.messageId;
            continue;
        }
        // ASSERT leaves the whole test at the first missing failure, because the lines below
        // dereference result.
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->failure.messageId, c.message);
        EXPECT_EQ(result->failure.controlId, c.control);
        // args is compared for every failure. Only the IntegerRange cases expect the bounds 0 and
        // 255; every other case expects an empty list.
        EXPECT_EQ(result->failure.args, c.args);
        EXPECT_EQ(result->port, c.port);
    }
}

// The family row's column judges a record through its form: typed values, so only ranges can fail.
TEST(ConverterCheckTest, FamilyColumnChecksTheRecord) {
    // Ties the '@' family's check column to this function before the records are judged through
    // it.
    ASSERT_EQ(kCommsetConverter.check, &checkConverterSettings);
    const UnitRecord unit{};

    struct RecordCase {
        const char* name;
        std::function<void(CommSettings&)> edit;
        int message;
    };
    // The values are typed, so no text fault can occur. A stored time-out above 60000 is read as
    // seconds, stored minus 59940. For example, 60100 gives 160 s and passes, 60241 gives 301 s
    // and fails, and 65535 gives 5595 s and fails. A delay-loop count of 256 or more exceeds the
    // byte range.
    const RecordCase cases[] = {
        {"defaults", [](CommSettings&) {}, 0},
        {"60100 is 160 s", [](CommSettings& s) { s.receiveTimeout = 60100; }, 0},
        {"60240 is 300 s", [](CommSettings& s) { s.receiveTimeout2 = 60240; }, 0},
        {"60241 is 301 s", [](CommSettings& s) { s.receiveTimeout2 = 60241; }, Com2TimeoutSeconds},
        {"65535 is 5595 s", [](CommSettings& s) { s.receiveTimeout = 65535; }, Com1TimeoutSeconds},
        {"5 ms", [](CommSettings& s) { s.receiveTimeout = 5; }, Com1TimeoutMs},
        {"port 0", [](CommSettings& s) { s.serverPort = 0; }, Com1Port},
        {"port 40000", [](CommSettings& s) { s.serverPort2 = 40000; }, Com2Port},
        {"idle 1801", [](CommSettings& s) { s.serverIdleTime2 = 1801; }, Com2Idle},
        {"no-terminator 300", [](CommSettings& s) { s.endWaitTime = 300; }, Com1EndWait},
        {"equal ports", [](CommSettings& s) { s.serverPort2 = s.serverPort; }, SamePorts},
        {"delay-loop count 255", [](CommSettings& s) { s.delayLoopCount = 255; }, 0},
        {"delay-loop count 256", [](CommSettings& s) { s.delayLoopCount = 256; }, IntegerRange},
        {"delay-loop count 65535", [](CommSettings& s) { s.delayLoopCount = 65535; }, IntegerRange},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        CommSettings s;
        // Each record is marked as the '@' family before its edit.
        s.modelCode = '@';
        c.edit(s);
        const std::optional<SettingsCheckFailure> result = kCommsetConverter.check(s, unit);
        // If no failure comes back when one is expected, value_or compares a default failure's
        // messageId, so the mismatch shows as an ordinary failed expectation instead of an
        // exception.
        if (c.message == 0)
            EXPECT_FALSE(result.has_value());
        else
            EXPECT_EQ(result.value_or(SettingsCheckFailure{}).messageId, c.message);
    }
}

} // namespace
} // namespace orvex
