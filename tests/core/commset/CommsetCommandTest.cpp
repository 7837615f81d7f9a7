// Command 32795 (communication settings) with scripted dialogs: the read, question 61242, the
// cassettes' TCP and UDP forms, the write of every family and its outcome.
#include "core/commset/CommsetCommand.h"
#include "CommsetTestData.h"
#include "FakeServices.h"
#include "core/commset/CommsetFamilies.h"
#include "core/commset/SettingsUnitSide.h"
#include "core/settings/SettingsKeys.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace orvex {
namespace {

using namespace commset_test;
using test::FakeServices;
using test::ScriptedDatagram;

constexpr std::uint32_t kDestination = 0x7F000006;

// How a scripted dialog ends.
enum class End {
    Ok,       // OK: the record to write
    Switch,   // the protocol choice changed: closed with dialogDone 0
    Cancel,   // Cancel: dialogDone 1
    CloseBox, // the window's close box: the record as it came
};

struct Step {
    std::function<void(CommSettings&)> edit; // the operator's edits; may be empty
    End end;
};

// Plays the operator: each dialog applies the next step to the record it opened with.
class ScriptedCommsetDialogs : public CommsetDialogs {
public:
    CommsetDialogResult editSettings(int dialogId, const CommSettings& settings, const UnitRecord& unit) override {
        opened.push_back(dialogId);
        openedWith.push_back(settings);
        units.push_back(unit);
        CommSettings copy = settings;
        if (steps.empty()) {
            ADD_FAILURE() << "dialog " << dialogId << " was not expected";
            return {false, copy};
        }
        const Step step = steps.front();
        steps.pop_front();
        if (step.edit)
            step.edit(copy);
        switch (step.end) {
        case End::Ok:
            return {true, copy};
        case End::Switch:
            copy.dialogDone = 0;
            return {false, copy};
        case End::Cancel:
            copy.dialogDone = 1;
            return {false, copy};
        case End::CloseBox:
            break;
        }
        return {false, copy};
    }
    std::deque<Step> steps;
    std::vector<int> opened;
    std::vector<CommSettings> openedWith;
    std::vector<UnitRecord> units;
};

// What the unit of `code` holds: a record with the fixture's identity and channel block.
CommSettings unitHolds(std::uint8_t code, std::array<std::uint8_t, 2> firmware) {
    CommSettings s;
    setIdentity(s);
    setChannelBlock(s);
    s.modelCode = code;
    s.firmwareVersion = firmware;
    s.baudCode = 4;
    return s;
}

class CommsetCommand : public ::testing::Test {
protected:
    CommsetCommand() { state.currentDestination = kDestination; }

    // Runs the command on a unit of `code` that answers the read with what it holds and the write
    // with `writeReply`.
    CommandResult run(std::uint8_t code, std::array<std::uint8_t, 2> firmware = kFirmware12,
                      std::deque<ScriptedDatagram> writeReply = {{0, {0x88, 0xD1, 0x00}}},
                      std::optional<CommSettings> holds = std::nullopt) {
        unit = selectedUnit(code, firmware);
        const CommSettings s = holds.value_or(unitHolds(code, firmware));
        fake->links.script({{0, encodeSettingsReply(*commsetFamilyFor(code), s, 0xD0)}});
        fake->links.scriptLater(std::move(writeReply));
        return runCommSettings(fake->services, state, &unit, dialogs);
    }
    const std::vector<test::SentDatagram>& sent() { return fake->links.log.sent; }
    // The record the write frame carries, as the unit reads it.
    CommSettings written() {
        EXPECT_EQ(sent().size(), 2u);
        if (sent().size() < 2)
            return {};
        std::optional<ParsedSettingsFrame> p =
            parseSettingsFrame(*commsetFamilyFor(unit.modelCode), sent()[1].bytes, CommSettings{});
        EXPECT_TRUE(p.has_value());
        return p ? p->settings : CommSettings{};
    }

    std::unique_ptr<FakeServices> fake = std::make_unique<FakeServices>(); // renewed by table tests
    RunState state;
    UnitRecord unit;
    ScriptedCommsetDialogs dialogs;
};

TEST_F(CommsetCommand, WithoutAUsableSelectionNothingIsSent) {
    EXPECT_EQ(runCommSettings(fake->services, state, nullptr, dialogs).end, CommandEnd::NoSelection);
    unit = selectedUnit('$'); // a data logger: no communication settings
    EXPECT_EQ(runCommSettings(fake->services, state, &unit, dialogs).end, CommandEnd::NoSelection);
    EXPECT_EQ(fake->messages.numbers(), (std::vector<int>{10123, 10123}));
    EXPECT_EQ(fake->links.log.opened, 0);
    EXPECT_TRUE(dialogs.opened.empty());
}

TEST_F(CommsetCommand, ASilentUnitEndsAfterTheQuietPeriodWithoutADialog) {
    unit = selectedUnit('X');
    const std::uint32_t begin = fake->clock.tickCount();
    EXPECT_EQ(runCommSettings(fake->services, state, &unit, dialogs).end, CommandEnd::NotFound);
    EXPECT_EQ(fake->clock.tickCount() - begin, 2100u);
    EXPECT_TRUE(fake->messages.shown.empty());
    EXPECT_TRUE(dialogs.opened.empty());
    EXPECT_EQ(fake->links.log.opened, 1);
}

TEST_F(CommsetCommand, AReadThatCannotBeSentEndsTheCommand) {
    unit = selectedUnit('U');
    fake->links.failNextOpen();
    EXPECT_EQ(runCommSettings(fake->services, state, &unit, dialogs).end, CommandEnd::SendFailed);
    EXPECT_TRUE(dialogs.opened.empty());
}

TEST_F(CommsetCommand, FirstGenerationCassetteAsks61242) {
    // No: the command ends before any dialog.
    fake->messages.answers = {MsgAnswer::No};
    EXPECT_EQ(run('%', kFirmware10).end, CommandEnd::Cancelled);
    EXPECT_EQ(sent()[0].bytes, (Bytes{0x88, 0x50, 0x00}));
    ASSERT_EQ(fake->messages.shown.size(), 1u);
    EXPECT_EQ(fake->messages.shown[0].number, 61242);
    EXPECT_EQ(fake->messages.shown[0].icon, MsgIcon::Question);
    EXPECT_EQ(fake->messages.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_TRUE(dialogs.opened.empty());
    EXPECT_EQ(sent().size(), 1u);

    // Yes: the TCP form, then the short 'Q' frame of 44 + N + M bytes ending baudCode, 0x00.
    fake = std::make_unique<FakeServices>();
    fake->messages.answers = {MsgAnswer::Yes};
    dialogs.steps = {{{}, End::Ok}};
    EXPECT_TRUE(run('%', kFirmware10).succeeded());
    EXPECT_EQ(dialogs.opened, (std::vector<int>{143}));
    EXPECT_EQ(dialogs.openedWith[0].extendedFormat, 0);
    const Bytes& frame = sent()[1].bytes;
    EXPECT_EQ(frame[1], 'Q');
    EXPECT_EQ(frame.size(), 44u + 3 + 5);
    EXPECT_EQ(Bytes(frame.end() - 2, frame.end()), (Bytes{0x04, 0x00}));
    EXPECT_EQ(fake->messages.numbers(), (std::vector<int>{61242, 10124}));
    EXPECT_EQ(fake->messages.shown[1].icon, MsgIcon::Information);
}

TEST_F(CommsetCommand, ExtendedCassetteIsReadAddressedAndWrittenWithS) {
    dialogs.steps = {{{}, End::Ok}};
    EXPECT_TRUE(run('%', kFirmware12, {{0, {0x88, 0xD3, 0x00}}}).succeeded());
    EXPECT_EQ(sent()[0].bytes, concat({{0x88, 0x52, 0x00}, Bytes(kMac.begin(), kMac.end()), {0x06, 0xCC}}));
    EXPECT_EQ(sent()[0].destination, kDestination);
    EXPECT_EQ(sent()[1].destination, kDestination);
    EXPECT_EQ(sent()[1].port, 9090);
    EXPECT_EQ(sent()[1].bytes[1], 'S');
    EXPECT_EQ(sent()[1].bytes.size(), 480u + 3 + 5);
    EXPECT_EQ(fake->messages.numbers(), (std::vector<int>{10124}));
}

TEST_F(CommsetCommand, CassetteFormsSwitchBothWaysWithTheEditsKept) {
    dialogs.steps = {
        {[](CommSettings& s) {
             s.serverPort = 9200;
             s.protocolFlags |= 0x80; // UDP chosen in the TCP form
         },
         End::Switch},
        {[](CommSettings& s) {
             s.peerPort = 9300;
             s.protocolFlags &= ~0x80; // TCP chosen in the UDP form
         },
         End::Switch},
        {[](CommSettings& s) { s.retryInterval = 7; }, End::Ok},
    };
    EXPECT_TRUE(run('-', kFirmware12, {{0, {0x88, 0xD3, 0x00}}}).succeeded());
    EXPECT_EQ(dialogs.opened, (std::vector<int>{143, 160, 143}));
    EXPECT_EQ(dialogs.openedWith[1].serverPort, 9200);
    EXPECT_EQ(dialogs.openedWith[2].serverPort, 9200);
    EXPECT_EQ(dialogs.openedWith[2].peerPort, 9300);
    for (const CommSettings& s : dialogs.openedWith)
        EXPECT_EQ(s.dialogDone, 1); // each form opens as "closed for good" unless it switches
    const CommSettings w = written();
    EXPECT_EQ(w.serverPort, 9200);
    EXPECT_EQ(w.peerPort, 9300);
    EXPECT_EQ(w.retryInterval, 7);
    EXPECT_EQ(w.protocolFlags, 0x12);
}

TEST_F(CommsetCommand, ARecordOnUdpOpensTheUdpForm) {
    CommSettings holds = unitHolds('%', kFirmware12);
    holds.protocolFlags = 0x81;
    dialogs.steps = {{{}, End::Ok}};
    EXPECT_TRUE(run('%', kFirmware12, {{0, {0x88, 0xD3, 0x00}}}, holds).succeeded());
    EXPECT_EQ(dialogs.opened, (std::vector<int>{160}));
}

TEST_F(CommsetCommand, CancelOrTheCloseBoxInEitherFormWritesNothing) {
    const auto toUdp = [](CommSettings& s) { s.protocolFlags |= 0x80; };
    struct Case {
        const char* what;
        std::deque<Step> steps;
        std::vector<int> opened;
    };
    const Case cases[] = {
        {"cancel in the TCP form", {{{}, End::Cancel}}, {143}},
        {"close box in the TCP form", {{{}, End::CloseBox}}, {143}},
        {"cancel in the UDP form", {{toUdp, End::Switch}, {{}, End::Cancel}}, {143, 160}},
        {"close box in the UDP form", {{toUdp, End::Switch}, {{}, End::CloseBox}}, {143, 160}},
    };
    for (const Case& c : cases) {
        fake = std::make_unique<FakeServices>();
        dialogs = {};
        dialogs.steps = c.steps;
        EXPECT_EQ(run('%').end, CommandEnd::Cancelled) << c.what;
        EXPECT_EQ(dialogs.opened, c.opened) << c.what;
        EXPECT_EQ(sent().size(), 1u) << c.what;
        EXPECT_TRUE(fake->messages.shown.empty()) << c.what;
    }
}

TEST_F(CommsetCommand, EveryFamilyWritesWithItsFrameLetterAndWaitLetter) {
    struct Case {
        std::uint8_t code;
        std::array<std::uint8_t, 2> firmware;
        int dialog;
        std::uint8_t letter;
        std::uint8_t reply; // the reply letter the unit answers the write with
    };
    const Case cases[] = {
        {'%', kFirmware12, 143, 'S', 0xD3}, {'-', kFirmware10, 143, 'S', 0xD1}, {'@', kFirmware12, 153, 'Q', 0xD1},
        {'T', kFirmware12, 175, 'Q', 0xD1}, {'S', kFirmware12, 180, 'Q', 0xD1}, {'Q', kFirmware12, 180, 'Q', 0xD1},
        {'R', kFirmware12, 180, 'Q', 0xD1}, {'U', kFirmware12, 187, 'Q', 0xD3}, {'X', kFirmware12, 189, 'Q', 0xD1},
        {'Y', kFirmware12, 189, 'Q', 0xD1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("model code ") + static_cast<char>(c.code));
        fake = std::make_unique<FakeServices>();
        dialogs = {};
        // Both fields of the port pair: the QM9 dialog writes its one port into both.
        dialogs.steps = {{[](CommSettings& s) { s.serverPort = s.localPort = 9555; }, End::Ok}};
        // The tool's own write request read back first (a bound socket): dropped, not a failure.
        const Bytes echo = {0x88, c.letter, 0x00, 0x02};
        EXPECT_TRUE(run(c.code, c.firmware, {{0, echo}, {0, {0x88, c.reply, 0x00}}}).succeeded());
        EXPECT_EQ(dialogs.opened, (std::vector<int>{c.dialog}));
        EXPECT_EQ(dialogs.units[0], unit); // the converter's version byte comes from it
        EXPECT_EQ(dialogs.openedWith[0].modelCode, c.code);
        EXPECT_EQ(dialogs.openedWith[0].firmwareVersion, c.firmware);
        EXPECT_EQ(sent()[1].bytes[1], c.letter);
        EXPECT_EQ(written().localPort, 9555);
        EXPECT_EQ(fake->messages.numbers(), (std::vector<int>{10124}));
    }
}

TEST_F(CommsetCommand, TimedFramesCarryTheLocalTimeAndLanguage) {
    keys::Language.write(fake->settings, 1);
    keys::UseCheckFlg.write(fake->settings, 1);
    fake->clock.local = {2031, 12, 31, 23, 59, 58, 3};
    dialogs.steps = {{{}, End::Ok}};
    EXPECT_TRUE(run('T').succeeded());
    const Bytes& frame = sent()[1].bytes;
    EXPECT_EQ(frame[2], 0x01); // directed mode
    EXPECT_EQ(sent()[0].bytes[2], 0x01);
    const std::size_t o = 11 + 3 + 5;
    EXPECT_EQ(Bytes(frame.begin() + o + 13, frame.begin() + o + 20), (Bytes{31, 12, 31, 23, 59, 58, 1}));
}

TEST_F(CommsetCommand, WriteFailuresShowTheirMessage) {
    dialogs.steps = {{{}, End::Ok}};
    const CommandResult refused = run('X', kFirmware12, {{0, {0x88, 0xD1, 0x02}}});
    EXPECT_EQ(refused.end, CommandEnd::Replied);
    EXPECT_EQ(refused.replyState, 2);
    EXPECT_EQ(fake->messages.numbers(), (std::vector<int>{10111}));

    fake = std::make_unique<FakeServices>();
    dialogs = {};
    dialogs.steps = {{{}, End::Ok}};
    EXPECT_EQ(run('X', kFirmware12, {}).replyState, 10);
    EXPECT_EQ(fake->messages.numbers(), (std::vector<int>{10112}));
}

} // namespace
} // namespace orvex
