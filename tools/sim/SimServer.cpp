#include "SimServer.h"

#include "SimResponder.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <map>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace orvex::sim {

namespace {
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) {
    g_stop = 1;
}

// The few socket calls that differ between Winsock and BSD sockets.
#ifdef _WIN32
using NativeSocket = SOCKET;
bool isValid(std::intptr_t s) {
    return static_cast<SOCKET>(s) != INVALID_SOCKET;
}
void closeSocket(std::intptr_t s) {
    closesocket(static_cast<SOCKET>(s));
}
std::string lastErrorText() {
    return "error " + std::to_string(WSAGetLastError());
}
bool sendBufferFull() {
    const int e = WSAGetLastError();
    return e == WSAEWOULDBLOCK || e == WSAENOBUFS;
}
void setNonBlocking(std::intptr_t s) {
    u_long on = 1;
    ioctlsocket(static_cast<SOCKET>(s), FIONBIO, &on);
}
bool waitReadable(std::intptr_t s, long ms) {
    WSAPOLLFD p{static_cast<SOCKET>(s), POLLRDNORM, 0};
    return WSAPoll(&p, 1, static_cast<int>(ms)) > 0 && (p.revents & POLLRDNORM);
}
void localTime(std::time_t t, std::tm& tm) {
    localtime_s(&tm, &t);
}
#else
using NativeSocket = int;
bool isValid(std::intptr_t s) {
    return s >= 0;
}
void closeSocket(std::intptr_t s) {
    ::close(static_cast<int>(s));
}
std::string lastErrorText() {
    return std::strerror(errno);
}
bool sendBufferFull() {
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOBUFS;
}
void setNonBlocking(std::intptr_t) {} // every call passes MSG_DONTWAIT
bool waitReadable(std::intptr_t s, long ms) {
    pollfd p{static_cast<int>(s), POLLIN, 0};
    return ::poll(&p, 1, static_cast<int>(ms)) > 0 && (p.revents & POLLIN);
}
void localTime(std::time_t t, std::tm& tm) {
    localtime_r(&t, &tm);
}
#endif

#ifdef MSG_DONTWAIT
constexpr int kDontWait = MSG_DONTWAIT;
#else
constexpr int kDontWait = 0; // the socket is non-blocking
#endif

long nowMs() {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

struct Pending {
    sockaddr_in to{};
    std::vector<std::uint8_t> bytes;
    int attempts = 0;
};

// Sends that find the socket's buffer full are retried a bounded number of times.
constexpr int kMaxSendAttempts = 500;
constexpr long kRetryMs = 2;
// The longest wait between two looks at the stop request (a signal ends the wait on Linux; on
// Windows the console's Ctrl+C handler only sets the flag).
constexpr long kMaxWaitMs = 200;
} // namespace

SimServer::~SimServer() {
    if (isValid(m_socket))
        closeSocket(m_socket);
}

bool SimServer::open(std::uint32_t address, std::uint16_t port, std::string& error) {
    const NativeSocket s = ::socket(AF_INET, SOCK_DGRAM, 0);
    m_socket = static_cast<std::intptr_t>(s);
    if (!isValid(m_socket)) {
        error = "socket: " + lastErrorText();
        return false;
    }
    const int one = 1;
    const auto* on = reinterpret_cast<const char*>(&one);
    setsockopt(s, SOL_SOCKET, SO_REUSEADDR, on, sizeof one);
    setsockopt(s, SOL_SOCKET, SO_BROADCAST, on, sizeof one);
    // Room for a burst of requests and for hundreds of queued replies.
    const int buffer = 4 * 1024 * 1024;
    setsockopt(s, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<const char*>(&buffer), sizeof buffer);
    setsockopt(s, SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&buffer), sizeof buffer);
    setNonBlocking(m_socket);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    local.sin_addr.s_addr = htonl(address);
    if (::bind(s, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        error = "bind: " + lastErrorText();
        return false;
    }
    return true;
}

void SimServer::logDatagram(const std::uint8_t* data, std::size_t length, std::uint32_t from, std::uint16_t port) {
    const auto wall = std::chrono::system_clock::now();
    const long milliseconds = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(wall.time_since_epoch()).count() % 1000);
    std::tm tm{};
    localTime(std::chrono::system_clock::to_time_t(wall), tm);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%S", &tm);
    std::fprintf(m_log, "%s.%03ld %u.%u.%u.%u:%u", when, milliseconds, from >> 24, (from >> 16) & 0xFF,
                 (from >> 8) & 0xFF, from & 0xFF, port);
    for (std::size_t i = 0; i < length; ++i)
        std::fprintf(m_log, " %02X", data[i]);
    std::fputc('\n', m_log);
    std::fflush(m_log);
}

void SimServer::run(long durationMs) {
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    const NativeSocket socket = static_cast<NativeSocket>(m_socket);

    const long end = durationMs < 0 ? -1 : nowMs() + durationMs;
    std::multimap<long, Pending> queue; // by due time; equal times keep their order
    std::vector<std::uint8_t> buffer(65536);

    while (!g_stop) {
        long now = nowMs();
        if (end >= 0 && now >= end)
            break;
        long wait = kMaxWaitMs;
        if (end >= 0)
            wait = std::min(wait, end - now);
        if (!queue.empty())
            wait = std::min(wait, std::max(0L, queue.begin()->first - now));
        const bool ready = waitReadable(m_socket, wait);
        now = nowMs();
        if (ready) {
            // Take in every waiting request before answering, as units answer independently.
            for (;;) {
                sockaddr_in from{};
                socklen_t fromLength = sizeof from;
                const auto n =
                    ::recvfrom(socket, reinterpret_cast<char*>(buffer.data()), static_cast<int>(buffer.size()),
                               kDontWait, reinterpret_cast<sockaddr*>(&from), &fromLength);
                if (n < 0)
                    break;
                auto length = static_cast<std::size_t>(n);
                logDatagram(buffer.data(), length, ntohl(from.sin_addr.s_addr), ntohs(from.sin_port));
                for (SimReply& r : respond(m_units, buffer.data(), length)) {
                    sockaddr_in to = from;
                    if (r.broadcast)
                        to.sin_addr.s_addr = htonl(INADDR_BROADCAST);
                    queue.emplace(now + r.delayMs, Pending{to, std::move(r.bytes), 0});
                }
            }
        }
        // Send everything that is due, back to back.
        while (!queue.empty() && queue.begin()->first <= now) {
            auto node = queue.extract(queue.begin());
            Pending& p = node.mapped();
            const auto sent =
                ::sendto(socket, reinterpret_cast<const char*>(p.bytes.data()), static_cast<int>(p.bytes.size()),
                         kDontWait, reinterpret_cast<const sockaddr*>(&p.to), sizeof p.to);
            if (sent < 0 && sendBufferFull() && ++p.attempts < kMaxSendAttempts) {
                node.key() = now + kRetryMs;
                queue.insert(std::move(node));
                break; // the buffer is full: let it drain before the next one
            }
        }
    }
}

} // namespace orvex::sim
