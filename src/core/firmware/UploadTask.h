#pragma once
#include "core/firmware/FtpSession.h"

#include <cstdint>
#include <memory>
#include <string>

namespace orvex {

// The FTP half of one firmware update as the command hands it over to be run: connect to the
// unit with the login, store the image in "/tmp", close the connection. The task owns its session
// and copies of every text, so run() can be a worker thread's routine; the command reads the two
// outcomes only after that thread has ended, and shows their messages itself.
class UploadTask {
public:
    UploadTask(std::unique_ptr<FtpSession> session, std::string ipText, FtpLogin login, std::string localPath,
               std::uint64_t size);
    UploadTask(const UploadTask&) = delete;
    UploadTask& operator=(const UploadTask&) = delete;

    // The image size: the range of the progress display.
    std::uint64_t total() const { return m_total; }
    // Connects, stores when connected, and closes the connection whatever the store gave.
    // `progress` hears from this thread how many bytes were stored.
    void run(const FtpProgress& progress);

    bool finished() const { return m_finished; }
    const FtpStatus& connectStatus() const { return m_connect; }
    const FtpStatus& putStatus() const { return m_put; } // not ok when the connection failed

private:
    std::unique_ptr<FtpSession> m_session;
    std::string m_ipText;
    FtpLogin m_login;
    std::string m_localPath;
    std::uint64_t m_total;
    FtpStatus m_connect{false, kFtpConnectMessage, {}, {}};
    FtpStatus m_put{false, kFtpTransferMessage, {}, {}};
    bool m_finished = false;
};

} // namespace orvex
