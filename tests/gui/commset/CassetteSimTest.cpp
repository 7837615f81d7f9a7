// Command 32795 end to end on a simulated QM-Y NC8 cassette: the real window searches a directed
// loopback address where orvex-sim answers, and the operator edits the TCP form, switches to the
// UDP form and presses Update. `orvex-cli settings write` with the same values against the same
// unit sends the very same frame. Only loopback is used.
#include "TempDir.h"
#include "core/commands/CommandIds.h"
#include "core/commset/CommsetFamilies.h"
#include "core/commset/SettingsUnitSide.h"
#include "core/settings/SettingsKeys.h"
#include "gui/app/OrvexApp.h"
#include "gui/mainwnd/CMainFrame.h"
#include "gui/mainwnd/COrvexView.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <unistd.h>

namespace orvex {
namespace {

namespace fs = std::filesystem;

const QString kBinDir = QStringLiteral(ORVEX_BIN_DIR);
const char* const kMac = "02:00:00:00:13:31";

// A loopback address of this run's own, so that parallel runs do not answer each other.
QString loopbackAddress() {
    std::mt19937 rng(static_cast<unsigned>(::getpid()) * 7919u + static_cast<unsigned>(std::random_device{}()));
    std::uniform_int_distribution<int> part(2, 250);
    return QStringLiteral("127.%1.%2.%3").arg(part(rng)).arg(part(rng)).arg(part(rng));
}

void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// orvex-sim with one cassette on `address`, stopped (SIGTERM) when it goes; it stops by itself
// after a minute in any case.
class Simulator {
public:
    Simulator(const QString& address, const fs::path& units, const fs::path& log) {
        m_process.start(kBinDir + QStringLiteral("/orvex-sim"),
                        {QStringLiteral("--listen"), address, QStringLiteral("--units"),
                         QString::fromStdString(units.string()), QStringLiteral("--log"),
                         QString::fromStdString(log.string()), QStringLiteral("--duration"), QStringLiteral("60")});
        m_process.setReadChannel(QProcess::StandardError);
        m_started = m_process.waitForStarted(10000);
        // The simulator says on standard error when it listens.
        QByteArray said;
        while (m_started && !said.contains("listening")) {
            if (!m_process.waitForReadyRead(10000))
                m_started = false;
            said += m_process.readAllStandardError();
        }
    }
    ~Simulator() {
        m_process.terminate();
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished(10000);
    }
    bool started() const { return m_started; }

private:
    QProcess m_process;
    bool m_started = false;
};

// The settings-write frames ('Q' or 'S') the simulator logged.
std::vector<QByteArray> loggedWrites(const fs::path& log) {
    std::vector<QByteArray> frames;
    QFile file(QString::fromStdString(log.string()));
    if (!file.open(QIODevice::ReadOnly))
        return frames;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 4)
            continue;
        QByteArray bytes;
        for (qsizetype i = 2; i < fields.size(); ++i)
            bytes.append(static_cast<char>(fields[i].toInt(nullptr, 16)));
        if (static_cast<std::uint8_t>(bytes[0]) == 0x88 && (bytes[1] == 'Q' || bytes[1] == 'S'))
            frames.push_back(bytes);
    }
    return frames;
}

std::uint32_t addressValue(const QString& dotted) {
    std::uint32_t v = 0;
    for (const QString& part : dotted.split(u'.'))
        v = v << 8 | static_cast<std::uint32_t>(part.toUInt());
    return v;
}

// Plays the operator on whatever modal window is up: the TCP form gets server port 9300 and the
// protocol UDP, the UDP form general-purpose mode and destination port 0, then Update; message
// boxes are read and closed.
class Operator {
public:
    Operator() {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { act(); });
        m_timer.start(20);
    }
    std::vector<QString> forms;
    std::vector<QString> messages;

private:
    void act() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || dialog == m_last)
            return;
        m_last = dialog;
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            messages.push_back(box->text());
            box->accept();
            return;
        }
        forms.push_back(dialog->objectName());
        auto* protocol = dialog->findChild<QComboBox*>(QStringLiteral("c1101"));
        if (dialog->objectName() == QStringLiteral("D143") && protocol) {
            dialog->findChild<QLineEdit*>(QStringLiteral("c1028"))->setText(QStringLiteral("9300"));
            protocol->setCurrentIndex(1);
            Q_EMIT protocol->activated(1);
        } else if (dialog->objectName() == QStringLiteral("D160")) {
            auto* mode = dialog->findChild<QComboBox*>(QStringLiteral("c1097"));
            mode->setCurrentIndex(1);
            Q_EMIT mode->activated(1);
            dialog->findChild<QLineEdit*>(QStringLiteral("c1105"))->setText(QStringLiteral("0"));
            dialog->findChild<QPushButton*>(QStringLiteral("c1"))->click();
        } else {
            dialog->reject();
        }
    }
    QTimer m_timer;
    QDialog* m_last = nullptr;
};

TEST(CassetteEndToEnd, TheWindowWritesTheFrameTheCommandLineWrites) {
    if (!QFile::exists(kBinDir + QStringLiteral("/orvex-sim")) ||
        !QFile::exists(kBinDir + QStringLiteral("/orvex-cli")))
        GTEST_SKIP() << "orvex-sim and orvex-cli are not built";
    test::TempDir dir;
    const QString address = loopbackAddress();
    writeFile(dir / "units.json", std::string(R"([{"modelCode": "%", "macAddress": ")") + kMac +
                                      R"(", "firmwareVersion": "0120", "unitName": "NC8-E2E"}])");

    // The window: a directed search to the simulator, then command 32795 on the listed unit.
    {
        Simulator sim(address, dir / "units.json", dir / "window.log");
        ASSERT_TRUE(sim.started());
        writeFile(dir / "window.ini", "[Enviroment]\nuse_checkflg=1\nipaddress=" +
                                          std::to_string(static_cast<std::int32_t>(addressValue(address))) + "\n");
        OrvexApp app({(dir / "window.ini").string(), ORVEX_LANG_DIR});
        ASSERT_TRUE(app.start(false));
        // The search goes to the simulator's address only, never to the broadcast address.
        ASSERT_EQ(keys::UseCheckFlg.read(app.services().settings), 1);
        ASSERT_EQ(static_cast<std::uint32_t>(keys::IpAddress.read(app.services().settings)), addressValue(address));
        CMainFrame* frame = app.mainFrame();
        auto* view = qobject_cast<COrvexView*>(frame->centralWidget());
        ASSERT_NE(view, nullptr);
        Operator op;
        frame->dispatch(cmdid::Search);
        ASSERT_EQ(view->topLevelItemCount(), 1);
        view->selectRow(0);
        ASSERT_TRUE(frame->isEnabled(cmdid::CommSettings));
        frame->dispatch(cmdid::CommSettings);
        EXPECT_EQ(op.forms, (std::vector<QString>{QStringLiteral("D143"), QStringLiteral("D160")}));
        ASSERT_EQ(op.messages.size(), 1u);
        EXPECT_EQ(op.messages[0].toStdString(), app.texts().text(10124));
    }
    const std::vector<QByteArray> window = loggedWrites(dir / "window.log");
    ASSERT_EQ(window.size(), 1u);
    // The operator's edits are in it.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(window[0].constData());
    const std::optional<ParsedSettingsFrame> sent = parseSettingsFrame(
        kCommsetCassetteQmy, std::span(bytes, static_cast<std::size_t>(window[0].size())), CommSettings{});
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->letter, 'S');
    EXPECT_TRUE(sent->directed);
    EXPECT_EQ(sent->settings.protocolFlags, 0x81);
    EXPECT_EQ(sent->settings.serverPort, 9300);
    EXPECT_EQ(sent->settings.peerPort, 0);

    // The command line with the same values against the same unit.
    {
        Simulator sim(address, dir / "units.json", dir / "cli.log");
        ASSERT_TRUE(sim.started());
        writeFile(dir / "changes.json", R"({"protocolFlags": 129, "serverPort": 9300, "peerPort": 0})");
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVEX_SETTINGS"), QString::fromStdString((dir / "cli.ini").string()));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString((dir / "config").string()));
        cli.setProcessEnvironment(env);
        cli.setWorkingDirectory(QString::fromStdString(dir.path().string()));
        cli.start(kBinDir + QStringLiteral("/orvex-cli"),
                  {QStringLiteral("--to"), address, QStringLiteral("settings"), QStringLiteral("write"),
                   QString::fromLatin1(kMac), QString::fromStdString((dir / "changes.json").string())});
        ASSERT_TRUE(cli.waitForFinished(60000));
        EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    }
    const std::vector<QByteArray> commandLine = loggedWrites(dir / "cli.log");
    ASSERT_EQ(commandLine.size(), 1u);
    EXPECT_EQ(window[0].toHex(' ').toStdString(), commandLine[0].toHex(' ').toStdString());
}

} // namespace
} // namespace orvex
