#include "services/UdpLink.h"

#include "core/commands/Services.h"
#include "core/settings/SettingsKeys.h"
#include "core/util/Messages.h"
#include "core/util/TextFunctions.h"

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <cstring>
#include <optional>

namespace orvex {

namespace {
// A thin shim over the two socket layers; everything above it is the same on both.
#ifdef _WIN32
using NativeSocket = SOCKET;
using SockLen = int;
constexpr int kMessageTooLong = WSAEMSGSIZE;
bool startSockets() {
    WSADATA data;
    return WSAStartup(MAKEWORD(2, 2), &data) == 0;
}
void stopSockets() {
    WSACleanup();
}
int lastError() {
    return WSAGetLastError();
}
bool isWouldBlock(int error) {
    return error == WSAEWOULDBLOCK;
}
int closeHandle(std::uintptr_t s) {
    return closesocket(static_cast<SOCKET>(s));
}
bool setNonBlocking(std::uintptr_t s) {
    u_long on = 1;
    return ioctlsocket(static_cast<SOCKET>(s), FIONBIO, &on) == 0;
}
#else
using NativeSocket = int;
using SockLen = socklen_t;
bool startSockets() {
    return true;
}
void stopSockets() {}
int lastError() {
    return errno;
}
// An interrupted read is retried at the next poll like an empty queue.
bool isWouldBlock(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}
int closeHandle(int s) {
    return ::close(s);
}
bool setNonBlocking(int s) {
    const int flags = fcntl(s, F_GETFL, 0);
    return flags != -1 && fcntl(s, F_SETFL, flags | O_NONBLOCK) == 0;
}
#endif

constexpr int kBindFailed = 61248;
constexpr int kReceiveFailed = 10102;
constexpr int kCloseFailed = 10108;

sockaddr_in ipv4(std::uint32_t hostOrderAddress, std::uint16_t port) {
    sockaddr_in a;
    std::memset(&a, 0, sizeof a);
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(hostOrderAddress);
    return a;
}

int setIntOption(NativeSocket s, int option, int value) {
    return setsockopt(s, SOL_SOCKET, option, reinterpret_cast<const char*>(&value), sizeof value);
}

#ifdef __linux__
// The interface that holds `address`: its index and its directed broadcast address (0 when it
// has none). Nothing when no interface holds the address.
struct LocalInterface {
    unsigned index = 0;
    std::uint32_t broadcast = 0;
};
std::optional<LocalInterface> interfaceOf(std::uint32_t address) {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return std::nullopt;
    std::optional<LocalInterface> found;
    for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET ||
            ntohl(reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr.s_addr) != address)
            continue;
        LocalInterface i;
        i.index = ::if_nametoindex(a->ifa_name);
        if ((a->ifa_flags & IFF_BROADCAST) && a->ifa_broadaddr && a->ifa_broadaddr->sa_family == AF_INET)
            i.broadcast = ntohl(reinterpret_cast<const sockaddr_in*>(a->ifa_broadaddr)->sin_addr.s_addr);
        if (i.index != 0)
            found = i;
    }
    ::freeifaddrs(list);
    return found;
}

// A socket that takes the datagrams sent to `broadcast`:9090 and tells on which interface each
// arrived; -1 when it cannot be made. Bound to a broadcast address it never takes a unicast
// datagram meant for another program on this port.
int openBroadcastListener(std::uint32_t broadcast) {
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (s < 0)
        return -1;
    const sockaddr_in at = ipv4(broadcast, kUnitPort);
    setIntOption(s, SO_REUSEADDR, 1);
    setIntOption(s, SO_RCVBUF, UdpLink::kReceiveBufferBytes);
    const int on = 1;
    if (setsockopt(s, IPPROTO_IP, IP_PKTINFO, &on, sizeof on) != 0 || !setNonBlocking(s) ||
        ::bind(s, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}
#endif
} // namespace

UdpLink::UdpLink(const SettingsStore& settings, Messages& messages, const StringTable& texts)
    : m_settings(settings), m_messages(messages), m_texts(texts) {}

UdpLink::UdpLink(const Services& services) : UdpLink(services.settings, services.messages, services.texts) {}

UdpLink::~UdpLink() {
    closeListeners();
    if (isOpen()) {
        closeHandle(m_socket);
        stopSockets();
    }
}

void UdpLink::closeListeners() {
    for (Handle h : m_listeners)
        closeHandle(h);
    m_listeners.clear();
    m_listenInterface = 0;
}

void UdpLink::openListeners([[maybe_unused]] std::uint32_t localAddress) {
#ifdef __linux__
    // A socket bound to the PC address does not get datagrams sent to a broadcast address, and a
    // unit whose address lies outside the PC's subnet typically answers by broadcast. Sockets
    // bound to the broadcast addresses take those answers; only what arrives on the chosen
    // interface counts. Best effort: without them the bound link still works as before.
    const std::optional<LocalInterface> local = interfaceOf(localAddress);
    if (!local)
        return;
    std::vector<std::uint32_t> broadcasts{0xFFFFFFFFu};
    if (local->broadcast != 0 && local->broadcast != 0xFFFFFFFFu)
        broadcasts.push_back(local->broadcast);
    for (std::uint32_t broadcast : broadcasts)
        if (const int s = openBroadcastListener(broadcast); s >= 0)
            m_listeners.push_back(s);
    m_listenInterface = local->index;
#endif
}

void UdpLink::showLiteral(const char* text) {
    m_messages.show(Message{0, text, MsgIcon::Warning, MsgButtons::Ok});
}

bool UdpLink::open() {
    const bool bindLocal = keys::OwnIPCheck.read(m_settings) == 0;
    sockaddr_in local{};
    bool localValid = false;
    if (bindLocal) {
        std::uint32_t address = 0;
        localValid = parseIpv4(keys::OwnIP.read(m_settings), address);
        local = ipv4(address, kUnitPort);
    }

    if (!startSockets()) {
        showLiteral("Failed to init the WinSock.");
        return false;
    }
    const NativeSocket s = socket(AF_INET, SOCK_DGRAM, 0);
#ifdef _WIN32
    const bool created = s != INVALID_SOCKET;
#else
    const bool created = s >= 0;
#endif
    if (!created) {
        showLiteral("Failed to create the socket.");
        stopSockets();
        return false;
    }
    const Handle h = static_cast<Handle>(s);
    auto fail = [&] {
        closeHandle(h);
        stopSockets();
        return false;
    };

    setIntOption(s, SO_REUSEADDR, 1);
    // Not checked either: the system may grant less, and fewer queued replies is no failure.
    setIntOption(s, SO_RCVBUF, kReceiveBufferBytes);

    // An "OwnIP" that is no address at all cannot be bound either: the operator chooses again.
    if (bindLocal && (!localValid || ::bind(s, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0)) {
        warn(m_messages, m_texts, kBindFailed);
        return fail();
    }
    if (!setNonBlocking(h)) {
        showLiteral("Failed to change the socket mode.");
        return fail();
    }
    if (setIntOption(s, SO_BROADCAST, 1) != 0) {
        showLiteral("Failed to set the socket option.");
        return fail();
    }
    m_socket = h;
    if (bindLocal)
        openListeners(ntohl(local.sin_addr.s_addr));
    return true;
}

bool UdpLink::send(std::uint32_t destination, std::uint16_t port, const std::uint8_t* data, std::size_t length) {
    const std::uint32_t configured = static_cast<std::uint32_t>(keys::IpAddress.read(m_settings));
    const bool directed = keys::UseCheckFlg.read(m_settings) == 1;
    const std::uint32_t target = directed ? configured : destination;
    if (!isOpen() && !open())
        return false;
    const sockaddr_in to = ipv4(target, port);
    // A failed send is not reported: the reply wait ends in its time-out.
    (void)sendto(static_cast<NativeSocket>(m_socket), reinterpret_cast<const char*>(data), static_cast<int>(length), 0,
                 reinterpret_cast<const sockaddr*>(&to), sizeof to);
    return true;
}

UdpLink::Received UdpLink::receiveOne(Handle socket, std::uint8_t* buffer, std::size_t capacity,
                                      [[maybe_unused]] unsigned onlyInterface) {
#ifdef _WIN32
    sockaddr_in from{};
    SockLen fromLength = sizeof from;
    const int n = recvfrom(static_cast<NativeSocket>(socket), reinterpret_cast<char*>(buffer),
                           static_cast<int>(capacity), 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
    const int error = n < 0 ? lastError() : 0;
    // The system reports an over-long datagram as WSAEMSGSIZE and drops what did not fit.
    const bool truncated = n < 0 && error == kMessageTooLong;
#else
    // The system cuts an over-long datagram silently; the message flags tell.
    iovec part{buffer, capacity};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
#ifdef __linux__
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))];
    if (onlyInterface != 0) {
        message.msg_control = control;
        message.msg_controllen = sizeof control;
    }
#endif
    const ssize_t n = recvmsg(socket, &message, 0);
    const int error = n < 0 ? lastError() : 0;
    const bool truncated = n >= 0 && (message.msg_flags & MSG_TRUNC) != 0;
#ifdef __linux__
    if (n >= 0 && onlyInterface != 0) {
        unsigned arrivedOn = 0;
        for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c))
            if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO)
                arrivedOn = static_cast<unsigned>(reinterpret_cast<const in_pktinfo*>(CMSG_DATA(c))->ipi_ifindex);
        if (arrivedOn != onlyInterface)
            return {Received::Elsewhere, 0, 0};
    }
#endif
#endif
    if (truncated)
        return {Received::Overlong, 0, 0};
    if (n < 0)
        return isWouldBlock(error) ? Received{Received::Nothing, 0, 0} : Received{Received::Error, 0, error};
    return {Received::Datagram, static_cast<int>(n), 0};
}

int UdpLink::receive(std::uint8_t* buffer, std::size_t capacity) {
    if (!isOpen() && !open())
        return 0;
    // The link's own socket first, then the broadcast listeners of a bound link. No unit reply is
    // longer than the buffer: an over-long datagram is dropped and counted, and the next one is
    // read at once; so is a broadcast from another interface. A bounded number per call, so that
    // a flood of them cannot hold the caller.
    const std::size_t sockets = 1 + m_listeners.size();
    for (std::size_t k = 0; k < sockets; ++k) {
        const Handle socket = k == 0 ? m_socket : m_listeners[k - 1];
        for (int i = 0; i < kOverlongPerReceive; ++i) {
            const Received r = receiveOne(socket, buffer, capacity, k == 0 ? 0 : m_listenInterface);
            if (r.kind == Received::Overlong) {
                ++m_droppedOverlong;
                continue;
            }
            if (r.kind == Received::Elsewhere)
                continue;
            if (r.kind == Received::Error) {
                warn(m_messages, m_texts, kReceiveFailed, {std::int64_t{r.error}});
                return -1;
            }
            if (r.kind == Received::Datagram)
                return r.bytes;
            break; // nothing waiting on this socket
        }
    }
    return 0;
}

bool UdpLink::discardPending() {
    if (!isOpen() && !open())
        return false;
    // Bounded like every loop over the network: what arrives while this runs is no earlier reply.
    std::uint8_t scrap[16];
    for (std::size_t k = 0; k <= m_listeners.size(); ++k) {
        const Handle socket = k == 0 ? m_socket : m_listeners[k - 1];
        for (int i = 0; i < kDiscardLimit; ++i) {
            const Received r = receiveOne(socket, scrap, sizeof scrap, 0);
            if (r.kind == Received::Nothing || r.kind == Received::Error)
                break;
        }
    }
    return true;
}

bool UdpLink::waitReadable(int milliseconds) {
    if (!isOpen())
        return false;
#ifdef _WIN32
    WSAPOLLFD p{static_cast<NativeSocket>(m_socket), POLLRDNORM, 0};
    WSAPoll(&p, 1, milliseconds);
#else
    // The broadcast listeners of a bound link take replies too.
    std::vector<pollfd> fds{pollfd{m_socket, POLLIN, 0}};
    for (Handle h : m_listeners)
        fds.push_back(pollfd{h, POLLIN, 0});
    ::poll(fds.data(), fds.size(), milliseconds);
#endif
    return true;
}

bool UdpLink::close() {
    closeListeners(); // they only ever read; their close has nothing to report
    if (!isOpen())
        return true;
    if (closeHandle(m_socket) != 0) {
        const int error = lastError();
#ifndef _WIN32
        // A POSIX close releases the descriptor even when it reports an error; keeping the
        // number would later close whatever file reuses it.
        m_socket = kClosed;
        stopSockets();
#endif
        warn(m_messages, m_texts, kCloseFailed, {std::int64_t{error}});
        return false;
    }
    m_socket = kClosed;
    stopSockets();
    return true;
}

} // namespace orvex
