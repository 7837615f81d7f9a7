// Command 32795 in the window against orvex-sim, beside `orvex-cli settings write`: for a JD-K4,
// a PX8N-NU and a PX5N-Y, the operator's edits in dialogs 175, 187 and 189 (played on the real
// window, through its menu command, its Qt dialogs and its message boxes) give the same write
// frame as the command line with the same values, the timed bytes apart. Each side talks to a
// simulator of its own on a loopback address, both started with the same units. A value the
// dialog refuses is refused by the command line too, with the same message, and nothing is sent.
#include "TempDir.h"
#include "core/commands/CommandIds.h"
#include "core/util/StringTable.h"
#include "core/util/TextFunctions.h"
#include "gui/app/OrvexApp.h"
#include "gui/mainwnd/CMainFrame.h"
#include "gui/mainwnd/COrvexView.h"
#include "gui/widgets/Ipv4Edit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace orvex {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The units both simulators start with: what the dialogs open on is not what they write.
constexpr const char* kUnits = R"([
  {"modelCode": "T", "unitName": "JDK4", "macAddress": "02:00:00:00:75:01", "ipAddress": "192.168.1.41",
   "settings": {"protocolFlags": 4, "connectionFlags": 1, "serverPort": 5000, "localPort": 0, "stationNumber": 1,
                "protocolCode": 0, "continuousOutput": 0, "operatingMode": 0, "outputRegister": 100}},
  {"modelCode": "U", "unitName": "PX8N", "macAddress": "02:00:00:00:75:02", "ipAddress": "192.168.1.42",
   "settings": {"protocolFlags": 129, "connectionFlags": 128, "peerPort": 0, "localPort": 0}},
  {"modelCode": "Y", "unitName": "PX5N", "macAddress": "02:00:00:00:75:03", "ipAddress": "192.168.1.43",
   "settings": {"protocolFlags": 0, "connectionFlags": 2, "serverPort": 80}}
])";

std::string loopbackBlock() {
    std::mt19937 rng(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                           (QCoreApplication::applicationPid() * 7919)));
    return "127." + std::to_string(std::uniform_int_distribution<int>(64, 250)(rng)) + "." +
           std::to_string(std::uniform_int_distribution<int>(1, 250)(rng));
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// orvex-sim on one address, logging what it receives; stopped when the test ends.
class Sim {
public:
    Sim(const std::string& address, const fs::path& folder) : m_log(folder / ("sim-" + address + ".log")) {
        const fs::path units = folder / "units.json";
        writeFile(units, kUnits);
        m_process.start(QStringLiteral(ORVEX_SIM_PATH),
                        {QStringLiteral("--listen"), QString::fromStdString(address), QStringLiteral("--units"),
                         QString::fromStdString(units.string()), QStringLiteral("--log"),
                         QString::fromStdString(m_log.string()), QStringLiteral("--duration"), QStringLiteral("120")});
        m_process.setReadChannel(QProcess::StandardError);
        m_started = m_process.waitForStarted(10000);
        // It says when it listens.
        QByteArray said;
        while (m_started && !said.contains("listening")) {
            m_started = m_process.waitForReadyRead(10000);
            said += m_process.readAllStandardError();
        }
    }
    ~Sim() {
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
    }
    bool started() const { return m_started; }

    // The settings writes ('Q', 'S') received for a unit, in arrival order.
    std::vector<Bytes> writesFor(const std::array<std::uint8_t, 6>& mac) const {
        std::vector<Bytes> frames;
        std::ifstream in(m_log);
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string time, from, hex;
            words >> time >> from;
            Bytes bytes;
            while (words >> hex)
                bytes.push_back(static_cast<std::uint8_t>(std::stoul(hex, nullptr, 16)));
            if (bytes.size() > 9 && (bytes[1] == 'Q' || bytes[1] == 'S') &&
                std::equal(mac.begin(), mac.end(), bytes.begin() + 3))
                frames.push_back(bytes);
        }
        return frames;
    }

private:
    fs::path m_log;
    QProcess m_process;
    bool m_started = false;
};

struct CliRun {
    int exitCode = -1;
    std::string err;
};

// orvex-cli with a settings file and a working folder of its own ("ox1374.ini" in it lists the
// PX8N-NU).
CliRun runCli(const fs::path& folder, const std::string& address, const std::string& mac, const std::string& json) {
    const fs::path changes = folder / "changes.json";
    writeFile(changes, json);
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORVEX_SETTINGS"), QString::fromStdString((folder / "cli.ini").string()));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((folder / "config").string()));
    cli.setProcessEnvironment(env);
    cli.setWorkingDirectory(QString::fromStdString(folder.string()));
    cli.start(QStringLiteral(ORVEX_CLI_PATH),
              {QStringLiteral("--to"), QString::fromStdString(address), QStringLiteral("settings"),
               QStringLiteral("write"), QString::fromStdString(mac), QString::fromStdString(changes.string())});
    if (!cli.waitForFinished(60000))
        cli.kill();
    return {cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1, cli.readAllStandardError().toStdString()};
}

// Plays the operator on whatever modal window comes up while a command runs: the settings
// dialog gets the edits and "更新"; a message box is noted and closed with its first button.
class Operator {
public:
    using Edit = std::function<void(QDialog&)>;

    Operator() {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { act(); });
        m_timer.start();
    }
    void expect(const QString& dialogName, Edit edit) {
        m_dialog = dialogName;
        m_edit = std::move(edit);
        m_played = false;
    }
    bool played() const { return m_played; }
    std::vector<std::string> messages;

private:
    // Each answer is its own event, so that a window it opens (a refusal, the outcome) is seen
    // by the next tick.
    void act() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == m_answering)
            return;
        m_answering = modal;
        QTimer::singleShot(0, modal, [this, modal] { answer(modal); });
    }
    void answer(QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages.push_back(box->text().toStdString());
            box->buttons().first()->click();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->objectName() == m_dialog) {
            m_answering = nullptr;
            if (m_played) {
                // Still open after "更新": refused. Cancel, so that the test ends.
                dialog->findChild<QAbstractButton*>(QStringLiteral("c2"))->click();
                return;
            }
            m_played = true;
            m_edit(*dialog);
            dialog->findChild<QAbstractButton*>(QStringLiteral("c1"))->click();
        } else if (auto* other = qobject_cast<QDialog*>(modal)) {
            // Not expected: noted and closed, so that the test ends.
            messages.push_back("unexpected window " + other->objectName().toStdString());
            other->reject();
        }
    }

    QTimer m_timer;
    QPointer<QWidget> m_answering;
    QString m_dialog;
    Edit m_edit;
    bool m_played = false;
};

template <class W> W* control(QDialog& d, int id) {
    return d.findChild<W*>(QStringLiteral("c%1").arg(id));
}

void typeInto(QDialog& d, int id, const QString& text) {
    auto* box = control<QLineEdit>(d, id);
    box->selectAll();
    box->del();
    QTest::keyClicks(box, text);
}

struct FamilyCase {
    const char* name;
    std::array<std::uint8_t, 6> mac;
    const char* dialog;
    Operator::Edit edit;
    std::string json; // the same values for the command line
};

std::string hex(const Bytes& bytes) {
    std::string text;
    char part[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(part, sizeof part, "%02X ", b);
        text += part;
    }
    return text;
}

// The bytes of a frame that carry the local date and time (timed frames only): after the
// identity part, o = 11 + N + M.
Bytes withoutTime(Bytes frame, bool timed) {
    if (timed && frame.size() > 10) {
        const std::size_t n = frame[9];
        const std::size_t m = frame.size() > 10 + n ? frame[10 + n] : 0;
        const std::size_t o = 11 + n + m;
        for (std::size_t i = o + 13; i < o + 19 && i < frame.size(); ++i)
            frame[i] = 0;
    }
    return frame;
}

TEST(CommsetGuiMeters, WindowAndCommandLineWriteTheSameFrames) {
    const std::vector<FamilyCase> cases = {
        {"JD-K4",
         {0x02, 0x00, 0x00, 0x00, 0x75, 0x01},
         "D175",
         [](QDialog& d) {
             typeInto(d, 1107, QStringLiteral("10001"));
             control<QComboBox>(d, 1101)->setCurrentIndex(1); // iQSS: MC protocol, continuous output on
             typeInto(d, 1152, QStringLiteral("12"));
             typeInto(d, 1151, QStringLiteral("8000"));
         },
         // What the dialog puts in by itself (iQSS mode's MC protocol and continuous output, the
         // mode bytes 0x84 and 0) is left to the family's confirm column.
         R"({"operatingMode": 1, "serverPort": 10001, "stationNumber": 12, "outputRegister": 8000})"},
        {"PX8N-NU",
         {0x02, 0x00, 0x00, 0x00, 0x75, 0x02},
         "D187",
         [](QDialog& d) {
             control<QComboBox>(d, 1101)->setCurrentIndex(1); // UDP again; VORLINKS as opened
             control<Ipv4Edit>(d, 1106)->setAddress(0x0A000007);
             typeInto(d, 1105, QStringLiteral("2000"));
             typeInto(d, 1104, QStringLiteral("1500"));
         },
         // connectionFlags 0 comes from the family's confirm column.
         R"({"protocolFlags": 128, "peerAddress": "10.0.0.7", "peerPort": 2000, "localPort": 1500})"},
        {"PX5N-Y",
         {0x02, 0x00, 0x00, 0x00, 0x75, 0x03},
         "D189",
         [](QDialog& d) {
             typeInto(d, 1052, QStringLiteral("8080a"));
             control<QAbstractButton>(d, 1152)->click(); // web server off: system web off too
         },
         R"({"serverPort": 8080, "protocolFlags": 8, "connectionFlags": 0})"},
    };

    test::TempDir tmp;
    const fs::path guiFolder = tmp.path() / "gui", cliFolder = tmp.path() / "cli";
    fs::create_directories(guiFolder / "modules");
    fs::create_directories(cliFolder);
    writeFile(guiFolder / "ox1374.ini", "");
    writeFile(cliFolder / "ox1374.ini", "");
    const std::string block = loopbackBlock();
    const std::string guiAddress = block + ".2", cliAddress = block + ".3";
    std::uint32_t guiTarget = 0;
    ASSERT_TRUE(parseIpv4(guiAddress, guiTarget));
    // Directed mode to the window's simulator, as --to is for the command line; Japanese on both
    // sides (the timed frame carries the language).
    writeFile(guiFolder / "gui.ini", "[Lang]\nVersion=320\n[Enviroment]\nLanguage=0\nuse_checkflg=1\nipaddress=" +
                                         std::to_string(static_cast<std::int32_t>(guiTarget)) + "\n");
    writeFile(cliFolder / "cli.ini", "[Enviroment]\nLanguage=0\n");

    Sim guiSim(guiAddress, guiFolder);
    Sim cliSim(cliAddress, cliFolder);
    ASSERT_TRUE(guiSim.started() && cliSim.started());

    OrvexApp app({(guiFolder / "gui.ini").string(), (guiFolder / "modules").string()});
    ASSERT_TRUE(app.start(true));
    app.state().workingDirectory = guiFolder;
    CMainFrame& frame = *app.mainFrame();
    auto* view = qobject_cast<COrvexView*>(frame.centralWidget());
    ASSERT_NE(view, nullptr);
    Operator op;
    frame.dispatch(cmdid::Search);
    EXPECT_TRUE(op.messages.empty());
    ASSERT_EQ(app.state().units.unitCount(), 3);
    for (const FamilyCase& c : cases) {
        SCOPED_TRACE(c.name);
        int row = -1;
        for (int i = 0; i < app.state().units.unitCount(); ++i)
            if (app.state().units.unitAt(i)->macAddress == c.mac)
                row = i;
        ASSERT_GE(row, 0);
        view->selectRow(row);
        ASSERT_TRUE(frame.commandAction(cmdid::CommSettings)->isEnabled());
        op.messages.clear();
        op.expect(QString::fromLatin1(c.dialog), c.edit);
        frame.dispatch(cmdid::CommSettings);
        EXPECT_TRUE(op.played());
        EXPECT_EQ(op.messages, std::vector<std::string>{app.texts().text(10124)});

        char mac[18];
        std::snprintf(mac, sizeof mac, "%02X:%02X:%02X:%02X:%02X:%02X", c.mac[0], c.mac[1], c.mac[2], c.mac[3],
                      c.mac[4], c.mac[5]);
        const CliRun cli = runCli(cliFolder, cliAddress, mac, c.json);
        EXPECT_EQ(cli.exitCode, 0) << cli.err;

        const std::vector<Bytes> gui = guiSim.writesFor(c.mac), line = cliSim.writesFor(c.mac);
        ASSERT_EQ(gui.size(), 1u);
        ASSERT_EQ(line.size(), 1u);
        const bool timed = std::string(c.name) == "JD-K4";
        EXPECT_EQ(hex(withoutTime(gui[0], timed)), hex(withoutTime(line[0], timed)));
    }

    // The command line refuses what the dialog refuses, with its message, and sends nothing.
    const StringTable& ja = StringTable::builtinJapanese();
    const std::array<std::uint8_t, 6> jdk4 = cases[0].mac;
    const CliRun refused = runCli(cliFolder, cliAddress, "02:00:00:00:75:01", R"({"serverPort": 45237})");
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find(ja.text(61285)), std::string::npos) << refused.err;
    const CliRun equalPorts =
        runCli(cliFolder, cliAddress, "02:00:00:00:75:01", R"({"serverPort": 6000, "localPort": 6000})");
    EXPECT_EQ(equalPorts.exitCode, 2);
    EXPECT_NE(equalPorts.err.find(ja.text(61290).substr(0, ja.text(61290).find('\n'))), std::string::npos)
        << equalPorts.err;
    const CliRun px5n = runCli(cliFolder, cliAddress, "02:00:00:00:75:03", R"({"serverPort": 1023})");
    EXPECT_EQ(px5n.exitCode, 2);
    EXPECT_NE(px5n.err.find(ja.text(61300)), std::string::npos) << px5n.err;
    EXPECT_EQ(cliSim.writesFor(jdk4).size(), 1u);
    EXPECT_EQ(cliSim.writesFor(cases[2].mac).size(), 1u);
}

} // namespace
} // namespace orvex
