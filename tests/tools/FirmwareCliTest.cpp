// orvex-cli firmware: the arguments in place of the chooser, the progress on standard error and
// the exit codes, over the fake services.
#include "CliCommand.h"
#include "CliFirmwareDialogs.h"
#include "FakeServices.h"
#include "TempDir.h"
#include "TestFiles.h"
#include "core/firmware/FirmwareImage.h"
#include "core/units/ModelCodes.h"
#include "core/units/UnitRecord.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace orvex::cli {
namespace {

namespace fs = std::filesystem;

// A stream the test reads back.
class Capture {
public:
    // std::tmpfile opens an anonymous file for both update and reading, so the code under test can
    // write to the handle and the test can read it back. The destructor closes it, which also
    // removes it.
    Capture() : m_file(std::tmpfile()) {}
    ~Capture() { std::fclose(m_file); }
    std::FILE* file() { return m_file; }
    // Flushes first so bytes still buffered by writers are read, then rewinds and copies every
    // byte up to EOF. Each call therefore returns everything written so far, from the start.
    std::string text() {
        std::fflush(m_file);
        std::rewind(m_file);
        std::string s;
        for (int c; (c = std::fgetc(m_file)) != EOF;)
            s.push_back(static_cast<char>(c));
        return s;
    }

private:
    std::FILE* m_file;
};

// The chooser's start folder and file type come first. The preset user name and password follow,
// and the dialogs fall back to them when no option overrides them.
FirmwareChooser presets(std::string user, std::string password) {
    return {{"/opt/", {kFirmwareFileType}, {}}, std::move(user), std::move(password)};
}

class FirmwareCli : public ::testing::Test {
protected:
    FirmwareResult run(std::uint8_t code, const FirmwareOptions& options) {
        UnitRecord unit;
        unit.modelCode = code;
        unit.ipAddress = 0x7F000001;
        // false selects one summary line for the progress output rather than a redrawn bar, which
        // the last test relies on.
        CliFirmwareDialogs dialogs(fake.services.texts, fake.messages, progress.file(), false);
        dialogs.setOptions(options);
        return runFirmwareUpdate(fake.services, state, &unit, dialogs);
    }
    test::TempDir dir;
    test::FakeServices fake;
    RunState state;
    Capture progress;
};

TEST_F(FirmwareCli, ArgumentsOrThePresetsTakeThePanelsPlace) {
    CliFirmwareDialogs dialogs(fake.services.texts, fake.messages, progress.file(), false);
    // With no user or password option, both presets pass through unchanged, and the relative file
    // name comes back as an absolute path.
    dialogs.setOptions({"fw.bin", std::nullopt, std::nullopt});
    auto in = dialogs.chooseFirmwareWithLogin(presets("admin", "qxv"));
    ASSERT_TRUE(in);
    EXPECT_EQ(in->user, "admin");
    EXPECT_EQ(in->password, "qxv");
    EXPECT_TRUE(fs::path(in->path).is_absolute()) << in->path;
    EXPECT_EQ(fs::path(in->path).filename(), "fw.bin");

    // An empty password still overrides the preset: std::nullopt means the option is absent, while
    // "" means it was given empty.
    dialogs.setOptions({"fw.bin", "svc", ""});
    in = dialogs.chooseFirmwareWithLogin(presets("admin", "qxv"));
    ASSERT_TRUE(in);
    EXPECT_EQ(in->user, "svc");
    EXPECT_EQ(in->password, "");

    dialogs.setOptions({"k4.bin", std::nullopt, std::nullopt});
    in = dialogs.chooseFirmwareWithPassword(presets("", "JD-K4"));
    ASSERT_TRUE(in);
    EXPECT_EQ(in->password, "JD-K4");
    EXPECT_TRUE(fake.messages.shown.empty());
    EXPECT_FALSE(dialogs.refused());
}

TEST_F(FirmwareCli, OptionsThePanelWouldNotTakeAreRefused) {
    struct Case {
        const char* what;
        FirmwareOptions options;
        bool withUser;
    };
    // Lengths are counted in bytes, two per character for these hiragana. So 17 ASCII bytes and
    // nine such characters (18 bytes) exceed the limit, while 16 and eight (16 bytes) pass below.
    const Case cases[] = {
        {"a user name for a password-only unit", {"k4.bin", "admin", std::nullopt}, false},
        {"17 bytes of user name", {"fw.bin", std::string(17, 'u'), std::nullopt}, true},
        {"9 two-byte characters of password", {"fw.bin", std::nullopt, "あいうえおかきくけ"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fake services are shared across iterations, so the recorded messages are cleared to
        // make each case count only its own.
        fake.messages.shown.clear();
        CliFirmwareDialogs dialogs(fake.services.texts, fake.messages, progress.file(), false);
        dialogs.setOptions(c.options);
        const auto in = c.withUser ? dialogs.chooseFirmwareWithLogin(presets("admin", "qxv"))
                                   : dialogs.chooseFirmwareWithPassword(presets("", "JD-K4"));
        EXPECT_FALSE(in);
        EXPECT_TRUE(dialogs.refused());
        ASSERT_EQ(fake.messages.shown.size(), 1u);
        EXPECT_EQ(fake.messages.shown[0].text.find("[CLI."), std::string::npos) << fake.messages.shown[0].text;
    }
    CliFirmwareDialogs dialogs(fake.services.texts, fake.messages, progress.file(), false);
    dialogs.setOptions({"fw.bin", std::string(16, 'u'), "あいうえおかきく"}); // exactly 16 bytes each
    EXPECT_TRUE(dialogs.chooseFirmwareWithLogin(presets("admin", "qxv")));
}

TEST_F(FirmwareCli, ExitCodesOfTheWholeCommand) {
    // A 1024-byte image with the JD-K4 signature copied in at kSignatureOffset. plain.bin and
    // empty.bin carry no signature.
    std::string image(1024, '\x11');
    std::copy(kJdK4Signature.begin(), kJdK4Signature.end(), image.begin() + kSignatureOffset);
    test::writeAll(dir / "k4.bin", image);
    test::writeAll(dir / "plain.bin", "not an image");
    test::writeAll(dir / "empty.bin", "");
    const std::string k4 = (dir / "k4.bin").string(), plain = (dir / "plain.bin").string();

    // The same scripted request gets a reply ending in 0x00, which maps to kExitOk, and then one
    // ending in 0x02, which maps to kExitUnitError.
    fake.links.script({{100, {0x88, 0xC3, 0x00}}});
    EXPECT_EQ(firmwareExitCode(run(model::QmyNc8, {plain})), kExitOk);
    fake.links.script({{100, {0x88, 0xC3, 0x02}}});
    EXPECT_EQ(firmwareExitCode(run(model::QmyNc8, {plain})), kExitUnitError);
    // A failing FTP connect turns the QmyNc8 run into a unit error. The JdK4 run right after it
    // still succeeds while the failure is scripted, so that path does not use ftpConnect.
    fake.firmwareLinks.ftpConnect = {false, 10113, "", ""};
    EXPECT_EQ(firmwareExitCode(run(model::QmyNc8, {plain})), kExitUnitError);
    EXPECT_EQ(firmwareExitCode(run(model::JdK4, {k4})), kExitOk);
    EXPECT_EQ(firmwareExitCode(run(model::JdK4, {plain})), kExitBadInput) << "10133";
    EXPECT_EQ(firmwareExitCode(run(model::JdK4, {(dir / "empty.bin").string()})), kExitBadInput);
    // The JD-K4 image offered to a Kz300 unit is bad input, just like a plain or empty file
    // offered to JdK4.
    EXPECT_EQ(firmwareExitCode(run(model::Kz300, {k4})), kExitBadInput) << "10128";
    // From here on, the loader peer answers every request whose second byte is 0x61 with a refusal
    // and leaves all other requests to acceptingUnit.
    fake.firmwareLinks.loaderPeer = [](const std::vector<std::uint8_t>& r) -> std::optional<std::vector<std::uint8_t>> {
        if (r[1] == 0x61)
            return std::vector<std::uint8_t>{0x88, 0xE1, 0x05};
        return test::FakeFirmwareLinks::acceptingUnit(r);
    };
    EXPECT_EQ(firmwareExitCode(run(model::JdK4, {k4})), kExitUnitError) << "-3";
    // The link open fails once. Resetting ftpConnect means the exit code reflects only that open
    // failure.
    fake.links.failNextOpen();
    fake.firmwareLinks.ftpConnect = {};
    EXPECT_EQ(firmwareExitCode(run(model::QmyNc8, {plain})), kExitLinkFailed);
}

TEST_F(FirmwareCli, ProgressIsABarOnATerminalAndOneLineElsewhere) {
    std::string image(1000, '\x22');
    std::copy(kJdK4Signature.begin(), kJdK4Signature.end(), image.begin() + kSignatureOffset);
    test::writeAll(dir / "k4.bin", image);
    run(model::JdK4, {(dir / "k4.bin").string()});
    // Off a terminal, the whole transfer writes one formatted line with both counts at 1000,
    // ending in a newline.
    EXPECT_EQ(progress.text(), formatText(fake.services.texts.text("CLI.firmware.sent"), {"1000", "1000"}) + "\n");

    Capture terminal;
    TransferProgress bar(fake.services.texts, terminal.file(), true);
    bar.show(0, 1000);
    bar.show(256, 1000);
    bar.show(256, 1000); // nothing new: no redraw
    bar.show(1000, 1000);
    bar.finish();
    const std::string drawn = terminal.text();
    // Three carriage returns for three drawn states (0, 256 and 1000) show that the repeated 256
    // was skipped. 256 of 1000 is 25.6%, drawn as " 25%", so the percentage is rounded down.
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), '\r'), 3);
    EXPECT_NE(drawn.find(" 25%"), std::string::npos) << drawn;
    EXPECT_NE(drawn.find("100%"), std::string::npos) << drawn;
    // finish() ends the bar with a newline so later output starts on a fresh line.
    EXPECT_EQ(drawn.back(), '\n');
}

} // namespace
} // namespace orvex::cli
