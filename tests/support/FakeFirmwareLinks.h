#pragma once
#include "core/firmware/FirmwareLinks.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvex {
class Clock;
}

namespace orvex::test {

// What the scripted FTP sessions were asked to do, in order.
struct FtpLog {
    int sessions = 0;
    struct Connect {
        std::string ipText;
        FtpLogin login;
    };
    std::vector<Connect> connects;
    std::vector<std::string> puts; // local paths
    int closes = 0;
    std::vector<std::uint64_t> progress; // bytes reported stored
};

// An FTP session that answers from the factory's script: connect and put succeed unless the
// script says otherwise; a successful put reports half the file and then all of it.
class ScriptedFtpSession : public FtpSession {
public:
    ScriptedFtpSession(FtpLog& log, FtpStatus connect, FtpStatus put) : m_log(log), m_connect(connect), m_put(put) {}
    FtpStatus ftpConnect(const std::string& ipText, const FtpLogin& login) override;
    FtpStatus ftpPutFile(const std::string& localPath) override;
    void ftpCloseConnection() override;
    void setProgress(FtpProgress progress) override { m_progress = std::move(progress); }

private:
    FtpLog& m_log;
    FtpStatus m_connect, m_put;
    FtpProgress m_progress;
    bool m_connected = false;
};

// What the loader's links sent, and the link settings each was made with.
struct LoaderLinkLog {
    struct Made {
        int useCheckFlg;
        int ipAddress;
        std::string ownIp;
        int ownIpCheck;
    };
    std::vector<Made> made;
    struct Sent {
        std::uint32_t destination;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Sent> sent;
    int closed = 0;
};

// The firmware transports of FakeServices. The loader's link answers each request at once
// through `loaderPeer` (a well-behaved unit unless a test sets another), on the fake clock, and
// reports a receive error through the messages it was made with, as a UdpLink does.
class FakeFirmwareLinks : public FirmwareLinks {
public:
    using Bytes = std::vector<std::uint8_t>;
    // The unit's answer to one request; nothing for silence.
    using Peer = std::function<std::optional<Bytes>(const Bytes& request)>;

    std::unique_ptr<FtpSession> createFtpSession() override;
    std::unique_ptr<DatagramLink> createLoaderLink(const SettingsStore& settings, Messages& messages) override;

    // The answers of a unit that takes everything: 0x88 0xE0 / 0xE1 / 0xE2 with result 0.
    static std::optional<Bytes> acceptingUnit(const Bytes& request);

    FtpStatus ftpConnect{};
    FtpStatus ftpPut{};
    FtpLog ftp;
    Peer loaderPeer = &acceptingUnit;
    int loaderReceiveErrors = 0; // the next receives of the loader's link fail
    LoaderLinkLog loader;
};

} // namespace orvex::test
