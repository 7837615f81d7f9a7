/*
 * Starts a helper program with posix_spawn and talks to it through two pipes: the object keeps the
 * write end of the child's standard input, and reads the child's chosen output descriptor.
 * readMore is the only place that reads that output. It appends the bytes to m_partial and moves
 * each complete line into m_lines. waitForLine and sawLine call readMore and then search m_lines
 * through find. The destructor first closes stdin, then sends SIGTERM and reaps the child, using
 * SIGKILL if needed, and closes the output pipe last.
 */
#include "ChildProcess.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace orvex::test {

ChildProcess::ChildProcess(std::vector<std::string> argv, int captured) {
    int in[2], out[2];
    // Both pipes are close-on-exec so the parent's ends do not leak into the child; the dup2
    // copies made in the child do not carry that flag, so descriptors 0 and `captured` stay open.
    if (pipe2(in, O_CLOEXEC) != 0)
        return;
    if (pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], captured);
    std::vector<char*> args;
    // The char pointers point into the strings of `argv`, which is taken by value and lives until
    // the constructor returns, past the spawn.
    for (std::string& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    // posix_spawn does not search PATH, so argv[0] must be a path to the program; on failure m_pid
    // stays -1 and started() is false.
    if (posix_spawn(&m_pid, args[0], &actions, nullptr, args.data(), environ) != 0)
        m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    m_stdin = in[1];
    m_output = out[0];
}

ChildProcess::~ChildProcess() {
    if (m_stdin >= 0)
        ::close(m_stdin);
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        bool ended = false;
        // Up to 100 checks 50 ms apart, about five seconds, before SIGKILL.
        for (int i = 0; i < 100 && !ended; ++i) {
            ended = waitpid(m_pid, nullptr, WNOHANG) == m_pid;
            if (!ended)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!ended) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    if (m_output >= 0)
        ::close(m_output);
}

bool ChildProcess::readMore(int timeoutMs) {
    pollfd p{m_output, POLLIN, 0};
    // poll gives 0 on timeout and -1 on error, and both count as no new data.
    if (m_output < 0 || poll(&p, 1, timeoutMs) <= 0)
        return false;
    char chunk[4096];
    const ssize_t n = ::read(m_output, chunk, sizeof chunk);
    if (n <= 0)
        return false;
    m_partial.append(chunk, static_cast<std::size_t>(n));
    // For example, m_partial "ab\ncd" yields the line "ab" and keeps "cd" until its newline
    // arrives.
    for (std::size_t nl; (nl = m_partial.find('\n')) != std::string::npos; m_partial.erase(0, nl + 1))
        m_lines.push_back(m_partial.substr(0, nl));
    return true;
}

std::optional<std::string> ChildProcess::find(const std::string& prefix) const {
    for (const std::string& l : m_lines)
        if (l.rfind(prefix, 0) == 0)
            return l;
    return std::nullopt;
}

std::optional<std::string> ChildProcess::waitForLine(const std::string& prefix, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (auto l = find(prefix))
            return l;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return std::nullopt;
        // Reads in slices of at most 100 ms, so a 250 ms budget runs as 100, 100, then 50; the
        // loop ends only on a match or at the deadline.
        readMore(static_cast<int>(std::min<long long>(left, 100)));
    }
}

bool ChildProcess::sawLine(const std::string& prefix) {
    // A zero timeout drains only what is already waiting, without blocking.
    while (readMore(0)) {
    }
    return find(prefix).has_value();
}

std::string ChildProcess::transcript() const {
    std::string t;
    // A trailing line with no newline yet is left out.
    for (const std::string& l : m_lines)
        t += l + "\n";
    return t;
}

} // namespace orvex::test
