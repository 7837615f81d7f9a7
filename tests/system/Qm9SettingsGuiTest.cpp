// Command 32795 in the real window against orvex-sim: the main window's search and settings
// command on a QM9 CPU ('Q') and a QM9 CNX2 cassette ('S'), dialog 180 answered by a timer that
// plays the operator, writes the same frame as `orvex-cli settings write` with the same values on
// a second simulator holding the same unit (the seven timed bytes apart). Loopback only.
#include "TempDir.h"
#include "core/commands/CommandIds.h"
#include "core/commset/CommsetFamilies.h"
#include "core/commset/SettingsUnitSide.h"
#include "gui/app/OrvexApp.h"
#include "gui/commset/QM9CNX2CommSetDlg.h"
#include "gui/mainwnd/CMainFrame.h"
#include "gui/mainwnd/COrvexView.h"
#include "gui/widgets/Ipv4Edit.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace orvex {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// A /24 of 127.0.0.0/8 of this run, so that parallel runs never answer each other.
std::string loopbackBlock() {
    std::random_device rd;
    std::uniform_int_distribution<int> a(64, 250), b(1, 250);
    return "127." + std::to_string(a(rd)) + "." + std::to_string(b(rd));
}

std::uint32_t ipv4(const std::string& dotted) {
    std::uint32_t v = 0;
    std::istringstream in(dotted);
    std::string part;
    while (std::getline(in, part, '.'))
        v = v << 8 | static_cast<std::uint32_t>(std::stoul(part));
    return v;
}

// orvex-sim on one loopback address for at most two minutes, stopped when the object goes.
class Simulator {
public:
    Simulator(const std::string& address, const fs::path& units, const fs::path& log) : m_log(log) {
        m_process.setProgram(QStringLiteral(ORVEX_SIM));
        m_process.setArguments({QStringLiteral("--listen"), QString::fromStdString(address), QStringLiteral("--units"),
                                QString::fromStdString(units.string()), QStringLiteral("--log"),
                                QString::fromStdString(log.string()), QStringLiteral("--duration"),
                                QStringLiteral("120")});
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setReadChannel(QProcess::StandardError);
        m_process.start();
        // The simulator says on its error output when it listens.
        while (m_process.waitForReadyRead(10000)) {
            m_started = m_process.readAllStandardError().contains("listening");
            if (m_started)
                break;
        }
    }
    ~Simulator() {
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    bool started() const { return m_started; }
    // The settings-write frames ('Q') the simulator received, in order.
    std::vector<Bytes> writes() const {
        std::vector<Bytes> frames;
        std::ifstream in(m_log);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string time, from, hex;
            words >> time >> from;
            Bytes bytes;
            while (words >> hex)
                bytes.push_back(static_cast<std::uint8_t>(std::stoul(hex, nullptr, 16)));
            if (bytes.size() > 2 && bytes[0] == 0x88 && bytes[1] == 'Q')
                frames.push_back(bytes);
        }
        return frames;
    }

private:
    QProcess m_process;
    fs::path m_log;
    bool m_started = false;
};

// The frame without its seven timed bytes (local date and time, language) after the gateway.
Bytes untimed(Bytes frame) {
    if (frame.size() < 11)
        return frame;
    const std::size_t n = frame[9];
    const std::size_t o = 11 + n + frame[10 + n];
    if (frame.size() >= o + 20)
        frame.erase(frame.begin() + static_cast<std::ptrdiff_t>(o + 13),
                    frame.begin() + static_cast<std::ptrdiff_t>(o + 20));
    return frame;
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The store of one program: directed mode to `address`, Japanese.
std::string settingsIni(const std::string& address) {
    return "[Enviroment]\nuse_checkflg=1\nipaddress=" + std::to_string(static_cast<std::int32_t>(ipv4(address))) +
           "\nLanguage=0\nLangCheck=2\n";
}

struct Case {
    std::uint8_t code;
    const char* unitSettings; // what the simulated unit holds besides its defaults
};

TEST(Qm9SettingsGui, TheWindowWritesWhatTheCommandLineWrites) {
    const Case cases[] = {{'Q', R"({"baudCode": 4})"},
                          {'S', R"({"baudCode": 4, "serverPort2": 9600, "useUnitTable": 1, "endCode": 2})"}};
    const std::string block = loopbackBlock();
    int host = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.code));
        test::TempDir dir;
        const std::string mac = "02:00:00:00:56:01";
        writeFile(dir / "units.json", std::string(R"([{"modelCode": ")") + static_cast<char>(c.code) +
                                          R"(", "unitName": "UNIT", "macAddress": ")" + mac + R"(", "settings": )" +
                                          c.unitSettings + "}]");
        const std::string cliAddress = block + "." + std::to_string(host++);
        const std::string guiAddress = block + "." + std::to_string(host++);

        // The command line on one simulator: a TCP VORLINKS client from source port 6000 to
        // 10.1.2.3:7000 with idle time 30 s.
        Simulator cliSim(cliAddress, dir / "units.json", dir / "cli-sim.log");
        ASSERT_TRUE(cliSim.started());
        writeFile(dir / "changes.json",
                  R"({"connectionFlags": 1, "peerAddress": "10.1.2.3", "peerPort": 7000, "localPort": 6000,)"
                  R"( "clientIdleTime": 30})");
        fs::create_directories(dir / "cli");
        writeFile(dir / "cli" / "settings.ini", settingsIni(cliAddress));
        QProcess cli;
        cli.setWorkingDirectory(QString::fromStdString((dir / "cli").string()));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVEX_SETTINGS"), QString::fromStdString((dir / "cli" / "settings.ini").string()));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((dir / "cli" / "config").string()));
        cli.setProcessEnvironment(env);
        cli.start(QStringLiteral(ORVEX_CLI),
                  {QStringLiteral("--to"), QString::fromStdString(cliAddress), QStringLiteral("settings"),
                   QStringLiteral("write"), QString::fromStdString(mac),
                   QString::fromStdString((dir / "changes.json").string())});
        ASSERT_TRUE(cli.waitForFinished(60000));
        EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        const std::vector<Bytes> fromCli = cliSim.writes();
        ASSERT_EQ(fromCli.size(), 1u);

        // The window on another simulator holding the same unit.
        Simulator guiSim(guiAddress, dir / "units.json", dir / "gui-sim.log");
        ASSERT_TRUE(guiSim.started());
        writeFile(dir / "gui.ini", settingsIni(guiAddress));
        OrvexApp app({(dir / "gui.ini").string(), ORVEX_LANG_DIR});
        ASSERT_TRUE(app.start());
        CMainFrame& frame = *app.mainFrame();
        auto* view = qobject_cast<COrvexView*>(frame.centralWidget());
        ASSERT_NE(view, nullptr);
        frame.dispatch(cmdid::Search);
        ASSERT_EQ(app.state().units.unitCount(), 1u);
        view->selectRow(0);

        // The operator: the same values in dialog 180, then OK; OK in every message box.
        int dialogs = 0;
        std::vector<std::string> messages;
        QTimer operatorTimer;
        QObject::connect(&operatorTimer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* d = qobject_cast<QM9CNX2CommSetDlg*>(modal)) {
                ++dialogs;
                d->findChild<QComboBox*>(QStringLiteral("c1029"))->setCurrentIndex(1);
                d->findChild<Ipv4Edit*>(QStringLiteral("c1156"))->setAddress(ipv4("10.1.2.3"));
                d->findChild<QLineEdit*>(QStringLiteral("c1157"))->setText(QStringLiteral("7000"));
                d->findChild<QLineEdit*>(QStringLiteral("c1158"))->setText(QStringLiteral("6000"));
                d->findChild<QLineEdit*>(QStringLiteral("c1159"))->setText(QStringLiteral("30"));
                d->findChild<QPushButton*>(QStringLiteral("c1"))->click();
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                messages.push_back(box->text().toStdString());
                box->buttons().front()->click();
            } else if (modal) {
                ADD_FAILURE() << "unexpected dialog " << modal->metaObject()->className();
                modal->close();
            }
        });
        operatorTimer.start(20);
        frame.dispatch(cmdid::CommSettings);
        operatorTimer.stop();
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(messages, std::vector<std::string>{app.texts().text(10124)});

        const std::vector<Bytes> fromGui = guiSim.writes();
        ASSERT_EQ(fromGui.size(), 1u);
        EXPECT_EQ(untimed(fromGui[0]), untimed(fromCli[0]));
        EXPECT_EQ(fromGui[0].size(), fromCli[0].size());

        const auto written = parseSettingsFrame(*commsetFamilyFor(c.code), fromGui[0], CommSettings{});
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(written->settings.baudCode, 0);
        EXPECT_EQ(written->settings.serverPort, 6000);
        EXPECT_EQ(written->settings.localPort, 6000);
        EXPECT_EQ(written->settings.serverIdleTime, 30);
        EXPECT_EQ(written->settings.clientIdleTime, 30);
        EXPECT_EQ(written->settings.peerAddress, ipv4("10.1.2.3"));
    }
}

} // namespace
} // namespace orvex
