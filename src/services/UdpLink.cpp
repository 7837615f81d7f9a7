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
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <cstring>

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
constexpr int kMessageTooLong = EMSGSIZE;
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
} // namespace

UdpLink::UdpLink(const SettingsStore& settings, Messages& messages, const StringTable& texts)
    : m_settings(settings), m_messages(messages), m_texts(texts) {}

UdpLink::UdpLink(const Services& services) : UdpLink(services.settings, services.messages, services.texts) {}

UdpLink::~UdpLink() {
    if (isOpen()) {
        closeHandle(m_socket);
        stopSockets();
    }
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

int UdpLink::receive(std::uint8_t* buffer, std::size_t capacity) {
    if (!isOpen() && !open())
        return 0;
#ifdef _WIN32
    sockaddr_in from{};
    SockLen fromLength = sizeof from;
    const int n = recvfrom(static_cast<NativeSocket>(m_socket), reinterpret_cast<char*>(buffer),
                           static_cast<int>(capacity), 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
    const bool truncated = false; // reported by the system as WSAEMSGSIZE
    const int error = n < 0 ? lastError() : 0;
#else
    // The system cuts an over-long datagram silently; the message flags tell, and such a
    // datagram is an error of its own as on the units' home platform.
    iovec part{buffer, capacity};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    const ssize_t n = recvmsg(m_socket, &message, 0);
    const bool truncated = n >= 0 && (message.msg_flags & MSG_TRUNC) != 0;
    const int error = n < 0 ? lastError() : 0;
#endif
    if (truncated || (n < 0 && !isWouldBlock(error))) {
        warn(m_messages, m_texts, kReceiveFailed, {std::int64_t{truncated ? kMessageTooLong : error}});
        return -1;
    }
    return n < 0 ? 0 : static_cast<int>(n);
}

bool UdpLink::waitReadable(int milliseconds) {
    if (!isOpen())
        return false;
#ifdef _WIN32
    WSAPOLLFD p{static_cast<NativeSocket>(m_socket), POLLRDNORM, 0};
    WSAPoll(&p, 1, milliseconds);
#else
    pollfd p{m_socket, POLLIN, 0};
    ::poll(&p, 1, milliseconds);
#endif
    return true;
}

bool UdpLink::close() {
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
