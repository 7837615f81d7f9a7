#pragma once
#include "core/firmware/FtpSession.h"

#include <cstdint>
#include <string>

namespace orvex {

// Limits that keep a silent or stalled unit from holding the command forever.
struct WinInetFtpOptions {
    std::uint16_t port = kFtpPort;
    unsigned long connectTimeoutMs = 10000; // TCP connection to the unit
    unsigned long replyTimeoutMs = 15000;   // each reply and each block of the data connection
};

// FtpSession over the system's WinINet (Windows only): an FTP connection in active mode, the
// directory changed to "/tmp", the file stored in binary mode in blocks so that progress is
// reported. The login goes to WinINet as user name and password; a file name with control
// characters (which could add FTP commands) is refused before anything is sent.
class WinInetFtpSession : public FtpSession {
public:
    explicit WinInetFtpSession(WinInetFtpOptions options = {});
    ~WinInetFtpSession() override;
    WinInetFtpSession(const WinInetFtpSession&) = delete;
    WinInetFtpSession& operator=(const WinInetFtpSession&) = delete;

    FtpStatus ftpConnect(const std::string& ipText, const FtpLogin& login) override;
    FtpStatus ftpPutFile(const std::string& localPath) override;
    void ftpCloseConnection() override;
    void setProgress(FtpProgress progress) override { m_progress = std::move(progress); }

private:
    WinInetFtpOptions m_options;
    FtpProgress m_progress;
    void* m_internet = nullptr;   // HINTERNET of the session, kept out of the header
    void* m_connection = nullptr; // HINTERNET of the FTP connection
};

} // namespace orvex
