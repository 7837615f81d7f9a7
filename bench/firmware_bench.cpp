// The firmware transfers' own measurements, run by bench/firmware_bench.py (which starts the
// simulator and the FTP server on loopback addresses and writes the results):
//
//   firmware_bench rtt ADDRESS MAC EXCHANGES
//       the round trip of one 273-byte data request and its answer, over a plain blocking socket
//       (the loader's bound: one chunk per round trip); prints the mean over the exchanges in
//       microseconds (a mean, like the loader's time, so that a busy machine's delays count in both).
//   firmware_bench loader ADDRESS MAC IMAGE
//       runLoader over a UdpLink for the image; prints the transfer's seconds and its result.
//   firmware_bench ftp ADDRESS PORT USER PASSWORD FILE
//       connect, store in "/tmp" and close with the CurlFtpSession; prints the seconds.
//
// Every address must be a loopback address.
#include "core/firmware/FirmwareRequests.h"
#include "core/firmware/Loader.h"
#include "core/settings/MemorySettingsStore.h"
#include "core/util/Messages.h"
#include "core/util/SteadyClock.h"
#include "core/util/StringTable.h"
#include "core/util/TextFunctions.h"
#include "services/CurlFtpSession.h"
#include "services/UdpLink.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

using namespace orvex;
using Clock = std::chrono::steady_clock;

struct PrintedMessages : Messages {
    MsgAnswer show(const Message& m) override {
        std::fprintf(stderr, "message %d: %s\n", m.number, m.text.c_str());
        return MsgAnswer::Ok;
    }
};

[[noreturn]] void usage() {
    std::fprintf(stderr, "usage: firmware_bench rtt|loader|ftp ... (see the source)\n");
    std::exit(2);
}

std::uint32_t loopbackAddress(const char* text) {
    std::uint32_t a = 0;
    if (!parseIpv4(text, a) || (a >> 24) != 127) {
        std::fprintf(stderr, "firmware_bench: loopback addresses only, not %s\n", text);
        std::exit(2);
    }
    return a;
}

UnitMac macFrom(const char* text) {
    std::array<std::uint8_t, 6> mac{};
    if (!parseMacText(text, mac))
        usage();
    return mac;
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// One exchange on a blocking socket with a 5 s limit; false when no answer came.
bool exchange(int s, const sockaddr_in& to, const std::vector<std::uint8_t>& request) {
    if (::sendto(s, request.data(), request.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0)
        return false;
    std::uint8_t answer[kReceiveBufferSize];
    return ::recv(s, answer, sizeof answer, 0) > 0;
}

int roundTrip(const char* address, const char* macText, int exchanges) {
    const UnitMac mac = macFrom(macText);
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    timeval limit{5, 0};
    ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(kUnitPort);
    to.sin_addr.s_addr = htonl(loopbackAddress(address));
    if (!exchange(s, to, *buildLoaderStart(mac, "", ""))) {
        std::fprintf(stderr, "firmware_bench: no answer to the start request\n");
        return 1;
    }
    // The requests are built beforehand: only the exchanges are timed.
    std::vector<std::vector<std::uint8_t>> requests;
    std::vector<std::uint8_t> chunk(kLoaderChunkSize);
    for (int i = 0; i < exchanges; ++i) {
        for (std::size_t b = 0; b < chunk.size(); ++b)
            chunk[b] = static_cast<std::uint8_t>(i + b);
        requests.push_back(buildLoaderChunk(mac, static_cast<std::uint32_t>(i * kLoaderChunkSize), chunk));
    }
    const auto start = Clock::now();
    for (int i = 0; i < exchanges; ++i) {
        if (!exchange(s, to, requests[static_cast<std::size_t>(i)])) {
            std::fprintf(stderr, "firmware_bench: no answer to chunk %d\n", i);
            return 1;
        }
    }
    const double total = seconds(Clock::now() - start);
    ::close(s);
    std::printf("%.3f\n", total * 1e6 / exchanges);
    return 0;
}

int loader(const char* address, const char* macText, const char* image) {
    MemorySettingsStore settings;
    PrintedMessages messages;
    SteadyClock clock;
    UdpLink link(settings, messages, StringTable::builtinJapanese());
    LoaderJob job;
    job.filePath = image;
    job.unit.ipAddress = loopbackAddress(address);
    job.unit.macAddress = macFrom(macText);
    const auto start = Clock::now();
    runLoader(job, link, clock);
    std::printf("%.6f %d\n", seconds(Clock::now() - start), job.result);
    return job.result == 0 ? 0 : 1;
}

int ftp(const char* address, const char* port, const char* user, const char* password, const char* file) {
    loopbackAddress(address);
    CurlFtpOptions options;
    options.port = static_cast<std::uint16_t>(std::atoi(port));
    CurlFtpSession session(options);
    const auto start = Clock::now();
    const FtpStatus connected = session.ftpConnect(address, {user, password});
    const FtpStatus stored = connected.ok ? session.ftpPutFile(file) : connected;
    session.ftpCloseConnection();
    std::printf("%.6f\n", seconds(Clock::now() - start));
    if (!stored.ok)
        std::fprintf(stderr, "firmware_bench: %s %s\n", stored.clientText.c_str(), stored.detail.c_str());
    return stored.ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "rtt" && argc == 5)
        return roundTrip(argv[2], argv[3], std::atoi(argv[4]));
    if (what == "loader" && argc == 5)
        return loader(argv[2], argv[3], argv[4]);
    if (what == "ftp" && argc == 7)
        return ftp(argv[2], argv[3], argv[4], argv[5], argv[6]);
    usage();
}
