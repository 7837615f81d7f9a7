#pragma once
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace orvex::test {

// A helper program a test runs beside itself (a server, the simulator). Its standard input is a
// pipe that stays open while the object lives; one of its outputs (`captured`, 1 or 2) is read by
// the test line by line. Destruction closes the input, asks the program to end (SIGTERM) and kills
// it if it has not ended within five seconds. POSIX only.
class ChildProcess {
public:
    explicit ChildProcess(std::vector<std::string> argv, int captured = 1);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return m_pid > 0; }
    // The first line so far or within `timeoutMs` that starts with `prefix`.
    std::optional<std::string> waitForLine(const std::string& prefix, int timeoutMs = 5000);
    // True when a line read so far (including what is waiting now) starts with `prefix`.
    bool sawLine(const std::string& prefix);
    std::string transcript() const;

private:
    bool readMore(int timeoutMs);
    std::optional<std::string> find(const std::string& prefix) const;

    pid_t m_pid = -1;
    int m_stdin = -1;
    int m_output = -1;
    std::string m_partial;
    std::vector<std::string> m_lines;
};

} // namespace orvex::test
