// The Windows services over the real system (run under Wine in CI): the registry store, the reads
// of other software's registry values, the sockets over Winsock on loopback, the shell's refusals
// and the system's places. Every datagram goes to 127.0.0.1 and ports the system chooses.
#include "EnvGuard.h"
#include "FakeServices.h"
#include "TempDir.h"
#include "TestFiles.h"
#include "core/settings/MemorySettingsStore.h"
#include "services/DesktopPlatform.h"
#include "services/RegistrySettingsStore.h"
#include "services/SocketsLayer.h"
#include "services/SystemFolders.h"
#include "services/UdpLink.h"
#include "services/UserSettingsStore.h"
#include "services/WideText.h"

#include <winsock2.h>
#include <ws2tcpip.h>
// winsock2.h before windows.h
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvex {
namespace {

using test::Bytes;

// A key of the test's own under HKEY_CURRENT_USER, removed with everything in it at the end.
class ScratchKey {
public:
    explicit ScratchKey(std::string path) : m_path(std::move(path)) { remove(); }
    ~ScratchKey() { remove(); }
    const std::string& path() const { return m_path; }

private:
    void remove() { RegDeleteTreeW(HKEY_CURRENT_USER, wideFromUtf8(m_path).c_str()); }
    std::string m_path;
};

struct RawValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

std::optional<RawValue> rawValue(HKEY root, const std::string& key, const std::string& name) {
    RawValue v;
    DWORD size = 0;
    const std::wstring k = wideFromUtf8(key), n = wideFromUtf8(name);
    if (RegGetValueW(root, k.c_str(), n.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &v.type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    v.data.resize(size);
    if (RegGetValueW(root, k.c_str(), n.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &v.type, v.data.data(), &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    v.data.resize(size);
    return v;
}

void setRaw(HKEY root, const std::string& key, const std::string& name, DWORD type, const void* data, DWORD size) {
    ASSERT_EQ(RegSetKeyValueW(root, wideFromUtf8(key).c_str(), wideFromUtf8(name).c_str(), type, data, size),
              ERROR_SUCCESS);
}

void setText(HKEY root, const std::string& key, const std::string& name, const std::string& text, DWORD type = REG_SZ) {
    const std::wstring w = wideFromUtf8(text);
    setRaw(root, key, name, type, w.c_str(), static_cast<DWORD>((w.size() + 1) * sizeof(wchar_t)));
}

// Values go into the registry as the settings table says (integers as DWORD, texts as strings) and
// come back the same; what is absent or of another type reads as the default.
TEST(RegistrySettingsStore, RoundTripsThroughTheRegistry) {
    ScratchKey key("Software\\Veltrix\\OrvexTest");
    RegistrySettingsStore store(key.path());
    EXPECT_EQ(store.getInt("Enviroment", "ipaddress", -7), -7);
    EXPECT_EQ(store.getString("SetOwnIP", "OwnIP", "none"), "none");

    store.writeInt("Enviroment", "ipaddress", -1);
    store.writeInt("Lang", "Version", 320);
    store.writeString("Enviroment", "QmEdit", "C:\\Program Files\\ツール\\Ladra_Basic.exe");
    store.writeString("SetOwnIP", "OwnIP", "");

    const std::optional<RawValue> ip = rawValue(HKEY_CURRENT_USER, key.path() + "\\Enviroment", "ipaddress");
    ASSERT_TRUE(ip);
    EXPECT_EQ(ip->type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(ip->data, (std::vector<BYTE>{0xFF, 0xFF, 0xFF, 0xFF}));
    const std::optional<RawValue> tool = rawValue(HKEY_CURRENT_USER, key.path() + "\\Enviroment", "QmEdit");
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->type, static_cast<DWORD>(REG_SZ));

    RegistrySettingsStore again(key.path());
    EXPECT_EQ(again.getInt("Enviroment", "ipaddress", 0), -1);
    EXPECT_EQ(again.getInt("LANG", "version", 0), 320); // the registry ignores case
    EXPECT_EQ(again.getString("Enviroment", "QmEdit"), "C:\\Program Files\\ツール\\Ladra_Basic.exe");
    EXPECT_EQ(again.getString("SetOwnIP", "OwnIP", "none"), "");
    store.writeInt("Lang", "Version", 321);
    EXPECT_EQ(again.getInt("Lang", "Version", 0), 321); // seen at once

    // Values put there by hand or by another program.
    struct Case {
        const char* label;
        DWORD type;
        std::vector<BYTE> data;
        int asInt;
        std::string asText;
    };
    const std::wstring number = L"42";
    const BYTE* numberBytes = reinterpret_cast<const BYTE*>(number.c_str());
    const Case cases[] = {
        {"a number stored as text", REG_SZ, std::vector<BYTE>(numberBytes, numberBytes + 6), 42, "42"},
        {"a DWORD read as text", REG_DWORD, {0x05, 0x00, 0x00, 0x00}, 5, "5"},
        {"binary", REG_BINARY, {0x01, 0x02}, 99, "default"},
        {"a QWORD", REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0}, 99, "default"},
        {"a DWORD of the wrong size", REG_DWORD, {0x01, 0x00}, 99, "default"},
    };
    for (const Case& c : cases) {
        setRaw(HKEY_CURRENT_USER, key.path() + "\\Hand", "v", c.type, c.data.data(), static_cast<DWORD>(c.data.size()));
        EXPECT_EQ(store.getInt("Hand", "v", 99), c.asInt) << c.label;
        EXPECT_EQ(store.getString("Hand", "v", "default"), c.asText) << c.label;
    }
}

// Without ORVEX_SETTINGS the programs use the registry key of the data model; with it, the INI file.
TEST(UserSettingsStore, UsesTheOrvexKeyOrTheNamedFile) {
    ScratchKey key(std::string(RegistrySettingsStore::kOrvexKey) + "\\OrvexTest");
    {
        test::EnvGuard none("ORVEX_SETTINGS", "");
        UserSettingsStore store;
        store.writeInt("OrvexTest", "value", 12);
        EXPECT_TRUE(rawValue(HKEY_CURRENT_USER, key.path(), "value"));
    }
    test::TempDir tmp;
    test::EnvGuard named("ORVEX_SETTINGS", (tmp / "Orvex.ini").string());
    UserSettingsStore store;
    EXPECT_EQ(store.getInt("OrvexTest", "value", 0), 0);
    store.writeInt("OrvexTest", "value", 13);
    EXPECT_EQ(test::readAll(tmp / "Orvex.ini"), "[OrvexTest]\r\nvalue=13\r\n");
}

// The hand-off reads the user's "Path" and the manager's "InstallLocation" from the registry.
TEST(DesktopPlatform, ReadsOtherSoftwaresRegistryValues) {
    ScratchKey user("Software\\Veltrix\\OrvexTestEnvironment");
    setText(HKEY_CURRENT_USER, user.path(), "Path", "C:\\A;%SystemRoot%\\VORLANX;C:\\B", REG_EXPAND_SZ);
    setText(HKEY_CURRENT_USER, user.path(), "Plain", "%NOT_EXPANDED%");
    const std::wstring machineKey = L"SOFTWARE\\Veltrix\\OrvexTestManager";
    setText(HKEY_LOCAL_MACHINE, utf8FromWide(machineKey), "InstallLocation", "C:\\Veltrix\\Manager");

    DesktopPlatform platform;
    const std::string windows = environmentText("SystemRoot");
    ASSERT_FALSE(windows.empty());
    struct Case {
        std::string key, name;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"HKCU\\" + user.path(), "Path", "C:\\A;" + windows + "\\VORLANX;C:\\B"},
        {"HKEY_CURRENT_USER\\" + user.path(), "Plain", "%NOT_EXPANDED%"},
        {"HKLM\\SOFTWARE\\Veltrix\\OrvexTestManager", "InstallLocation", "C:\\Veltrix\\Manager"},
        {"HKCU\\" + user.path(), "Missing", std::nullopt},
        {"HKCU\\Software\\Veltrix\\NoSuchKey", "Path", std::nullopt},
        {"NoRoot\\Environment", "Path", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform.readForeignValue(c.key, c.name), c.expected) << c.key << " " << c.name;
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, machineKey.c_str());
}

TEST(DesktopPlatform, SystemQueries) {
    DesktopPlatform platform;
    const auto [major, minor] = platform.osVersion();
    EXPECT_GE(major, 6); // Windows 7 and later, as the hand-off's folder rule tells them apart
    EXPECT_GE(minor, 0);

    const std::vector<std::uint32_t> addresses = platform.pcAddresses();
    ASSERT_FALSE(addresses.empty());
    EXPECT_EQ(addresses.back() >> 24, 127u) << "loopback comes last";
    // The adapters carry their masks; the route to another loopback address leaves from a listed one.
    const std::vector<PcAdapter> adapters = platform.pcAdapters();
    const auto loopback =
        std::find_if(adapters.begin(), adapters.end(), [](const PcAdapter& a) { return a.address == 0x7F000001u; });
    ASSERT_NE(loopback, adapters.end());
    EXPECT_EQ(loopback->mask, 0xFF000000u);
    const std::optional<std::uint32_t> source = platform.sourceAddressFor(0x7F000005u);
    ASSERT_TRUE(source.has_value());
    EXPECT_NE(std::find_if(adapters.begin(), adapters.end(), [&](const PcAdapter& a) { return a.address == *source; }),
              adapters.end());

    const std::string exe = platform.executablePath();
    EXPECT_NE(exe.find("services_test.exe"), std::string::npos) << exe;
    EXPECT_EQ(configFolder(), environmentText("APPDATA"));
    EXPECT_FALSE(userDocumentsFolder().empty());
    EXPECT_FALSE(platform.systemLanguageName().empty());
}

// The shell is never handed what the refusal rules turn away (nothing here may start a program).
TEST(DesktopPlatform, ShellRefusesWhatItMustNotOpen) {
    DesktopPlatform platform;
    for (const char* text : {"", "   ", "C:\\no\\such\\tool.exe", "javascript:alert(1)",
                             "file:///C:/windows/notepad.exe", "ms-settings:network", "unknownscheme://unit/"})
        EXPECT_FALSE(platform.shellOpen(text)) << text;
}

// The other end of a loopback exchange: a blocking Winsock socket on 127.0.0.1.
class Peer {
public:
    Peer() {
        m_socket = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(m_socket, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        int length = sizeof a;
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&a), &length);
        m_port = ntohs(a.sin_port);
        DWORD timeoutMs = 5000;
        setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeoutMs), sizeof timeoutMs);
    }
    ~Peer() { closesocket(m_socket); }
    std::uint16_t port() const { return m_port; }

    // The next datagram and the port it came from; nothing after the time-out.
    std::optional<std::pair<Bytes, std::uint16_t>> receive() {
        Bytes buffer(2048);
        sockaddr_in from{};
        int length = sizeof from;
        const int n = recvfrom(m_socket, reinterpret_cast<char*>(buffer.data()), static_cast<int>(buffer.size()), 0,
                               reinterpret_cast<sockaddr*>(&from), &length);
        if (n < 0)
            return std::nullopt;
        buffer.resize(static_cast<std::size_t>(n));
        return std::make_pair(buffer, ntohs(from.sin_port));
    }
    void sendTo(std::uint16_t port, const Bytes& bytes) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(sendto(m_socket, reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()), 0,
                         reinterpret_cast<sockaddr*>(&a), sizeof a),
                  static_cast<int>(bytes.size()));
    }

private:
    SOCKET m_socket = INVALID_SOCKET;
    std::uint16_t m_port = 0;
};

// A loopback port that nobody listens on.
std::uint16_t unusedPort() {
    const SOCKET s = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    int length = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &length);
    closesocket(s);
    return ntohs(a.sin_port);
}

class WinsockLinkTest : public ::testing::Test {
protected:
    WinsockLinkTest() { texts.parse("10102\treceive failed %d\n10108\tclose failed %d\n"); }
    int receiveSoon(std::uint8_t* buffer, std::size_t capacity) {
        for (int i = 0; i < 200; ++i) {
            if (const int n = link.receive(buffer, capacity); n != 0)
                return n;
            Sleep(5);
        }
        return 0;
    }
    SocketsLayer sockets; // as the programs start it
    MemorySettingsStore settings;
    test::RecordingMessages messages;
    StringTable texts;
    UdpLink link{settings, messages, texts};
};

// One exchange over Winsock: non-blocking reads, an over-long datagram (WSAEMSGSIZE) dropped and
// counted instead of ending the wait, and a port that answers nothing (an ICMP "port unreachable"
// that Winsock would report on the next read) is no receive error either.
TEST_F(WinsockLinkTest, ExchangesDatagramsOnLoopback) {
    ASSERT_TRUE(sockets.started());
    std::uint8_t buffer[1024] = {};
    Peer unit;
    const std::uint8_t request[] = {0x88, 0x40, 0x00};
    ASSERT_TRUE(link.send(0x7F000001u, unit.port(), request, sizeof request));
    EXPECT_EQ(link.receive(buffer, sizeof buffer), 0); // nothing waiting, no wait
    const auto got = unit.receive();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->first, (Bytes{0x88, 0x40, 0x00}));

    unit.sendTo(got->second, Bytes(4000, 0x88));
    unit.sendTo(got->second, Bytes(sizeof buffer, 0x11));
    unit.sendTo(got->second, {0x88, 0xC0, 0x00, 0x01});
    EXPECT_EQ(receiveSoon(buffer, sizeof buffer), static_cast<int>(sizeof buffer));
    EXPECT_EQ(buffer[sizeof buffer - 1], 0x11);
    EXPECT_EQ(receiveSoon(buffer, sizeof buffer), 4);
    EXPECT_EQ(Bytes(buffer, buffer + 4), (Bytes{0x88, 0xC0, 0x00, 0x01}));
    EXPECT_EQ(link.droppedOverlong(), 1);

    ASSERT_TRUE(link.send(0x7F000001u, unusedPort(), request, sizeof request));
    Sleep(50);
    EXPECT_EQ(link.receive(buffer, sizeof buffer), 0);
    EXPECT_TRUE(link.close());
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
} // namespace orvex
