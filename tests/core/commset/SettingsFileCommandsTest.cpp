// Commands 32796 (save settings data), 32797 (write settings data) and 32798 (print) with fake
// services: the read first, the chooser, the file on disk, the question, the frame sent, the page,
// and every failure shown.
#include "core/commset/SettingsFileCommands.h"
#include "CommsetTestData.h"
#include "FakeServices.h"
#include "TempDir.h"
#include "TestFiles.h"
#include "core/commset/CommSettingsFrames.h"
#include "core/commset/CommsetFamilies.h"
#include "core/commset/SettingsFile.h"
#include "core/commset/SettingsFileFamilies.h"
#include "core/commset/SettingsPrintout.h"
#include "core/commset/SettingsUnitSide.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace orvex {
namespace {

using namespace commset_test;
using End = SettingsFileEnd;
namespace fs = std::filesystem;

// Every test starts with this address as the current destination, and the load's frame is expected
// to be sent there.
constexpr std::uint32_t kDestination = 0x7F000009;
// This firmware version is used wherever a case does not name another one.
const std::array<std::uint8_t, 2> kVersion120{0x01, 0x20};

// What the selected unit of `code` holds: N = 6 ("QMY-01"), M = 5.
CommSettings unitHolds(std::uint8_t code, std::array<std::uint8_t, 2> firmware) {
    // setIdentity and setChannelBlock fill in the shared test data, and the name, model, firmware
    // and timeout set below make each unit's record distinct.
    CommSettings s;
    setIdentity(s);
    setChannelBlock(s);
    s.nameLength = 6;
    // The name array is zeroed before the copy, so the bytes after "QMY-01" are zeros and the
    // saved frame is deterministic.
    std::fill(s.unitName.begin(), s.unitName.end(), 0);
    const std::string name = "QMY-01";
    std::copy(name.begin(), name.end(), s.unitName.begin());
    s.modelCode = code;
    s.firmwareVersion = firmware;
    // extendedFormat is 0 only for model '%' whose firmware passes isFirmware10. With kVersion120
    // it is 1.
    s.extendedFormat = code == '%' && isFirmware10(firmware) ? 0 : 1;
    s.optResponseTimeout = 2500;
    return s;
}

// Converts bytes to a string so that file contents compare with what test::readAll returns.
std::string asText(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

class SettingsFileCommands : public ::testing::Test {
protected:
    // The destination is set here so that every command sees the same current destination.
    SettingsFileCommands() { state.currentDestination = kDestination; }

    // The selected unit of `code` answers the read with what it holds.
    void answers(std::uint8_t code, std::array<std::uint8_t, 2> firmware = kVersion120) {
        unit = selectedUnit(code, firmware);
        holds = unitHolds(code, firmware);
        fake.links.script({{0, encodeSettingsReply(*commsetFamilyFor(code), holds, 0xD2)}});
    }
    std::string path(const char* name) const { return (dir / name).string(); }
    const std::vector<test::SentDatagram>& sent() { return fake.links.log.sent; }

    test::FakeServices fake;
    test::TempDir dir;
    RunState state;
    UnitRecord unit;
    CommSettings holds;
};

using Command = SettingsFileResult (*)(const Services&, RunState&, const UnitRecord*);
// All three commands share one signature, which lets the selection test loop over them.
const Command kCommands[] = {&runSaveSettingsFile, &runLoadSettingsFile, &runPrintSettings};

// A null unit, and a unit of any code in "TSQRUXY$", both end as NoSelection before any link, file
// or printer is touched.
TEST_F(SettingsFileCommands, WithoutAUnitOfTheFamiliesNothingHappens) {
    for (Command command : kCommands) {
        EXPECT_EQ(command(fake.services, state, nullptr).end, End::NoSelection);
        for (const char* code = "TSQRUXY$"; *code; ++code) {
            unit = selectedUnit(static_cast<std::uint8_t>(*code));
            EXPECT_EQ(command(fake.services, state, &unit).end, End::NoSelection) << *code;
        }
    }
    std::vector<int> expected;
    // The messages expected in call order: for each command, 10103 for the null unit, then 10123
    // once for each of the eight codes.
    for (int i = 0; i < 3; ++i) {
        expected.push_back(10103);
        expected.insert(expected.end(), 8, 10123);
    }
    EXPECT_EQ(fake.messages.numbers(), expected);
    EXPECT_EQ(fake.links.log.opened, 0);
    EXPECT_TRUE(fake.files.saved.empty() && fake.files.opened.empty());
    EXPECT_EQ(fake.printer.dialogs, 0);
}

TEST_F(SettingsFileCommands, SaveWritesTheFileOfTheReadSettings) {
    answers('%');
    fake.files.answers = {path("unit.cfg")};
    const SettingsFileResult r = runSaveSettingsFile(fake.services, state, &unit);
    EXPECT_EQ(r.end, End::Done);
    EXPECT_TRUE(r.succeeded());
    // The read went out first, addressed to the unit.
    ASSERT_EQ(sent().size(), 1u);
    // The request's second byte 'R' marks it as a read.
    EXPECT_EQ(sent()[0].bytes[1], 'R');
    ASSERT_EQ(fake.files.saved.size(), 1u);
    const FileChoice& choice = fake.files.saved[0];
    ASSERT_EQ(choice.filters.size(), 1u);
    EXPECT_EQ(choice.filters[0].description, "通信設定ファイル (*.cfg)");
    EXPECT_EQ(choice.filters[0].pattern, "*.cfg");
    // The chooser opens with no suggested file name.
    EXPECT_EQ(choice.fileName, "");
    const Bytes frame = buildGeneralFrame(kCommsetCassetteQmy, holds, false);
    ASSERT_EQ(frame.size(), 480u + 6 + 5);
    // The file is the family text, five header bytes and then the general frame built from the
    // read settings, with no trailing data.
    EXPECT_EQ(test::readAll(dir / "unit.cfg"),
              asText(concat({text("QMY_ETC"), {0x01, 0x03, 0x01, 0x20, 0xEB}, frame})));
    EXPECT_TRUE(fake.messages.shown.empty());                                                  // success shows nothing
    // Only unit.cfg remains, so any temporary file used while writing has been removed or renamed.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1); // no temporary left
}

TEST_F(SettingsFileCommands, SaveWithoutAnAnswerWritesNothingAndAsksNothing) {
    // No reply is scripted, so the read finds nothing and the save ends before the chooser, even
    // though the chooser has an answer ready.
    unit = selectedUnit('@', {0x01, 0x03});
    fake.files.answers = {path("conv.cfg")};
    EXPECT_EQ(runSaveSettingsFile(fake.services, state, &unit).end, End::NotFound);
    EXPECT_TRUE(fake.files.saved.empty());
    EXPECT_FALSE(fs::exists(dir / "conv.cfg"));
    EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(SettingsFileCommands, SaveCancelledInTheChooser) {
    // The chooser has no answer queued, which the fake treats as Cancel. It was still shown once,
    // after a successful read.
    answers('-');
    EXPECT_EQ(runSaveSettingsFile(fake.services, state, &unit).end, End::Cancelled);
    EXPECT_EQ(fake.files.saved.size(), 1u);
    EXPECT_TRUE(fake.messages.shown.empty());
}

// A file that cannot be made is said so, naming the file and the reason; what stood there stays.
TEST_F(SettingsFileCommands, SaveFailuresAreShownAndLeaveNothingBehind) {
    // A plain file and a folder named like a .cfg file are the obstacles. The file inside the
    // folder must survive every attempt.
    test::writeAll(dir / "plain", "x");
    fs::create_directory(dir / "folder.cfg");
    test::writeAll(dir / "folder.cfg" / "inside", "kept");
    struct Case {
        std::string target;
        std::string reason; // the file-error text, built-in Japanese
    };
    // A path through a file: the reason is the system's, and Windows says such a path is not found.
#ifdef _WIN32
    const std::string throughAFile = " が見つかりませんでした。";
#else
    const std::string throughAFile = " は無効なﾊﾟｽを含んでいます。";
#endif
    const Case cases[] = {
        {path("missing/unit.cfg"), path("missing/unit.cfg") + " が見つかりませんでした。"},
        {path("plain/unit.cfg"), path("plain/unit.cfg") + throughAFile},
        {path("folder.cfg"), path("folder.cfg") + " は無効なﾊﾟｽを含んでいます。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // The list is cleared and the reply re-scripted on each round, so each case sees its own
        // single message and its own read.
        fake.messages.shown.clear();
        answers('%');
        fake.files.answers = {c.target};
        EXPECT_EQ(runSaveSettingsFile(fake.services, state, &unit).end, End::FileFailed);
        ASSERT_EQ(fake.messages.shown.size(), 1u);
        const Message& m = fake.messages.shown[0];
        EXPECT_EQ(m.icon, MsgIcon::Warning);
        // rfind with position 0 checks a prefix. It asserts the fixed first line followed by the
        // path and reason, and allows further text after them.
        EXPECT_EQ(m.text.rfind("設定データを保存できませんでした。\n" + c.reason, 0), 0u) << m.text;
    }
    EXPECT_EQ(test::readAll(dir / "folder.cfg" / "inside"), "kept");
    // Only plain and folder.cfg remain, so no failed save left a file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

TEST_F(SettingsFileCommands, LoadSendsTheFileAndShowsTheOutcome) {
    const CommSettings saved = unitHolds('%', kVersion120);
    const Bytes frame = buildGeneralFrame(kCommsetCassetteQmy, saved, false);
    test::writeAll(dir / "unit.cfg", asText(encodeSettingsFile(kSettingsFileCassetteQmy, kVersion120, frame)));
    unit = selectedUnit('%', kVersion120);
    fake.files.answers = {path("unit.cfg")};
    // The scripted reply answers the sent frame, and the run ends as Replied rather than Done.
    fake.links.script({{0, {0x88, 0xD3, 0x00}}});
    const SettingsFileResult r = runLoadSettingsFile(fake.services, state, &unit);
    EXPECT_EQ(r.end, End::Replied);
    EXPECT_TRUE(r.succeeded());
    ASSERT_EQ(fake.files.opened.size(), 1u);
    EXPECT_EQ(fake.files.opened[0].filters[0].pattern, "*.cfg");
    // 61205 comes before the send, and 10124 reports the reply.
    EXPECT_EQ(fake.messages.numbers(), (std::vector<int>{61205, 10124}));
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].destination, kDestination);
    EXPECT_EQ(sent()[0].port, 9090);
    // The bytes sent are exactly the frame stored in the file, sent to the current destination on
    // port 9090.
    EXPECT_EQ(sent()[0].bytes, frame);
}

TEST_F(SettingsFileCommands, LoadStopsBeforeSendingWhenItShould) {
    // A converter file at version 1.3 while the unit reports 1.4, so a version question is
    // expected before sending.
    const Bytes converterFile =
        encodeSettingsFile(kSettingsFileConverter, {0x01, 0x03},
                           buildGeneralFrame(kCommsetConverter, unitHolds('@', {0x01, 0x03}), false));
    test::writeAll(dir / "conv.cfg", asText(converterFile));
    struct Case {
        const char* name;
        std::optional<std::string> chosen;
        MsgAnswer answer;
        End end;
        std::vector<int> numbers;
        std::string textHas;
    };
    const Case cases[] = {
        {"chooser cancelled", std::nullopt, MsgAnswer::Yes, End::Cancelled, {}, ""},
        {"question answered No", path("conv.cfg"), MsgAnswer::No, End::Cancelled, {61204}, "1.3"},
        {"a folder chosen",
         dir.path().string(),
         MsgAnswer::Yes,
         End::FileFailed,
         {0},
         "設定データを読み込めませんでした。\n" + dir.path().string()},
        {"a file that is gone",
         path("gone.cfg"),
         MsgAnswer::Yes,
         End::FileFailed,
         {0},
         path("gone.cfg") + " が見つかりませんでした。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.messages.shown.clear();
        unit = selectedUnit('@', {0x01, 0x04});
        // When chosen is unset the chooser answers list stays as it is, and it is empty on the
        // first case, so the chooser reports a cancel.
        if (c.chosen)
            fake.files.answers = {*c.chosen};
        fake.messages.answers = {c.answer};
        EXPECT_EQ(runLoadSettingsFile(fake.services, state, &unit).end, c.end);
        EXPECT_EQ(fake.messages.numbers(), c.numbers);
        // The text is checked only when a case names one and a message was actually shown.
        if (!c.textHas.empty() && !fake.messages.shown.empty()) {
            EXPECT_NE(fake.messages.shown[0].text.find(c.textHas), std::string::npos) << fake.messages.shown[0].text;
        }
    }
    // A cassette refuses the converter's file, saying so.
    unit = selectedUnit('-', kVersion120);
    fake.files.answers = {path("conv.cfg")};
    fake.messages.shown.clear();
    EXPECT_EQ(runLoadSettingsFile(fake.services, state, &unit).end, End::Refused);
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].text,
              path("conv.cfg") +
                  " は信号変換器の設定ファイルのため、Ethernetカセットには書き込めません。何も送信していません。");
    // No link was opened in any case of this test, so nothing was sent before a stop.
    EXPECT_EQ(fake.links.log.opened, 0);
}

TEST_F(SettingsFileCommands, PrintReadsFirstThenPrintsThePage) {
    answers('@', {0x01, 0x03});
    const SettingsFileResult r = runPrintSettings(fake.services, state, &unit);
    EXPECT_EQ(r.end, End::Done);
    ASSERT_EQ(fake.printer.pages.size(), 1u);
    // The page equals the printout built for the converter family from exactly what the unit
    // answered.
    EXPECT_EQ(fake.printer.pages[0], settingsPrintoutLines(kSettingsFileConverter, holds));
    EXPECT_EQ(fake.printer.pages[0][1], "Type:Signal Converter");
    EXPECT_EQ(fake.printer.pages[0][2], "Unit Version: 1. 0. 3");
    EXPECT_TRUE(fake.messages.shown.empty());
}

TEST_F(SettingsFileCommands, PrintEndsWithoutAPageWhenItShould) {
    // No answer: no print dialog.
    unit = selectedUnit('%', kVersion120);
    EXPECT_EQ(runPrintSettings(fake.services, state, &unit).end, End::NotFound);
    EXPECT_EQ(fake.printer.dialogs, 0);
    // Cancelled: nothing printed, nothing shown.
    answers('%');
    // choose = false makes the print dialog report a cancel. That ends the run silently.
    fake.printer.choose = false;
    EXPECT_EQ(runPrintSettings(fake.services, state, &unit).end, End::Cancelled);
    EXPECT_TRUE(fake.messages.shown.empty());
    // The printer failed: said so, with its reason.
    answers('%');
    fake.printer.choose = true;
    // The printer's own failure text is appended after the fixed first line of the message, and no
    // page is recorded.
    fake.printer.failure = "/out/page.pdf: Permission denied";
    EXPECT_EQ(runPrintSettings(fake.services, state, &unit).end, End::FileFailed);
    ASSERT_EQ(fake.messages.shown.size(), 1u);
    EXPECT_EQ(fake.messages.shown[0].text, "印刷できませんでした。\n/out/page.pdf: Permission denied");
    EXPECT_TRUE(fake.printer.pages.empty());
}

} // namespace
} // namespace orvex
