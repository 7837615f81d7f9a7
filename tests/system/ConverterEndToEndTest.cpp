// Command 32795 end to end on a simulated signal converter: the main window's command path (the
// command target, the Qt dialogs, dialog 153 with the operator pressing OK) against orvex-sim on a
// loopback address of the test's own, then `orvex-cli settings write` with the same values
// against a fresh simulator: both write frames are the same bytes.
#include "ChildProcess.h"
#include "EnvGuard.h"
#include "FakeServices.h"
#include "TempDir.h"
#include "core/commands/CommandIds.h"
#include "core/commset/ConverterForm.h"
#include "core/protocol/Search.h"
#include "core/settings/EnvironmentSettings.h"
#include "core/settings/SettingsKeys.h"
#include "core/util/SteadyClock.h"
#include "core/util/TextFunctions.h"
#include "gui/commset/ChangeCommsetDlg.h"
#include "gui/commset/CommsetCommands.h"
#include "gui/commset/QtCommsetDialogs.h"
#include "services/UdpLinkFactory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace orvex {
namespace {

using namespace converter;

constexpr const char* kMac = "02:00:00:00:57:01";
// A converter of version 1.3 (the protocol can be chosen) with its own values on both ports.
constexpr const char* kUnits = R"([{"modelCode": "@", "unitName": "CONV", "macAddress": "02:00:00:00:57:01",
    "firmwareVersion": "0103", "settings": {"serverPort": 9001, "serverPort2": 9002, "receiveTimeout": 1500,
    "serverIdleTime2": 30, "baudCode2": 4, "serialFormat2": 13, "endCode2": 2, "delayLoopCount": 6}}])";
// What the operator does in the dialog, as the command line's changes.
constexpr const char* kChanges = R"({"protocolFlags": 129, "endCode": 1, "serverPort2": 9500,
    "receiveTimeout2": 60100})";

struct FixedSelection : UnitSelection {
    const UnitRecord* unit = nullptr;
    const UnitRecord* selectedUnit() const override { return unit; }
};

// A /24 of 127.0.0.0/8 of this run's own, so parallel runs do not answer each other.
std::string loopbackAddress() {
    std::random_device seed;
    std::mt19937 rng(seed());
    return "127." + std::to_string(64 + rng() % 187) + "." + std::to_string(1 + rng() % 250) + ".2";
}

// orvex-sim on the address for at most a minute, stopped when the object goes.
std::unique_ptr<test::ChildProcess> startSimulator(const std::string& address, const std::filesystem::path& units,
                                                   const std::filesystem::path& log) {
    auto sim = std::make_unique<test::ChildProcess>(std::vector<std::string>{ORVEX_BIN_DIR "/orvex-sim", "--listen",
                                                                             address, "--units", units.string(),
                                                                             "--log", log.string(), "--duration", "60"},
                                                    2);
    EXPECT_TRUE(sim->waitForLine("orvex-sim: listening")) << sim->transcript();
    return sim;
}

// The settings-write frames ('Q') the simulator received, as hex texts.
std::vector<std::string> writeFrames(const std::filesystem::path& log) {
    std::vector<std::string> frames;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string when, from, mark, letter;
        fields >> when >> from >> mark >> letter;
        if (mark == "88" && letter == "51")
            frames.push_back(line.substr(line.find(" 88 51")));
    }
    return frames;
}

TEST(ConverterEndToEnd, WindowAndCommandLineWriteTheSameFrame) {
    test::TempDir dir;
    test::EnvGuard handoff("ORVEX_HANDOFF_DIR", dir.path().string()); // no service file
    const std::string address = loopbackAddress();
    std::ofstream(dir / "units.json") << kUnits;
    std::ofstream(dir / "changes.json") << kChanges;

    // The window's side: a directed search for the converter, then command 32795 on it.
    {
        const auto sim = startSimulator(address, dir / "units.json", dir / "window.log");
        test::FakeServices fake;
        std::uint32_t to = 0;
        ASSERT_TRUE(parseIpv4(address, to));
        keys::UseCheckFlg.write(fake.settings, 1);
        keys::IpAddress.write(fake.settings, static_cast<int>(to));
        SteadyClock clock;
        UdpLinkFactory links(fake.settings, fake.messages, fake.services.texts);
        const Services services{fake.settings, fake.messages,       clock,      links,        fake.platform,
                                fake.waitUi,   fake.services.texts, fake.files, fake.printer, fake.firmwareLinks,
                                fake.changeLog};
        RunState state;
        loadEnvironment(fake.settings, state.env);
        UnitSink rows;
        ASSERT_TRUE(searchUnits(services, state, rows));
        ASSERT_EQ(state.units.unitCount(), 1);
        FixedSelection selection;
        selection.unit = state.units.unitAt(0);

        QtCommsetDialogs dialogs(services, nullptr);
        int opened = 0;
        dialogs.setRunner([&](QDialog& d) {
            ++opened;
            auto& dlg = dynamic_cast<ChangeCommsetDlg&>(d);
            auto* protocol = dlg.findChild<QComboBox*>(QStringLiteral("c1062"));
            EXPECT_TRUE(protocol->isEnabled());
            protocol->setCurrentIndex(kProtocolModbus);
            dlg.findChild<QRadioButton*>(QStringLiteral("c1139"))->click();
            dlg.findChild<QTabBar*>(QStringLiteral("c1084"))->setCurrentIndex(kCom2);
            dlg.findChild<QLineEdit*>(QStringLiteral("c1071"))->setText(QStringLiteral("9500"));
            dlg.findChild<QCheckBox*>(QStringLiteral("c1093"))->click();
            dlg.findChild<QLineEdit*>(QStringLiteral("c1070"))->setText(QStringLiteral("160"));
            dlg.setResult(-1);
            dlg.findChild<QPushButton*>(QStringLiteral("c1"))->click();
            return dlg.result() == QDialog::Accepted;
        });
        CommsetCommands commands(services, state, selection, dialogs);
        ASSERT_TRUE(commands.commandEnabled(cmdid::CommSettings));
        commands.runCommand(cmdid::CommSettings);
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(fake.messages.numbers(), std::vector<int>{10124});
    }

    // The command line's side, on a simulator that starts from the same unit file.
    {
        const auto sim = startSimulator(address, dir / "units.json", dir / "cli.log");
        std::ofstream(dir / "settings.ini") << "";
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVEX_SETTINGS"), QString::fromStdString((dir / "settings.ini").string()));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((dir / "config").string()));
        cli.setProcessEnvironment(env);
        cli.setWorkingDirectory(QString::fromStdString(dir.path().string()));
        cli.start(QStringLiteral(ORVEX_BIN_DIR "/orvex-cli"),
                  {QStringLiteral("--to"), QString::fromStdString(address), QStringLiteral("settings"),
                   QStringLiteral("write"), QLatin1String(kMac),
                   QString::fromStdString((dir / "changes.json").string())});
        ASSERT_TRUE(cli.waitForFinished(60000));
        EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    }

    const std::vector<std::string> window = writeFrames(dir / "window.log");
    const std::vector<std::string> commandLine = writeFrames(dir / "cli.log");
    ASSERT_EQ(window.size(), 1u);
    ASSERT_EQ(commandLine.size(), 1u);
    EXPECT_EQ(window[0], commandLine[0]);
}

} // namespace
} // namespace orvex
