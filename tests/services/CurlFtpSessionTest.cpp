// The libcurl FTP session against a real FTP server (pyftpdlib) on a loopback address.
#include "services/CurlFtpSession.h"
#include "ChildProcess.h"
#include "core/firmware/FirmwareAccess.h"
#include "core/settings/MemorySettingsStore.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace orvex {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr const char* kServerAddress = "127.0.0.21";
constexpr const char* kLoginUser = "AnNzu";
constexpr const char* kLoginPassword = "MuxFarGlint";

// The FTP server script beside the test, with `home` as its root; its output lines are the
// commands it received.
class FtpServer {
public:
    // Starts the script with the login, home folder and any extra arguments. It then reads the
    // listening port from the "READY " line, whose first six characters are that prefix: "READY
    // 40123" gives 40123. If no such line comes, port stays 0, which every test asserts against
    // before it connects.
    explicit FtpServer(const fs::path& home, std::vector<std::string> extra = {})
        : m_process([&] {
              // The arguments are built in a lambda because m_process is constructed in the
              // initializer list, before the body runs.
              std::vector<std::string> args = {
                  ORVEX_FTP_PYTHON, ORVEX_FTP_SERVER_SCRIPT, "--address", kServerAddress, "--user",     kLoginUser,
                  "--password",     kLoginPassword,          "--home",    home.string(),  "--lifetime", "60"};
              // The extra arguments go last, as the stall test's {"--read-limit", "20000"} does.
              args.insert(args.end(), extra.begin(), extra.end());
              return args;
          }()) {
        if (auto ready = m_process.waitForLine("READY "))
            port = static_cast<std::uint16_t>(std::stoi(ready->substr(6)));
    }
    // Tests call waitFor("CLOSED") before any saw check after a closed session, so that the
    // server's lines for that session are already in the transcript when saw looks at them.
    bool waitFor(const std::string& prefix) { return m_process.waitForLine(prefix).has_value(); }
    bool saw(const std::string& prefix) { return m_process.sawLine(prefix); }
    std::string transcript() const { return m_process.transcript(); }

    std::uint16_t port = 0;

private:
    test::ChildProcess m_process;
};

// A TCP socket on a loopback address that never answers: bound only (connections are refused), or
// listening without ever accepting or greeting (a stalled server).
class SilentPort {
public:
    // The socket is opened with SOCK_CLOEXEC, so processes started later do not inherit it.
    SilentPort(const char* address, bool listening) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        // sin_port stays 0 from the value-initialised address, so bind picks a free port.
        // getsockname then reads that port back in network order.
        inet_pton(AF_INET, address, &a.sin_addr);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        // Without listen, a connect to the bound port is refused. With a backlog of 4, the kernel
        // completes the handshake and queues the connection, but nothing accepts it, so no FTP
        // greeting ever arrives.
        if (listening)
            ::listen(m_fd, 4);
        socklen_t len = sizeof a;
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~SilentPort() { ::close(m_fd); }
    std::uint16_t port = 0;

private:
    int m_fd = -1;
};

class CurlFtp : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty ORVEX_FTP_PYTHON means no interpreter with pyftpdlib was found, so every test
        // in the fixture is skipped rather than failed.
        if (std::string(ORVEX_FTP_PYTHON).empty())
            GTEST_SKIP() << "no Python with pyftpdlib";
        // The session honours the system's proxy settings; these tests talk to loopback directly.
        for (const char* v : {"ftp_proxy", "FTP_PROXY", "all_proxy", "ALL_PROXY"})
            unsetenv(v);
        // The folder is named by process id and test name, so each test has its own tree;
        // remove_all clears anything left from an earlier run.
        root = fs::temp_directory_path() / ("orvex_ftp_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        // home/tmp is the folder the session uploads into through "CWD /tmp", and local holds the
        // images that are sent.
        fs::create_directories(root / "home" / "tmp");
        fs::create_directories(root / "local");
    }
    void TearDown() override { fs::remove_all(root); }

    // An image in which an ASCII-mode transfer would change bytes: CR LF, lone LF and CR, NUL, 0xFF.
    fs::path writeImage(const std::string& name, std::size_t size = 300000) {
        // After the nine fixed bytes, every index divisible by 7 is LF, then every index divisible
        // by 11 is CR, and any other index is the low byte of i*31+7. So i=14 gives LF, i=11 gives
        // CR, and i=9 gives 286 mod 256, which is 30.
        Bytes b = {'\r', '\n', 'x', '\n', 0x00, 0xFF, '\r', 0x1A, 0x80};
        for (std::size_t i = b.size(); i < size; ++i)
            b.push_back(static_cast<std::uint8_t>(i % 7 == 0 ? '\n' : i % 11 == 0 ? '\r' : i * 31 + 7));
        // image keeps only the latest written bytes, so a comparison must follow the writeImage
        // call it checks.
        image = b;
        const fs::path p = root / "local" / name;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
        return p;
    }
    static Bytes readBack(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Connect and accept timeouts are in milliseconds, while the response timeout is in seconds.
    static CurlFtpOptions options(std::uint16_t port) {
        CurlFtpOptions o;
        o.port = port;
        o.connectTimeoutMs = 5000;
        o.responseTimeoutS = 5;
        o.acceptTimeoutMs = 5000;
        return o;
    }

    fs::path root;
    Bytes image;
    // The login comes from an empty settings store, so the default login rule applies. Test 302
    // shows it yields the user the server accepts, unlike the plain texts used in test 348.
    const FtpLogin deliveredLogin = ftpLoginFor("admin", "qxv", readFtpLoginRule(MemorySettingsStore{}));
};

TEST_F(CurlFtp, StoresTheImageInTmpByteForByteWithTheLoginInActiveBinaryMode) {
    FtpServer server(root / "home");
    ASSERT_NE(server.port, 0);
    CurlFtpSession session(options(server.port));
    std::vector<std::pair<std::uint64_t, std::uint64_t>> progress;
    // The session calls this with (bytes sent, total bytes); every pair is kept, so the last one
    // can be checked.
    session.setProgress([&](std::uint64_t sent, std::uint64_t total) { progress.emplace_back(sent, total); });

    const FtpStatus connected = session.ftpConnect(kServerAddress, deliveredLogin);
    ASSERT_TRUE(connected.ok) << connected.clientText;
    const FtpStatus put = session.ftpPutFile(writeImage("QMY_V2.bin").string());
    ASSERT_TRUE(put.ok) << put.detail << "\n" << server.transcript();
    session.ftpCloseConnection();

    // A byte-for-byte match over 300000 bytes holds only if no CR, LF or NUL was translated on the
    // way.
    EXPECT_EQ(readBack(root / "home" / "tmp" / "QMY_V2.bin"), image);
    ASSERT_TRUE(server.waitFor("CLOSED"));
    EXPECT_TRUE(server.saw("LOGIN AnNzu")) << server.transcript();
    EXPECT_TRUE(server.saw("CMD CWD /tmp")) << server.transcript();
    EXPECT_TRUE(server.saw("CMD TYPE I")) << server.transcript();
    EXPECT_TRUE(server.saw("CMD STOR QMY_V2.bin")) << server.transcript();
    // Either active-mode command counts, but no passive one may appear, and the transfer must run
    // in binary mode.
    EXPECT_TRUE(server.saw("CMD EPRT") || server.saw("CMD PORT")) << server.transcript();
    EXPECT_FALSE(server.saw("CMD PASV") || server.saw("CMD EPSV")) << server.transcript();
    EXPECT_FALSE(server.saw("CMD TYPE A")) << server.transcript();
    ASSERT_FALSE(progress.empty());
    // The last report must be (300000, 300000): the whole image sent, out of the whole image.
    EXPECT_EQ(progress.back(), std::make_pair(std::uint64_t(image.size()), std::uint64_t(image.size())));
}

TEST_F(CurlFtp, FileNamesAreStoredAsTheyAreAndCannotAddCommands) {
    FtpServer server(root / "home");
    ASSERT_NE(server.port, 0);
    CurlFtpSession session(options(server.port));
    ASSERT_TRUE(session.ftpConnect(kServerAddress, deliveredLogin).ok);
    // Spaces, '#', a literal "%20", ';', '?' and non-ASCII text must all reach the server as they
    // are, with nothing decoded or cut at a URL delimiter.
    for (const char* name : {"fw #2 v1.bin", "a%20b;c.bin", "ファーム?.bin"}) {
        const FtpStatus put = session.ftpPutFile(writeImage(name, 2000).string());
        EXPECT_TRUE(put.ok) << name << ": " << put.detail;
        EXPECT_EQ(readBack(root / "home" / "tmp" / name), image) << name;
    }
    // A line break in a file name would end the STOR command and start another one.
    const FtpStatus injected = session.ftpPutFile(writeImage("x.bin\r\nDELE fw #2 v1.bin", 100).string());
    // The name is rejected as a transfer failure, not stored under a shortened name.
    EXPECT_FALSE(injected.ok);
    EXPECT_EQ(injected.message, kFtpTransferMessage);
    session.ftpCloseConnection();
    ASSERT_TRUE(server.waitFor("CLOSED"));
    // No DELE reached the server, and the file the injected name targets still exists.
    EXPECT_FALSE(server.saw("CMD DELE")) << server.transcript();
    EXPECT_TRUE(fs::exists(root / "home" / "tmp" / "fw #2 v1.bin"));
}

TEST_F(CurlFtp, RefusedLoginShowsTheClientsTextAndLeavesNoConnection) {
    FtpServer server(root / "home");
    ASSERT_NE(server.port, 0);
    CurlFtpSession session(options(server.port));
    // The delivered texts themselves are not the FTP login.
    const FtpStatus s = session.ftpConnect(kServerAddress, {"admin", "qxv"});
    EXPECT_FALSE(s.ok);
    EXPECT_FALSE(s.clientText.empty());
    EXPECT_EQ(s.message, kFtpConnectMessage);
    EXPECT_EQ(session.ftpPutFile(writeImage("a.bin").string()).message, kFtpNotConnectedMessage);
    EXPECT_FALSE(server.saw("LOGIN"));
    EXPECT_TRUE(fs::is_empty(root / "home" / "tmp"));
}

TEST_F(CurlFtp, MissingTmpFailsThePutAndStoresNothing) {
    // tmp is removed before the server starts, so "CWD /tmp" fails and STOR is never sent. Nothing
    // may then appear anywhere in home.
    fs::remove(root / "home" / "tmp");
    FtpServer server(root / "home");
    ASSERT_NE(server.port, 0);
    CurlFtpSession session(options(server.port));
    ASSERT_TRUE(session.ftpConnect(kServerAddress, deliveredLogin).ok);
    const FtpStatus put = session.ftpPutFile(writeImage("QMY_V2.bin").string());
    EXPECT_FALSE(put.ok);
    EXPECT_EQ(put.message, kFtpTransferMessage);
    EXPECT_TRUE(put.clientText.empty()); // the operator sees 10115
    session.ftpCloseConnection();
    ASSERT_TRUE(server.waitFor("CLOSED"));
    EXPECT_FALSE(server.saw("CMD STOR")) << server.transcript();
    EXPECT_TRUE(fs::is_empty(root / "home"));
}

TEST_F(CurlFtp, ConnectFailuresWithoutAWorkingServer) {
    const SilentPort closed("127.0.0.22", false);
    const SilentPort stalled("127.0.0.23", true);
    const struct {
        const char* what;
        std::string address;
        std::uint16_t port;
        bool clientText;
    } cases[] = {
        {"no server listening", "127.0.0.22", closed.port, true},
        {"server never greets", "127.0.0.23", stalled.port, true},
        {"not an IPv4 address", "127.0.0.22/tmp", closed.port, false},
        {"a host name", "localhost", closed.port, false},
    };
    for (const auto& c : cases) {
        CurlFtpOptions o = options(c.port);
        // A one-second response timeout makes the stalled greeting fail in about a second instead
        // of five.
        o.responseTimeoutS = 1;
        CurlFtpSession session(o);
        const FtpStatus s = session.ftpConnect(c.address, deliveredLogin);
        EXPECT_FALSE(s.ok) << c.what;
        EXPECT_EQ(s.message, kFtpConnectMessage) << c.what;
        EXPECT_EQ(!s.clientText.empty(), c.clientText) << c.what << ": " << s.clientText;
        EXPECT_EQ(session.ftpPutFile(writeImage("a.bin", 10).string()).message, kFtpNotConnectedMessage) << c.what;
    }
}

TEST_F(CurlFtp, StalledTransferIsAbandoned) {
    // With these options, a transfer slower than 200000 bytes a second for one second is
    // abandoned. The 16 << 20 = 16777216-byte image is sent to a server started with "--read-limit
    // 20000", and the put must fail with kFtpTransferMessage.
    FtpServer server(root / "home", {"--read-limit", "20000"});
    ASSERT_NE(server.port, 0);
    CurlFtpOptions o = options(server.port);
    o.responseTimeoutS = 2;
    o.lowSpeedBytesPerS = 200000;
    o.lowSpeedTimeS = 1;
    CurlFtpSession session(o);
    ASSERT_TRUE(session.ftpConnect(kServerAddress, deliveredLogin).ok);
    const FtpStatus put = session.ftpPutFile(writeImage("big.bin", 16 << 20).string());
    EXPECT_FALSE(put.ok);
    EXPECT_EQ(put.message, kFtpTransferMessage);
}

TEST_F(CurlFtp, PutNeedsAConnectionAndAReadableFile) {
    FtpServer server(root / "home");
    ASSERT_NE(server.port, 0);
    CurlFtpSession session(options(server.port));
    // The put is refused before connecting, a missing local file fails after connecting, and every
    // put after the close is refused again. The first and last puts never reach the server, so tmp
    // stays empty.
    EXPECT_EQ(session.ftpPutFile(writeImage("a.bin").string()).message, kFtpNotConnectedMessage);
    ASSERT_TRUE(session.ftpConnect(kServerAddress, deliveredLogin).ok);
    EXPECT_EQ(session.ftpPutFile((root / "local" / "missing.bin").string()).message, kFtpTransferMessage);
    session.ftpCloseConnection();
    EXPECT_EQ(session.ftpPutFile(writeImage("a.bin").string()).message, kFtpNotConnectedMessage);
    EXPECT_TRUE(fs::is_empty(root / "home" / "tmp"));
}

} // namespace
} // namespace orvex
