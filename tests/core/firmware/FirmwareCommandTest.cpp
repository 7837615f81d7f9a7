// Command 32773 (firmware update) as a whole, with the fake services: scripted choosers, the FTP
// session and the loader's link of FakeFirmwareLinks, the 'C' reply on the scripted link, the
// fake clock. No widgets, sockets or real time.
#include "core/firmware/FirmwareCommand.h"
#include "FakeServices.h"
#include "TempDir.h"
#include "TestFiles.h"
#include "core/firmware/FirmwareAccess.h"
#include "core/firmware/FirmwareImage.h"
#include "core/firmware/LoaderTask.h"
#include "core/firmware/UploadTask.h"
#include "core/settings/CurrentFolder.h"
#include "core/settings/SettingsKeys.h"
#include "core/units/ModelCodes.h"
#include "core/units/UnitFamilies.h"
#include "core/units/UnitRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace orvex {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// Appears both as the connect text of the FTP session and as the destination of every datagram the
// tests inspect.
constexpr std::uint32_t kUnitIp = 0xC0A8010A; // 192.168.1.10
// All six bytes appear, in order, right after the mode byte of both start requests.
const UnitMac kMac{0x02, 0x00, 0x0A, 0xBC, 0x02, 0xFF};

// The choosers answer from the script; the transfers run in place, as orvex-cli runs them.
struct ScriptedFirmwareDialogs : FirmwareDialogs {
    // Both choosers log what they were offered and hand back the same scripted answer; an empty
    // answer makes the run end as Cancelled.
    std::optional<FirmwareAccessInput> chooseFirmwareWithLogin(const FirmwareChooser& c) override {
        loginChoosers.push_back(c);
        return answer;
    }
    std::optional<FirmwareAccessInput> chooseFirmwareWithPassword(const FirmwareChooser& c) override {
        passwordChoosers.push_back(c);
        return answer;
    }
    // The loader's total is recorded before deciding whether to run, so a skipped transfer still
    // shows up in totals. With runTransfers off, the task never runs and never reports a result.
    void runLoader(LoaderTask& task) override {
        totals.push_back(task.total());
        if (!runTransfers)
            return;
        struct Observer : LoaderObserver {
            explicit Observer(ScriptedFirmwareDialogs& d) : dialogs(d) {}
            void loaderProgress(std::uint32_t sent, std::uint32_t) override { dialogs.progress.push_back(sent); }
            void loaderFinished(int result) override { dialogs.finished.push_back(result); }
            ScriptedFirmwareDialogs& dialogs;
        } observer(*this);
        task.run(observer);
        // The hook fires after the loader has finished, so it sees the state before
        // runFirmwareUpdate reports the outcome.
        if (duringTransfer)
            duringTransfer();
    }
    // Unlike runLoader, this fires the hook before the upload runs, so the hook observes the wait
    // cursor and messages while the session has not yet started.
    void runUpload(UploadTask& task) override {
        totals.push_back(static_cast<std::uint32_t>(task.total()));
        if (duringTransfer)
            duringTransfer();
        if (runTransfers)
            task.run(
                [this](std::uint64_t sent, std::uint64_t) { progress.push_back(static_cast<std::uint32_t>(sent)); });
    }

    std::optional<FirmwareAccessInput> answer;
    // When off, neither transfer runs; the never-ran test uses this to check that a missing
    // outcome is not taken as success.
    bool runTransfers = true;
    std::function<void()> duringTransfer; // called while the transfer's thread would still run
    std::vector<FirmwareChooser> loginChoosers, passwordChoosers;
    std::vector<std::uint32_t> totals, progress;
    std::vector<int> finished;
};

// An image of the loader family `code`: its signature at 512, the other bytes a pattern.
std::string loaderImage(std::size_t size, std::uint8_t code) {
    // Each byte is i * 13 + 7 truncated to eight bits, so byte 0 is 7, byte 1 is 20, and byte 20
    // wraps from 267 to 11.
    std::string image(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        image[i] = static_cast<char>(i * 13 + 7);
    // The signature is written only when the family has one and the image is at least
    // kMinimumImageSize long.
    if (const FirmwareSignature* s = loaderSignature(code); s && size >= kMinimumImageSize)
        std::copy(s->begin(), s->end(), image.begin() + kSignatureOffset);
    return image;
}

// The replies used here carry the request's letter with bit 7 set: 'C' (0x43) is answered by 0xC3,
// and the loader letters 0x60 and 0x61 by 0xE0 and 0xE1.
Bytes reply(std::uint8_t letter, std::uint8_t result) {
    return {0x88, letter, result};
}

class FirmwareCommandTest : public ::testing::Test {
protected:
    // The default unit takes the FTP path; the loader tests switch modelCode themselves.
    FirmwareCommandTest() {
        unit.modelCode = model::QmyNc8;
        unit.ipAddress = kUnitIp;
        unit.macAddress = kMac;
        const char name[] = "LINE-3";
        // The copy includes the terminating zero, seven bytes in all, while nameLength 6 is the
        // length byte that the loader's start request carries before the name.
        std::copy(std::begin(name), std::end(name), unit.unitName.begin());
        unit.nameLength = 6;
        // This is the folder the first chooser is offered until a chosen file replaces it.
        state.currentFolder = "/opt/orvex/";
    }

    // Writes a file into the test's folder and answers the next chooser with it.
    std::string choose(const std::string& name, const std::string& content, std::string user = "admin",
                       std::string password = "qxv") {
        // Files live under images/, so the remembered folder is that subfolder, not the test
        // folder itself.
        const fs::path path = dir / "images" / name;
        test::writeAll(path, content);
        dialogs.answer = FirmwareAccessInput{path.string(), std::move(user), std::move(password)};
        return path.string();
    }

    // Passing the fixture's unit counts as a selection; the no-selection test passes nullptr
    // instead.
    FirmwareResult run() { return runFirmwareUpdate(fake.services, state, &unit, dialogs); }

    // Declared first, so the temporary folder is destroyed last, after the fakes and dialogs.
    test::TempDir dir;
    test::FakeServices fake;
    RunState state;
    UnitRecord unit;
    ScriptedFirmwareDialogs dialogs;
};

TEST_F(FirmwareCommandTest, WithoutASelectionNothingOpens) {
    EXPECT_EQ(runFirmwareUpdate(fake.services, state, nullptr, dialogs).end, FirmwareEnd::NoSelection);
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{10103});
    EXPECT_TRUE(dialogs.loginChoosers.empty());
    EXPECT_TRUE(dialogs.passwordChoosers.empty());
}

TEST_F(FirmwareCommandTest, KzVisionSystemsAreRefusedBeforeAnyDialog) {
    for (std::uint8_t code :
         {model::Kz300, model::Kz330, model::Kz400, model::Kz400h, model::Kz100, model::Kz140, model::Kz160}) {
        SCOPED_TRACE(code);
        // Cleared for each code, so each pass must show exactly one message of its own.
        fake.messages.shown.clear();
        unit.modelCode = code;
        // A valid answer is scripted anyway, so the refusal cannot come from a cancelled chooser.
        choose("fw.bin", "data");
        EXPECT_EQ(run().end, FirmwareEnd::Blocked);
        EXPECT_EQ(fake.messages.numbers(), std::vector<int>{10128});
        EXPECT_EQ(fake.messages.shown[0].icon, MsgIcon::Warning);
    }
    EXPECT_TRUE(dialogs.loginChoosers.empty());
    EXPECT_TRUE(dialogs.passwordChoosers.empty());
    EXPECT_EQ(fake.firmwareLinks.ftp.sessions, 0);
    EXPECT_TRUE(fake.links.log.sent.empty());
    EXPECT_TRUE(fake.waitUi.cursor.empty());
}

// The 30-byte 'C' request of a QM-Y NC8 for "admin" / "qxv" and a ten-character file name, after
// the store with the substituted FTP login.
TEST_F(FirmwareCommandTest, FtpStoreThenTheStartRequestWithTheTypedTexts) {
    const std::string path = choose("QMY_V2.bin", std::string(5000, 'x'));
    // The link answers the 'C' request with result 0, which the command takes as completion.
    fake.links.script({{400, reply(0xC3, 0)}});
    const FirmwareResult r = run();
    EXPECT_TRUE(r.succeeded());
    EXPECT_EQ(r.end, FirmwareEnd::Replied);

    ASSERT_EQ(dialogs.loginChoosers.size(), 1u);
    const FirmwareChooser& c = dialogs.loginChoosers[0];
    EXPECT_EQ(c.user, "admin");
    EXPECT_EQ(c.password, "qxv");
    EXPECT_EQ(c.file.folder, "/opt/orvex/");
    ASSERT_EQ(c.file.filters.size(), 1u);
    EXPECT_EQ(c.file.filters[0].pattern, "*.bin");
    EXPECT_EQ(c.file.filters[0].description, "Versionup firmware(*.bin)");

    const test::FtpLog& ftp = fake.firmwareLinks.ftp;
    ASSERT_EQ(ftp.connects.size(), 1u);
    EXPECT_EQ(ftp.connects[0].ipText, "192.168.1.10");
    // The FTP connect gets the substituted login, while the 'C' request below carries the typed
    // admin/qxv, so the substitution applies to FTP only.
    EXPECT_EQ(ftp.connects[0].login, (FtpLogin{"AnNzu", "MuxFarGlint"}));
    EXPECT_EQ(ftp.puts, std::vector<std::string>{path});
    EXPECT_EQ(ftp.closes, 1);
    EXPECT_EQ(dialogs.totals, std::vector<std::uint32_t>{5000});
    // For a 5000-byte file the fake session reports progress twice, at 2500 and at 5000.
    EXPECT_EQ(dialogs.progress, (std::vector<std::uint32_t>{2500, 5000}));

    ASSERT_EQ(fake.links.log.sent.size(), 1u);
    const test::SentDatagram& sent = fake.links.log.sent[0];
    EXPECT_EQ(sent.destination, kUnitIp);
    EXPECT_EQ(sent.port, 9090);
    // The layout is 0x88, letter 'C', mode byte 0 and the six MAC bytes, then the length-prefixed
    // user, password and file name: 9 + 1 + 5 + 1 + 3 + 1 + 10 = 30 bytes.
    Bytes expected = {0x88, 'C', 0x00, 0x02, 0x00, 0x0A, 0xBC, 0x02, 0xFF, 5,
                      'a',  'd', 'm',  'i',  'n',  3,    'q',  'x',  'v',  10};
    for (char ch : std::string("QMY_V2.bin"))
        expected.push_back(static_cast<std::uint8_t>(ch));
    EXPECT_EQ(sent.bytes, expected);
    EXPECT_EQ(sent.bytes.size(), 30u);
    EXPECT_EQ(fake.links.log.closed, 1);

    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{10120});
    EXPECT_EQ(fake.messages.shown[0].icon, MsgIcon::Information);
    // The assertion guards front() and back(), which must not be called on an empty vector.
    ASSERT_FALSE(fake.waitUi.cursor.empty());
    EXPECT_TRUE(fake.waitUi.cursor.front());
    EXPECT_FALSE(fake.waitUi.cursor.back());
}

TEST_F(FirmwareCommandTest, DirectedModeLeavesTheModeByteAndTheDestinationToTheLink) {
    keys::UseCheckFlg.write(fake.settings, 1);
    keys::IpAddress.write(fake.settings, 0x7F000005);
    choose("fw.bin", "image");
    fake.links.script({{100, reply(0xC3, 0)}});
    run();
    ASSERT_EQ(fake.links.log.sent.size(), 1u);
    // The link sends to the configured address in directed mode; the command names the unit.
    EXPECT_EQ(fake.links.log.sent[0].destination, kUnitIp);
    // Byte 2 stays 0 here too, so directed mode does not alter the request body.
    EXPECT_EQ(fake.links.log.sent[0].bytes[2], 0);
}

TEST_F(FirmwareCommandTest, ClearedFieldsAndOtherTextsAreSentAsTyped) {
    struct Case {
        const char *user, *password;
        FtpLogin login;
    };
    const Case cases[] = {
        {"", "", {"", ""}},
        {"Admin", "qxv", {"Admin", "MuxFarGlint"}}, // each text on its own, case-sensitively
        {"admin", "QXV", {"AnNzu", "QXV"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + "/" + c.password);
        // The logs are cleared for each case so that each case sees exactly one connect and one
        // datagram.
        fake.links.log.sent.clear();
        fake.firmwareLinks.ftp.connects.clear();
        choose("f.bin", "x", c.user, c.password);
        fake.links.script({{100, reply(0xC3, 0)}});
        run();
        ASSERT_EQ(fake.firmwareLinks.ftp.connects.size(), 1u);
        EXPECT_EQ(fake.firmwareLinks.ftp.connects[0].login, c.login);
        ASSERT_EQ(fake.links.log.sent.size(), 1u);
        const Bytes& b = fake.links.log.sent[0].bytes;
        const std::size_t u = std::strlen(c.user), p = std::strlen(c.password);
        // Nine header bytes plus three length bytes give 12, and the five characters of "f.bin"
        // add 5; an empty user and password give 17 bytes.
        ASSERT_EQ(b.size(), 12 + u + p + 5);
        // The user starts at byte 10, right after its length byte at 9, and the password's length
        // byte follows it at 10 + u.
        EXPECT_EQ(std::string(b.begin() + 10, b.begin() + 10 + static_cast<long>(u)), c.user);
        EXPECT_EQ(b[10 + u], p);
    }
}

TEST_F(FirmwareCommandTest, FtpFailuresSendNoStartRequest) {
    struct Case {
        const char* what;
        FtpStatus connect, put;
        std::vector<int> messages;
        std::string shownText; // the first message's text when it is the FTP client's own
        int puts, closes;
    };
    // A connect refusal that carries text: the command shows the status's clientText under message
    // number 0 instead of a numbered message.
    const FtpStatus refused{false, kFtpConnectMessage, "530 Login incorrect.", ""};
    // A failed connect ends with no put and no close, while a failed put after a good connect
    // still closes the session once.
    const Case cases[] = {
        {"login refused", refused, {}, {0}, refused.clientText, 0, 0},
        {"no server", {false, kFtpConnectMessage, "", ""}, {}, {10113}, "", 0, 0},
        {"no /tmp", {}, {false, kFtpTransferMessage, "", "550"}, {10115}, "", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake.messages.shown.clear();
        fake.waitUi.cursor.clear();
        // The session log is reset so that puts and closes count per case.
        fake.firmwareLinks.ftp = {};
        fake.firmwareLinks.ftpConnect = c.connect;
        fake.firmwareLinks.ftpPut = c.put;
        choose("fw.bin", "image");
        // The upload hook fires before the transfer runs, so by then the cursor must have been
        // switched on exactly once.
        dialogs.duringTransfer = [&] { EXPECT_EQ(fake.waitUi.cursor, std::vector<bool>{true}); };
        // The wait cursor is gone before the message shows.
        struct CursorProbe : Messages {
            CursorProbe(test::RecordingWaitUi& w, test::RecordingMessages& r) : waitUi(w), recording(r) {}
            MsgAnswer show(const Message& m) override {
                // Records whether the cursor was still on when each message appeared; an empty
                // cursor log counts as off.
                cursorAtShow.push_back(!waitUi.cursor.empty() && waitUi.cursor.back());
                return recording.show(m);
            }
            test::RecordingWaitUi& waitUi;
            test::RecordingMessages& recording;
            std::vector<bool> cursorAtShow;
        } probe(fake.waitUi, fake.messages);
        // These are the same fakes as fake.services except that messages go through the probe; the
        // order follows the members of Services.
        const Services services{
            fake.settings,       probe,      fake.clock,   fake.links,         fake.platform, fake.waitUi,
            fake.services.texts, fake.files, fake.printer, fake.firmwareLinks, fake.changeLog};
        EXPECT_EQ(runFirmwareUpdate(services, state, &unit, dialogs).end, FirmwareEnd::FtpFailed);
        EXPECT_EQ(probe.cursorAtShow, std::vector<bool>(c.messages.size(), false));
        EXPECT_EQ(fake.messages.numbers(), c.messages);
        if (!c.shownText.empty()) {
            EXPECT_EQ(fake.messages.shown[0].text, c.shownText);
        }
        // Whatever the failure, the cursor goes on once and off once.
        EXPECT_EQ(fake.waitUi.cursor, (std::vector<bool>{true, false}));
        EXPECT_EQ(static_cast<int>(fake.firmwareLinks.ftp.puts.size()), c.puts);
        EXPECT_EQ(fake.firmwareLinks.ftp.closes, c.closes);
        EXPECT_TRUE(fake.links.log.sent.empty());
    }
}

TEST_F(FirmwareCommandTest, StartRequestOutcomes) {
    struct Case {
        const char* what;
        std::deque<test::ScriptedDatagram> script;
        FirmwareResult result;
        std::vector<int> messages;
    };
    // Result 2 is final and is reported with message 10111. Result 7 is not final, so the command
    // waits for the second reply and ends with 0. No reply at all ends as code 10 with message
    // 10112.
    const Case cases[] = {
        {"refused login", {{100, reply(0xC3, 2)}}, {FirmwareEnd::Replied, 2}, {10111}},
        {"busy, then not final and done",
         {{100, reply(0xC3, 7)}, {200, reply(0xC3, 0)}},
         {FirmwareEnd::Replied, 0},
         {10120}},
        {"silent unit", {}, {FirmwareEnd::Replied, 10}, {10112}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake.messages.shown.clear();
        fake.waitUi.cursor.clear();
        choose("fw.bin", "image");
        fake.links.script(c.script);
        const FirmwareResult r = run();
        EXPECT_EQ(r.end, c.result.end);
        EXPECT_EQ(r.code, c.result.code);
        EXPECT_EQ(fake.messages.numbers(), c.messages);
        EXPECT_FALSE(fake.waitUi.cursor.back());
    }
    fake.messages.shown.clear();
    fake.links.failNextOpen();
    EXPECT_EQ(run().end, FirmwareEnd::SendFailed);
    EXPECT_TRUE(fake.messages.shown.empty()); // the link reported it
    EXPECT_FALSE(fake.waitUi.cursor.back());
}

TEST_F(FirmwareCommandTest, CancelledEmptyOrUnreadableFilesDoNothing) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
    };
    // Every case ends as Cancelled without a message: a cancelled chooser, a zero-length file, a
    // path that does not exist, and a folder in place of a file.
    const Case cases[] = {
        {"cancelled", [&] { dialogs.answer.reset(); }},
        {"empty file", [&] { choose("empty.bin", ""); }},
        {"missing file",
         [&] {
             dialogs.answer = FirmwareAccessInput{(dir / "gone" / "x.bin").string(), "a", "b"};
         }},
        {"a folder",
         [&] {
             dialogs.answer = FirmwareAccessInput{dir.path().string(), "a", "b"};
         }},
    };
    // Both the FTP family and a loader family must stop before opening anything.
    for (std::uint8_t code : {model::QmyNc8, model::JdK4}) {
        unit.modelCode = code;
        for (const Case& c : cases) {
            // char(code) adds the model's letter to the trace.
            SCOPED_TRACE(std::string(c.what) + " " + char(code));
            c.setUp();
            EXPECT_EQ(run().end, FirmwareEnd::Cancelled);
            EXPECT_TRUE(fake.messages.shown.empty());
            EXPECT_EQ(fake.firmwareLinks.ftp.sessions, 0);
            EXPECT_TRUE(fake.firmwareLinks.loader.made.empty());
            EXPECT_TRUE(fake.links.log.sent.empty());
            EXPECT_TRUE(fake.waitUi.cursor.empty());
        }
    }
}

// The chosen file's folder becomes the next chooser's folder, in this run and after a restart,
// also when the file then cannot be opened; a cancel keeps the folder.
TEST_F(FirmwareCommandTest, TheChosenFolderIsRemembered) {
    // Nothing is stored at first, so the folder checked below can only come from this run.
    EXPECT_FALSE(fake.settings.contains("Settings", "Current Folder"));
    // An empty file ends the run as Cancelled, yet its folder is still remembered.
    choose("empty.bin", "");
    run();
    // Appending an empty element adds the trailing separator that the stored folder keeps.
    const std::string folder = (dir / "images" / "").string(); // with the system's separator at the end
    EXPECT_EQ(state.currentFolder, folder);
    EXPECT_EQ(fake.settings.getString("Settings", "Current Folder"), folder);

    // The cancelled second run, through the JD-K4 password chooser, must leave both the stored and
    // the in-memory folder as they were.
    dialogs.answer.reset();
    unit.modelCode = model::JdK4;
    run();
    ASSERT_EQ(dialogs.passwordChoosers.size(), 1u);
    EXPECT_EQ(dialogs.passwordChoosers[0].file.folder, folder);
    EXPECT_EQ(state.currentFolder, folder);

    RunState restarted;
    // A fresh RunState seeded from the store plays the part of a restart.
    restarted.currentFolder = initialCurrentFolder(fake.settings, "/opt/orvex/orvex");
    ScriptedFirmwareDialogs again;
    runFirmwareUpdate(fake.services, restarted, &unit, again);
    ASSERT_EQ(again.passwordChoosers.size(), 1u);
    EXPECT_EQ(again.passwordChoosers[0].file.folder, folder);
}

TEST_F(FirmwareCommandTest, LoaderStreamsACheckedImageWithTheFamilysPreset) {
    struct Case {
        std::uint8_t code;
        const char* preset;
    };
    for (const Case& c : {Case{model::JdK4, "JD-K4"}, Case{model::Qm9Cnx2, "QM9NU"}}) {
        SCOPED_TRACE(c.preset);
        fake.messages.shown.clear();
        fake.firmwareLinks.loader = {};
        dialogs.passwordChoosers.clear();
        dialogs.progress.clear();
        unit.modelCode = c.code;
        // The typed user "ignored" goes nowhere, because the loader's start request has no user
        // field.
        choose("k4.bin", loaderImage(1024, c.code), "ignored", "pw");
        const FirmwareResult r = run();
        EXPECT_EQ(r.end, FirmwareEnd::Transferred);
        EXPECT_EQ(r.code, 0);
        ASSERT_EQ(dialogs.passwordChoosers.size(), 1u);
        EXPECT_EQ(dialogs.passwordChoosers[0].password, c.preset);
        EXPECT_EQ(dialogs.passwordChoosers[0].user, "");
        EXPECT_TRUE(dialogs.loginChoosers.empty());

        const test::LoaderLinkLog& log = fake.firmwareLinks.loader;
        ASSERT_EQ(log.sent.size(), 6u); // start, four chunks, end
        // The request is 0x88, 0x60, mode byte 0 and the six MAC bytes, then the length-prefixed
        // unit name "LINE-3" and the typed password "pw": 19 bytes.
        const Bytes start = {0x88, 0x60, 0x00, 0x02, 0x00, 0x0A, 0xBC, 0x02, 0xFF, 6,
                             'L',  'I',  'N',  'E',  '-',  '3',  2,    'p',  'w'};
        EXPECT_EQ(log.sent[0].bytes, start);
        // The 1024 bytes go out as four 273-byte chunks with 256 data bytes each. Byte 10 holds
        // the offset's high byte, so offsets 0, 256, 512 and 768 give 0 to 3.
        for (std::size_t i = 1; i <= 4; ++i) {
            EXPECT_EQ(log.sent[i].bytes.size(), 273u);
            EXPECT_EQ(log.sent[i].bytes[10], (i - 1) * 256 >> 8);
        }
        EXPECT_EQ(log.sent[5].bytes.size(), 9u);
        for (const auto& s : log.sent)
            EXPECT_EQ(s.destination, kUnitIp);
        EXPECT_EQ(log.closed, 1);
        EXPECT_EQ(dialogs.totals.back(), 1024u);
        // Progress advances by one chunk at a time, 256 bytes per step.
        EXPECT_EQ(dialogs.progress, (std::vector<std::uint32_t>{256, 512, 768, 1024}));
        // Shown in the warning style of the loader's other outcomes.
        EXPECT_EQ(fake.messages.numbers(), std::vector<int>{10120});
        EXPECT_EQ(fake.messages.shown[0].icon, MsgIcon::Warning);
    }
    // The preset is a setting of "UnitAccess".
    keys::firmware::LoaderJdK4Password.write(fake.settings, "K4-OTHER");
    unit.modelCode = model::JdK4;
    dialogs.answer.reset();
    run();
    EXPECT_EQ(dialogs.passwordChoosers.back().password, "K4-OTHER");
}

TEST_F(FirmwareCommandTest, LoaderLinkReadsACopyOfTheLinkSettings) {
    keys::UseCheckFlg.write(fake.settings, 1);
    keys::IpAddress.write(fake.settings, 0x7F000007);
    keys::OwnIPCheck.write(fake.settings, 0);
    keys::OwnIP.write(fake.settings, "127.0.0.8");
    unit.modelCode = model::JdK4;
    choose("k4.bin", loaderImage(600, model::JdK4));
    // The setting is changed only after the transfer, and the made record must still show the
    // values written before the run.
    dialogs.duringTransfer = [&] { keys::UseCheckFlg.write(fake.settings, 0); };
    run();
    ASSERT_EQ(fake.firmwareLinks.loader.made.size(), 1u);
    const test::LoaderLinkLog::Made& made = fake.firmwareLinks.loader.made[0];
    EXPECT_EQ(made.useCheckFlg, 1);
    EXPECT_EQ(made.ipAddress, 0x7F000007);
    EXPECT_EQ(made.ownIpCheck, 0);
    EXPECT_EQ(made.ownIp, "127.0.0.8");
}

// The image check runs before any loader link is made or run is requested, so totals stay empty.
TEST_F(FirmwareCommandTest, RefusedImagesSendNothing) {
    struct Case {
        const char* what;
        std::uint8_t code;
        std::string image;
    };
    std::string wrong = loaderImage(1024, model::JdK4);
    // Flips one bit inside the signature area, bytes 512 to 543.
    wrong[530] ^= 0x01;
    const Case cases[] = {
        {"JD-K4, bytes 512 to 543 differ", model::JdK4, wrong},
        {"JD-K4, 300 bytes", model::JdK4, loaderImage(300, model::JdK4)},
        {"JD-K4, 543 bytes", model::JdK4, loaderImage(543, model::JdK4).substr(0, 543)},
        {"QM9 CNX2 with a JD-K4 image", model::Qm9Cnx2, loaderImage(1024, model::JdK4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake.messages.shown.clear();
        unit.modelCode = c.code;
        choose("fw.bin", c.image);
        EXPECT_EQ(run().end, FirmwareEnd::FileRefused);
        EXPECT_EQ(fake.messages.numbers(), std::vector<int>{10133});
        EXPECT_TRUE(fake.firmwareLinks.loader.made.empty());
        EXPECT_TRUE(dialogs.totals.empty());
    }
}

TEST_F(FirmwareCommandTest, LoaderOutcomes) {
    using Peer = test::FakeFirmwareLinks::Peer;
    // Builds a peer that answers with `answer` any request that has the given letter, and the
    // given offset when one is set. Every other request gets the accepting unit's reply.
    auto answering = [](std::uint8_t letter, std::optional<std::uint32_t> offset, std::optional<Bytes> answer) {
        return Peer([=](const Bytes& request) -> std::optional<Bytes> {
            // Chunk offsets are read little-endian from bytes 9 and 10; requests of 12 bytes or
            // fewer count as offset 0.
            const std::uint32_t at = request.size() > 12 ? (request[9] | request[10] << 8) : 0;
            if (request[1] == letter && (!offset || at == *offset))
                return answer;
            return test::FakeFirmwareLinks::acceptingUnit(request);
        });
    };
    struct Case {
        const char* what;
        Peer peer;
        int receiveErrors;
        int result;
        std::vector<int> messages;
        std::size_t sent;
    };
    // A refused start ends with -4 after one datagram. Refusing the chunk at offset 512 ends with
    // -3 after four datagrams, the start and three chunks. Silence and a receive error both end
    // with -4, the error adding message 10102 first.
    const Case cases[] = {
        {"start refused", answering(0x60, {}, Bytes{0x88, 0xE0, 0x01}), 0, -4, {10135}, 1},
        {"third chunk refused", answering(0x61, 512, Bytes{0x88, 0xE1, 0x05}), 0, -3, {10134}, 4},
        {"silent unit", [](const Bytes&) { return std::optional<Bytes>(); }, 0, -4, {10135}, 1},
        {"receive error", &test::FakeFirmwareLinks::acceptingUnit, 1, -4, {10102, 10135}, 1},
    };
    unit.modelCode = model::JdK4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake.messages.shown.clear();
        fake.firmwareLinks.loader = {};
        // The peer and the error count are set per case, and the loader log is reset so that sent
        // counts per case.
        fake.firmwareLinks.loaderPeer = c.peer;
        fake.firmwareLinks.loaderReceiveErrors = c.receiveErrors;
        choose("k4.bin", loaderImage(1024, model::JdK4));
        // Nothing reaches the operator while the transfer runs; the link's messages come after.
        dialogs.duringTransfer = [&] { EXPECT_TRUE(fake.messages.shown.empty()); };
        const FirmwareResult r = run();
        // The transfer ends as Transferred in every case; the loader's result travels in code and
        // in the observer's finish call.
        EXPECT_EQ(r.end, FirmwareEnd::Transferred);
        EXPECT_EQ(r.code, c.result);
        EXPECT_EQ(fake.messages.numbers(), c.messages);
        EXPECT_EQ(fake.firmwareLinks.loader.sent.size(), c.sent);
        EXPECT_EQ(dialogs.finished.back(), c.result);
    }
    // progress is never cleared between cases. Only the chunk-refused case adds entries, 256 and
    // 512; the cases after it fail at the start and add none.
    EXPECT_EQ(dialogs.progress.back(), 512u) << "the third chunk was refused";
}

TEST_F(FirmwareCommandTest, ATransferThatNeverRanIsNoSuccess) {
    unit.modelCode = model::JdK4;
    choose("k4.bin", loaderImage(1024, model::JdK4));
    // No outcome ever arrives, so the run must not count as success.
    dialogs.runTransfers = false;
    const FirmwareResult r = run();
    EXPECT_FALSE(r.succeeded());
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{10119});
    EXPECT_NE(fake.messages.shown[0].text.find("0xFFFFFFFF(H)"), std::string::npos) << fake.messages.shown[0].text;

    fake.messages.shown.clear();
    unit.modelCode = model::QmyNc8;
    choose("fw.bin", "image");
    // A skipped upload leaves the FTP path failed, and the start request is never sent.
    EXPECT_EQ(run().end, FirmwareEnd::FtpFailed);
    EXPECT_TRUE(fake.links.log.sent.empty());
    EXPECT_EQ(fake.messages.numbers(), std::vector<int>{10113});
}

TEST(FirmwareFamilies, EveryModelCodeHasItsPath) {
    for (const UnitFamily& f : unitFamilies()) {
        SCOPED_TRACE(static_cast<int>(f.code));
        // The families whose codes appear in this string are refused, the two loader families use
        // the loader, and every other family goes by FTP.
        const bool kz = std::string("'()*+VW").find(static_cast<char>(f.code)) != std::string::npos && f.code != 0;
        const FirmwarePath expected = kz                         ? FirmwarePath::Refused
                                      : f.code == model::JdK4    ? FirmwarePath::LoaderJdK4
                                      : f.code == model::Qm9Cnx2 ? FirmwarePath::LoaderQm9Cnx2
                                                                 : FirmwarePath::Ftp;
        EXPECT_EQ(f.firmware, expected);
        EXPECT_EQ(isLoaderFamily(f.code), f.code == model::JdK4 || f.code == model::Qm9Cnx2);
        // A loader password key exists exactly for the loader families.
        EXPECT_EQ(loaderPasswordKey(f.code) != nullptr, isLoaderFamily(f.code));
    }
}

} // namespace
} // namespace orvex
