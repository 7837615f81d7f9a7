/*
 * Uploads one firmware file to a unit over FTP with libcurl, using one easy handle across two
 * calls. ftpConnect checks that the address is dotted IPv4 text, builds the base URL, sets the
 * shared options and logs in without transferring anything. ftpPutFile then reuses that handle and
 * its open connection to store the file under /tmp. ftpCloseConnection frees the handle, and
 * ftpConnect and the destructor both call it, so every connect starts on a fresh handle. libcurl's
 * error text lands in m_error, and upload progress goes to the callback given to setProgress.
 */
#include "services/CurlFtpSession.h"

#include "core/firmware/FirmwareImage.h"

#include <curl/curl.h>

#include <cstdio>
#include <memory>
#include <mutex>

#ifdef _WIN32
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#endif

namespace orvex {

namespace {

// Turns the untyped pointer that the header keeps back into libcurl's handle type.
CURL* handle(void* p) {
    return static_cast<CURL*>(p);
}

// curl_global_init has to run once per process before any easy handle is made, and call_once keeps
// that true when sessions are built on several threads.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isDottedIpv4(const std::string& text) {
    in_addr a{};
    return inet_pton(AF_INET, text.c_str(), &a) == 1;
}

// A status whose first field is false, with the message id and two texts, both empty unless given.
FtpStatus failure(int message, std::string clientText = {}, std::string detail = {}) {
    return {false, message, std::move(clientText), std::move(detail)};
}

// libcurl's read callback: it reads from the FILE given as READDATA and returns the number of
// bytes read, and a return of 0 at end of file ends the upload.
std::size_t readFile(char* buffer, std::size_t size, std::size_t count, void* file) {
    return std::fread(buffer, size, count, static_cast<std::FILE*>(file));
}

// Lets unique_ptr close the file on every return path of ftpPutFile.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

CurlFtpSession::CurlFtpSession(CurlFtpOptions options) : m_options(options) {
    initCurlOnce();
}

CurlFtpSession::~CurlFtpSession() {
    ftpCloseConnection();
}

// libcurl's transfer callback, which also runs during the login. Only the upload counts are passed
// on, negative values become 0, and returning 0 lets the transfer continue.
int CurlFtpSession::onProgress(void* self, long long, long long, long long sent, long long total) {
    auto* session = static_cast<CurlFtpSession*>(self);
    if (session->m_progress)
        session->m_progress(static_cast<std::uint64_t>(sent < 0 ? 0 : sent),
                            static_cast<std::uint64_t>(total < 0 ? 0 : total));
    return 0;
}

// The handle keeps these options across perform calls, so they are set once per handle and serve
// both the login and the store.
void CurlFtpSession::setCommonOptions() {
    CURL* c = handle(m_curl);
    // The handle never outlives m_error, because the destructor cleans the handle up before the
    // session's members go.
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, m_error);
    // Keeps libcurl from using signals for its timeouts, since signals are shared by the whole
    // process.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_FTPPORT, "-"); // active mode, on the control connection's address
    // Binary mode, so the image's bytes reach the unit unchanged.
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD)); // one CWD /tmp
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, m_options.connectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, m_options.responseTimeoutS);
    curl_easy_setopt(c, CURLOPT_ACCEPTTIMEOUT_MS, m_options.acceptTimeoutMs);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, m_options.lowSpeedBytesPerS);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, m_options.lowSpeedTimeS);
    // libcurl leaves progress reporting off by default, and onProgress would never be called
    // without this.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &CurlFtpSession::onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, this);
}

FtpStatus CurlFtpSession::ftpConnect(const std::string& ipText, const FtpLogin& login) {
    // Dropping any earlier handle first means a second connect never reuses a connection to
    // another unit.
    ftpCloseConnection();
    // The unit's address comes from its record; anything else is not a unit and must not become
    // a host name or a path of the URL.
    if (!isDottedIpv4(ipText))
        return failure(kFtpConnectMessage);
    m_curl = curl_easy_init();
    if (!m_curl)
        return failure(kFtpConnectMessage);
    m_baseUrl = "ftp://" + ipText + ":" + std::to_string(m_options.port) + "/";
    setCommonOptions();
    CURL* c = handle(m_curl);
    curl_easy_setopt(c, CURLOPT_USERNAME, login.user.c_str());
    curl_easy_setopt(c, CURLOPT_PASSWORD, login.password.c_str());
    // Log in and stop: no directory listing, nothing transferred. The connection stays with the
    // handle and the put reuses it.
    curl_easy_setopt(c, CURLOPT_URL, m_baseUrl.c_str());
    curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    m_error[0] = '\0';
    const CURLcode code = curl_easy_perform(c);
    if (code == CURLE_OK)
        return {};
    // Taken before the close so that the status keeps libcurl's detail, or the generic text for
    // the code when the buffer stayed empty.
    std::string text = m_error[0] ? m_error : curl_easy_strerror(code);
    ftpCloseConnection();
    return failure(kFtpConnectMessage, text, text);
}

FtpStatus CurlFtpSession::ftpPutFile(const std::string& localPath) {
    // A successful ftpConnect must come first; after a failed connect m_curl is null again.
    if (!m_curl)
        return failure(kFtpNotConnectedMessage);
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(localPath.c_str(), "rb"));
    if (!file)
        return failure(kFtpTransferMessage, {}, "cannot open " + localPath);
    std::fseek(file.get(), 0, SEEK_END);
    // ftell gives -1 on failure, which becomes an unknown size below; libcurl then sends until the
    // read callback returns 0.
    const long size = std::ftell(file.get());
    std::fseek(file.get(), 0, SEEK_SET);

    CURL* c = handle(m_curl);
    const std::string name = firmwareFileName(localPath);
    // Escaping keeps the name as one path segment: '/' and spaces become %XX, so "a b.bin" turns
    // into "a%20b.bin".
    char* escaped = curl_easy_escape(c, name.c_str(), static_cast<int>(name.size()));
    if (!escaped)
        return failure(kFtpTransferMessage);
    // "%2F" makes the directory absolute: CWD /tmp, then STOR of the name.
    const std::string url = m_baseUrl + "%2Ftmp/" + escaped;
    // The escaped text has already been copied into url, so it is freed at once.
    curl_free(escaped);

    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    // Clears the NOBODY that the login left on the handle.
    curl_easy_setopt(c, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, &readFile);
    curl_easy_setopt(c, CURLOPT_READDATA, file.get());
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size < 0 ? -1 : size));
    m_error[0] = '\0';
    const CURLcode code = curl_easy_perform(c);
    // Cleared right after the transfer because the FILE is closed at return while the handle stays
    // for later calls.
    curl_easy_setopt(c, CURLOPT_UPLOAD, 0L);
    curl_easy_setopt(c, CURLOPT_READDATA, nullptr);
    if (code == CURLE_OK)
        return {};
    return failure(kFtpTransferMessage, {}, m_error[0] ? m_error : curl_easy_strerror(code));
}

// Can be called any number of times: after the handle is freed the pointer is null, so a further
// call does nothing.
void CurlFtpSession::ftpCloseConnection() {
    if (m_curl)
        curl_easy_cleanup(handle(m_curl));
    m_curl = nullptr;
}

} // namespace orvex
