// The datagram endpoint over real sockets. Every datagram goes to loopback addresses; when the
// test may create a network namespace of its own (as root) it runs inside one, so that nothing
// it sends can reach another host and its port 9090 binds meet no other test.
#include "services/UdpLink.h"
#include "FakeServices.h"
#include "core/settings/MemorySettingsStore.h"
#include "core/settings/SettingsKeys.h"
#include "services/UdpLinkFactory.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace orvex {
namespace {

using test::Bytes;

bool g_isolated = false;

bool bringLoopbackUp() {
    const int s = socket(AF_INET, SOCK_DGRAM, 0);
    if (s < 0)
        return false;
    ifreq ifr{};
    std::strncpy(ifr.ifr_name, "lo", IFNAMSIZ - 1);
    bool up = ioctl(s, SIOCGIFFLAGS, &ifr) == 0;
    ifr.ifr_flags = static_cast<short>(ifr.ifr_flags | IFF_UP | IFF_RUNNING);
    up = up && ioctl(s, SIOCSIFFLAGS, &ifr) == 0;
    ::close(s);
    return up;
}

class PrivateNetwork : public ::testing::Environment {
public:
    void SetUp() override {
        // Before any thread exists, so the whole test runs in the new namespace.
        g_isolated = unshare(CLONE_NEWNET) == 0 && bringLoopbackUp();
        ASSERT_TRUE(g_isolated || errno == EPERM || errno == EINVAL || errno == ENOSYS)
            << "new network namespace without a working loopback";
    }
};
::testing::Environment* const kPrivateNetwork = ::testing::AddGlobalTestEnvironment(new PrivateNetwork);

constexpr std::uint32_t loopback(std::uint8_t last) {
    return 0x7F000000u | last;
}

// The other end: a blocking socket on a loopback address.
class Peer {
public:
    explicit Peer(std::uint32_t address, std::uint16_t port = 0) {
        m_fd = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(address);
        EXPECT_EQ(bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0) << std::strerror(errno);
        socklen_t len = sizeof a;
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
    }
    ~Peer() { ::close(m_fd); }
    std::uint16_t port() const { return m_port; }

    void sendTo(std::uint32_t address, std::uint16_t port, const Bytes& bytes) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(address);
        ASSERT_EQ(sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&a), sizeof a),
                  static_cast<ssize_t>(bytes.size()))
            << std::strerror(errno);
    }

    struct Received {
        Bytes bytes;
        std::uint32_t address;
        std::uint16_t port;
    };
    // The next datagram, or nothing when none comes within `waitMs`.
    std::optional<Received> receive(int waitMs = 2000) {
        pollfd p{m_fd, POLLIN, 0};
        if (poll(&p, 1, waitMs) != 1)
            return std::nullopt;
        Bytes buffer(2048);
        sockaddr_in from{};
        socklen_t len = sizeof from;
        const ssize_t n = recvfrom(m_fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &len);
        if (n < 0)
            return std::nullopt;
        buffer.resize(static_cast<std::size_t>(n));
        return Received{buffer, ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)};
    }

private:
    int m_fd = -1;
    std::uint16_t m_port = 0;
};

class UdpLinkTest : public ::testing::Test {
protected:
    UdpLinkTest() { texts.parse("61248\tbind failed\n10102\treceive failed %d\n10108\tclose failed %d\n"); }
    void bindTo(const char* address) {
        keys::OwnIPCheck.write(settings, 0);
        keys::OwnIP.write(settings, address);
    }
    // Loopback delivery is immediate; the retries only make the test independent of that.
    int receiveSoon(std::uint8_t* buffer, std::size_t capacity) {
        for (int i = 0; i < 200; ++i) {
            if (int n = link.receive(buffer, capacity); n != 0)
                return n;
            usleep(5000);
        }
        return 0;
    }

    MemorySettingsStore settings;
    test::RecordingMessages messages;
    StringTable texts;
    UdpLink link{settings, messages, texts};
};

TEST_F(UdpLinkTest, ExchangesDatagramsWithoutBinding) {
    Peer unit(loopback(41));
    std::uint8_t buffer[kReceiveBufferSize] = {};
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(link.receive(buffer, sizeof buffer), 0); // opens; nothing waiting
    EXPECT_TRUE(link.isOpen());

    const std::uint8_t request[] = {0x88, 0x40, 0x00};
    ASSERT_TRUE(link.send(loopback(41), unit.port(), request, sizeof request));
    auto got = unit.receive();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->bytes, (Bytes{0x88, 0x40, 0x00}));
    EXPECT_NE(got->port, kUnitPort); // the system chose the source port

    unit.sendTo(got->address, got->port, {0x88, 0xC0, 0x00, 0x01});
    ASSERT_EQ(receiveSoon(buffer, sizeof buffer), 4);
    EXPECT_EQ(Bytes(buffer, buffer + 4), (Bytes{0x88, 0xC0, 0x00, 0x01}));
    EXPECT_EQ(link.receive(buffer, sizeof buffer), 0);

    EXPECT_TRUE(link.close());
    EXPECT_FALSE(link.isOpen());
    EXPECT_TRUE(link.close()); // nothing left to close
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(UdpLinkTest, WaitReadableWaitsOnlyOnAnOpenSocket) {
    EXPECT_FALSE(link.waitReadable(10000)); // closed: the caller pauses on its clock instead
    EXPECT_FALSE(link.isOpen());

    Peer unit(loopback(49));
    const std::uint8_t request[] = {0x88, 0x61, 0x00};
    ASSERT_TRUE(link.send(loopback(49), unit.port(), request, sizeof request));
    auto got = unit.receive();
    ASSERT_TRUE(got);
    unit.sendTo(got->address, got->port, {0x88, 0xE1, 0x00});
    // Ends with the datagram's arrival (the ctest time-out bounds a wait that would not).
    EXPECT_TRUE(link.waitReadable(60000));
    std::uint8_t buffer[kReceiveBufferSize] = {};
    EXPECT_EQ(link.receive(buffer, sizeof buffer), 3);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(UdpLinkTest, BindsToTheChosenPcAddressOnPort9090) {
    bindTo("127.0.0.42");
    Peer unit(loopback(41));
    const std::uint8_t request[] = {0x88, 0x40, 0x00};
    ASSERT_TRUE(link.send(loopback(41), unit.port(), request, sizeof request));
    auto got = unit.receive();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->address, loopback(42));
    EXPECT_EQ(got->port, kUnitPort);
    EXPECT_TRUE(messages.shown.empty());
}

// No unit reply is longer than the buffer: an over-long datagram is dropped and counted, without
// a message, and the receive goes on with the next datagram (one such datagram used to end a
// search with an empty list).
TEST_F(UdpLinkTest, OverLongDatagramsAreDroppedAndCounted) {
    bindTo("127.0.0.43");
    std::uint8_t buffer[kReceiveBufferSize] = {};
    ASSERT_EQ(link.receive(buffer, sizeof buffer), 0);
    Peer unit(loopback(41));
    unit.sendTo(loopback(43), kUnitPort, Bytes(kReceiveBufferSize + 1, 0x88));
    unit.sendTo(loopback(43), kUnitPort, Bytes(kReceiveBufferSize, 0x11));
    unit.sendTo(loopback(43), kUnitPort, Bytes(4000, 0x88));
    unit.sendTo(loopback(43), kUnitPort, {0x88, 0xC1, 0x00});

    // A full buffer's worth is a datagram like any other.
    EXPECT_EQ(receiveSoon(buffer, sizeof buffer), static_cast<int>(kReceiveBufferSize));
    EXPECT_EQ(buffer[kReceiveBufferSize - 1], 0x11);
    EXPECT_EQ(receiveSoon(buffer, sizeof buffer), 3);
    EXPECT_EQ(link.droppedOverlong(), 2);
    EXPECT_TRUE(messages.shown.empty());
}

// Datagrams queued before a request (late replies to an earlier exchange) are dropped; what comes
// after it is received.
TEST_F(UdpLinkTest, DiscardPendingDropsWhatIsAlreadyWaiting) {
    bindTo("127.0.0.48");
    std::uint8_t buffer[kReceiveBufferSize] = {};
    ASSERT_TRUE(link.discardPending()); // opens the link
    ASSERT_TRUE(link.isOpen());
    Peer unit(loopback(41));
    for (int i = 0; i < 20; ++i)
        unit.sendTo(loopback(48), kUnitPort, {0x88, 0xC0, 0x00, static_cast<std::uint8_t>(i)});
    ASSERT_EQ(receiveSoon(buffer, sizeof buffer), 4); // they have arrived
    ASSERT_TRUE(link.discardPending());
    EXPECT_EQ(link.receive(buffer, sizeof buffer), 0);
    unit.sendTo(loopback(48), kUnitPort, {0x88, 0xC2, 0x00});
    ASSERT_EQ(receiveSoon(buffer, sizeof buffer), 3);
    EXPECT_EQ(buffer[1], 0xC2);
    EXPECT_TRUE(messages.shown.empty());

    // A link that cannot open reports it once and says so.
    UdpLink broken{settings, messages, texts};
    bindTo("192.0.2.1");
    EXPECT_FALSE(broken.discardPending());
    EXPECT_EQ(messages.numbers(), std::vector<int>{61248});
}

TEST_F(UdpLinkTest, PcAddressThatCannotBeBoundFailsEveryOpen) {
    Peer unit(loopback(44));
    const std::uint8_t request[] = {0x88, 0x40, 0x00};
    std::uint8_t buffer[kReceiveBufferSize] = {};
    // 192.0.2.1 is a documentation address, never one of this machine's.
    for (const char* address : {"192.0.2.1", "", "300.1.2.3", "pc"}) {
        messages.shown.clear();
        bindTo(address);
        EXPECT_FALSE(link.send(loopback(44), unit.port(), request, sizeof request)) << address;
        EXPECT_EQ(link.receive(buffer, sizeof buffer), 0) << address;
        EXPECT_FALSE(link.isOpen()) << address;
        EXPECT_EQ(messages.numbers(), (std::vector<int>{61248, 61248})) << address;
    }
    EXPECT_FALSE(unit.receive(50)) << "nothing may be sent";

    // The settings are read again at the next open.
    messages.shown.clear();
    bindTo("127.0.0.44");
    EXPECT_TRUE(link.send(loopback(44), unit.port(), request, sizeof request));
    EXPECT_TRUE(unit.receive());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(UdpLinkTest, DirectedModeRedirectsEverySend) {
    Peer unit(loopback(45));
    Peer decoy(loopback(46), unit.port());
    keys::UseCheckFlg.write(settings, 1);
    keys::IpAddress.write(settings, static_cast<int>(loopback(45)));
    const std::uint8_t request[] = {0x88, 0x40, 0x01};

    // Only inside the private namespace is the broadcast address passed for real: were the
    // redirect broken, the datagram could not leave it.
    const std::uint32_t asked = g_isolated ? 0xFFFFFFFFu : loopback(46);
    ASSERT_TRUE(link.send(asked, unit.port(), request, sizeof request));
    auto got = unit.receive();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->bytes, (Bytes{0x88, 0x40, 0x01}));

    // Read afresh at every send: directed mode off, the same open link sends where asked.
    keys::UseCheckFlg.write(settings, 0);
    ASSERT_TRUE(link.send(loopback(46), unit.port(), request, sizeof request));
    EXPECT_TRUE(decoy.receive());
    EXPECT_FALSE(unit.receive(50));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(UdpLinkTest, KeepsABurstOf250LongestSearchReplies) {
    // 250 units answering at once with names of 255 bytes: more than a default receive buffer
    // holds, since the kernel counts each datagram with its bookkeeping.
    bindTo("127.0.0.47");
    std::uint8_t buffer[kReceiveBufferSize] = {};
    ASSERT_EQ(link.receive(buffer, sizeof buffer), 0);
    Peer units(loopback(41));
    constexpr int kUnits = 250;
    for (int i = 0; i < kUnits; ++i) {
        Bytes reply(36 + 255, 0x41);
        reply[0] = 0x88;
        reply[1] = 0xC0;
        reply[2] = 0;
        reply[21] = static_cast<std::uint8_t>(i);
        reply[31] = 255;
        units.sendTo(loopback(47), kUnitPort, reply);
    }
    int count = 0;
    while (count < kUnits) {
        const int n = receiveSoon(buffer, sizeof buffer);
        if (n <= 0)
            break;
        EXPECT_EQ(n, 36 + 255);
        EXPECT_EQ(buffer[21], static_cast<std::uint8_t>(count));
        ++count;
    }
    EXPECT_EQ(count, kUnits);
    EXPECT_EQ(link.receive(buffer, sizeof buffer), 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(UdpLinkTest, FactoryMakesClosedLinks) {
    UdpLinkFactory factory(settings, messages, texts);
    auto made = factory.create();
    ASSERT_NE(dynamic_cast<UdpLink*>(made.get()), nullptr);
    EXPECT_FALSE(static_cast<UdpLink&>(*made).isOpen());
}

} // namespace
} // namespace orvex
