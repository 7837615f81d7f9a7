#pragma once
#include "core/firmware/FtpSession.h"

#include <cstdint>

namespace orvex {

// Limits that keep a silent or stalled unit from holding the command forever.
struct CurlFtpOptions {
    std::uint16_t port = kFtpPort;
    long connectTimeoutMs = 10000; // TCP connection to the unit
    long responseTimeoutS = 15;    // each reply of the FTP server, the one after the data included
    long acceptTimeoutMs = 15000;  // the unit connecting back for the active-mode data connection
    long lowSpeedBytesPerS = 1;    // the store is abandoned when it stays below this rate
    long lowSpeedTimeS = 30;       // for this long
};

// FtpSession over libcurl. The login goes in libcurl's user and password options, never into the
// URL; the file name is URL-escaped, so no typed text can add FTP commands or change the path.
class CurlFtpSession : public FtpSession {
public:
    explicit CurlFtpSession(CurlFtpOptions options = {});
    ~CurlFtpSession() override;
    CurlFtpSession(const CurlFtpSession&) = delete;
    CurlFtpSession& operator=(const CurlFtpSession&) = delete;

    FtpStatus ftpConnect(const std::string& ipText, const FtpLogin& login) override;
    FtpStatus ftpPutFile(const std::string& localPath) override;
    void ftpCloseConnection() override;
    void setProgress(FtpProgress progress) override { m_progress = std::move(progress); }

private:
    static int onProgress(void* self, long long, long long, long long sent, long long total);
    void setCommonOptions();

    CurlFtpOptions m_options;
    FtpProgress m_progress;
    void* m_curl = nullptr; // CURL*, kept out of the header
    std::string m_baseUrl;  // "ftp://a.b.c.d:port/"
    char m_error[256] = {};
};

} // namespace orvex
