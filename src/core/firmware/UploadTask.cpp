/*
 * Runs the FTP half of one update on the calling thread: it connects, stores the file when
 * connected, then closes, keeping both statuses for reading after finished().
 */
#include "core/firmware/UploadTask.h"

namespace orvex {

UploadTask::UploadTask(std::unique_ptr<FtpSession> session, std::string ipText, FtpLogin login, std::string localPath,
                       std::uint64_t size)
    : m_session(std::move(session)), m_ipText(std::move(ipText)), m_login(std::move(login)),
      m_localPath(std::move(localPath)), m_total(size) {}

void UploadTask::run(const FtpProgress& progress) {
    m_session->setProgress(progress);
    m_connect = m_session->ftpConnect(m_ipText, m_login);
    // Without a connection nothing is stored, and m_put keeps its initial not-ok transfer status.
    if (m_connect.ok) {
        m_put = m_session->ftpPutFile(m_localPath);
        m_session->ftpCloseConnection();
    }
    m_session->setProgress({});
    m_finished = true;
}

} // namespace orvex
