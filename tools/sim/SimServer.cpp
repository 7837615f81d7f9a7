/*
 * Runs the simulator's UDP loop. open binds one datagram socket with broadcast allowed and large
 * buffers, and run then alternates between waiting in ppoll and draining the socket. Each datagram
 * is logged as a timestamped hex line and handed to respond with the unit list. Every reply is
 * queued by its due time (receipt plus the reply's delay), addressed to the sender or to the
 * broadcast address at the sender's port, and due replies go out in time order. The loop ends when
 * the duration has passed or when a SIGINT/SIGTERM handler sets the stop flag, and run needs a
 * successful open first.
 */
#include "SimServer.h"

#include "SimResponder.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <map>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace orvex::sim {

namespace {
// Written only by onSignal and read by the loop's condition; a volatile sig_atomic_t keeps that
// exchange well defined.
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) {
    g_stop = 1;
}

// Monotonic milliseconds, so due times and the end time hold across wall-clock changes; for
// example, 5 s and 250000000 ns give 5250.
long nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000L + ts.tv_nsec / 1000000L;
}

// A reply waiting in the queue; attempts counts the sends that found the socket's buffer full.
struct Pending {
    sockaddr_in to{};
    std::vector<std::uint8_t> bytes;
    int attempts = 0;
};

// Sends that find the socket's buffer full are retried a bounded number of times.
constexpr int kMaxSendAttempts = 500;
// With 500 attempts about 2 ms apart, a reply is dropped after roughly a second of a full buffer.
constexpr long kRetryMs = 2;
} // namespace

// Only a socket that open created is closed, including one left open after a failed bind.
SimServer::~SimServer() {
    if (m_socket >= 0)
        ::close(m_socket);
}

// Creates, configures and binds the socket to the given host-order address and port; on failure
// `error` holds the failing call and the errno text.
bool SimServer::open(std::uint32_t address, std::uint16_t port, std::string& error) {
    m_socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (m_socket < 0) {
        error = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    int one = 1;
    // SO_BROADCAST is needed for sendto to the broadcast address when a unit answers by broadcast.
    setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    setsockopt(m_socket, SOL_SOCKET, SO_BROADCAST, &one, sizeof one);
    // Room for a burst of requests and for hundreds of queued replies.
    int buffer = 4 * 1024 * 1024;
    setsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    setsockopt(m_socket, SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    local.sin_addr.s_addr = htonl(address);
    if (::bind(m_socket, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        error = std::string("bind: ") + std::strerror(errno);
        return false;
    }
    return true;
}

void SimServer::logDatagram(const std::uint8_t* data, std::size_t length, std::uint32_t from, std::uint16_t port) {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    localtime_r(&ts.tv_sec, &tm);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%S", &tm);
    std::fprintf(m_log, "%s.%03ld %u.%u.%u.%u:%u", when, ts.tv_nsec / 1000000L, from >> 24, (from >> 16) & 0xFF,
                 (from >> 8) & 0xFF, from & 0xFF, port);
    for (std::size_t i = 0; i < length; ++i)
        std::fprintf(m_log, " %02X", data[i]);
    std::fputc('\n', m_log);
    std::fflush(m_log);
}

// Installs the stop handler, then serves until the stop flag is set or the end time is reached.
void SimServer::run(long durationMs) {
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    // The signals are taken only inside ppoll, so none is lost between the check and the wait.
    sigset_t block, waitMask;
    sigemptyset(&block);
    sigaddset(&block, SIGINT);
    sigaddset(&block, SIGTERM);
    // Blocks both signals for the whole loop and keeps the previous mask in waitMask; the two
    // sigdelset calls then make waitMask unblock them only during ppoll.
    sigprocmask(SIG_BLOCK, &block, &waitMask);
    sigdelset(&waitMask, SIGINT);
    sigdelset(&waitMask, SIGTERM);

    // An end of -1 means the loop runs without a time bound.
    const long end = durationMs < 0 ? -1 : nowMs() + durationMs;
    std::multimap<long, Pending> queue; // by due time; equal times keep their order
    std::vector<std::uint8_t> buffer(65536);

    while (!g_stop) {
        long now = nowMs();
        if (end >= 0 && now >= end)
            break;
        // The wait is the smallest of one second, the time left to the end, and the time to the
        // earliest due reply; for example, an end in 300 ms and a reply due in 40 ms give 40 ms,
        // and an overdue reply gives 0.
        long wait = 1000;
        if (end >= 0)
            wait = std::min(wait, end - now);
        if (!queue.empty())
            wait = std::min(wait, std::max(0L, queue.begin()->first - now));
        pollfd pfd{m_socket, POLLIN, 0};
        timespec timeout{wait / 1000, (wait % 1000) * 1000000L};
        // A signal during the wait makes ppoll return -1 with EINTR, and the loop condition then
        // sees g_stop.
        int ready = ppoll(&pfd, 1, &timeout, &waitMask);
        // Reading the clock again after the wait makes each reply's delay count from its request's
        // receipt.
        now = nowMs();
        if (ready > 0 && (pfd.revents & POLLIN)) {
            // Take in every waiting request before answering, as units answer independently.
            for (;;) {
                sockaddr_in from{};
                socklen_t fromLength = sizeof from;
                // MSG_DONTWAIT ends the drain at the first empty read (or any other receive error)
                // instead of blocking.
                ssize_t n = ::recvfrom(m_socket, buffer.data(), buffer.size(), MSG_DONTWAIT,
                                       reinterpret_cast<sockaddr*>(&from), &fromLength);
                if (n < 0)
                    break;
                auto length = static_cast<std::size_t>(n);
                logDatagram(buffer.data(), length, ntohl(from.sin_addr.s_addr), ntohs(from.sin_port));
                // respond may change m_units, for example a unit's address or settings, before its
                // replies are queued.
                for (SimReply& r : respond(m_units, buffer.data(), length)) {
                    sockaddr_in to = from;
                    if (r.broadcast)
                        to.sin_addr.s_addr = htonl(INADDR_BROADCAST);
                    // A multimap places a new entry after existing entries with an equal key, so
                    // same-time replies keep respond's order.
                    queue.emplace(now + r.delayMs, Pending{to, std::move(r.bytes), 0});
                }
            }
        }
        // Send everything that is due, back to back.
        while (!queue.empty() && queue.begin()->first <= now) {
            // extract takes the node out without copying its bytes; a node that is not reinserted
            // is destroyed, so a reply that was sent, failed for another reason, or ran out of
            // attempts leaves the queue.
            auto node = queue.extract(queue.begin());
            Pending& p = node.mapped();
            ssize_t sent = ::sendto(m_socket, p.bytes.data(), p.bytes.size(), MSG_DONTWAIT,
                                    reinterpret_cast<const sockaddr*>(&p.to), sizeof p.to);
            if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOBUFS) &&
                ++p.attempts < kMaxSendAttempts) {
                // The retried reply is due again kRetryMs later, behind replies already due at
                // that time.
                node.key() = now + kRetryMs;
                queue.insert(std::move(node));
                break; // the buffer is full: let it drain before the next one
            }
        }
    }
    // Unblocks the two signals again; the handler stays installed.
    sigprocmask(SIG_UNBLOCK, &block, nullptr);
}

} // namespace orvex::sim
