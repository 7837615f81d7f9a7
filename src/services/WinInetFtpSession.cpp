/*
 * Implements an FTP session over WinINet. ftpConnect checks the address and login, opens a WinINet
 * session with the configured timeouts, and logs in in active mode. ftpPutFile then stores one
 * local file under /tmp on the unit in 32 KiB blocks, reporting progress as it goes.
 * ftpCloseConnection releases both handles. The two handles are the only shared state, and
 * ftpPutFile needs a successful ftpConnect first. Each failure returns an FtpStatus with a message
 * number, an optional text for the operator and a detail built from WinINet's last error.
 */
#include "services/WinInetFtpSession.h"

#include "core/firmware/FirmwareImage.h"
#include "services/WideText.h"

#include <winsock2.h>
#include <ws2tcpip.h>
// winsock2.h before windows.h
#include <windows.h>
#include <wininet.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace orvex {

namespace {

// Fills the status in its field order: not ok, the message number, the text for the operator, then
// the detail.
FtpStatus failure(int message, std::string clientText = {}, std::string detail = {}) {
    return {false, message, std::move(clientText), std::move(detail)};
}

// Only text that inet_pton reads as dotted IPv4 passes, so host names and IPv6 text are refused
// before any connection is tried.
bool isDottedIpv4(const std::string& text) {
    in_addr a{};
    return inet_pton(AF_INET, text.c_str(), &a) == 1;
}

// WinINet's text for the last failure: the server's reply for an FTP error, else the system's
// message for the error code.
std::string lastErrorText() {
    // This is read first because the calls below can change the thread's last error.
    const DWORD error = GetLastError();
    if (error == ERROR_INTERNET_EXTENDED_ERROR) {
        DWORD code = 0, length = 0;
        // This first call only asks for the length of the server's stored reply. One more wide
        // character is reserved for the terminator.
        InternetGetLastResponseInfoW(&code, nullptr, &length);
        std::wstring text(length + 1, L'\0');
        length = static_cast<DWORD>(text.size());
        if (InternetGetLastResponseInfoW(&code, text.data(), &length)) {
            text.resize(length);
            while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '))
                text.pop_back();
            return utf8FromWide(text);
        }
    }
    wchar_t* buffer = nullptr;
    // Combining FROM_HMODULE and FROM_SYSTEM looks the code up in wininet.dll's messages as well
    // as the system's, so WinINet's own codes also get a text.
    const DWORD n =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_FROM_SYSTEM |
                           FORMAT_MESSAGE_IGNORE_INSERTS,
                       GetModuleHandleW(L"wininet.dll"), error, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    std::wstring text = n && buffer ? std::wstring(buffer, n) : std::wstring();
    // The buffer was allocated by FormatMessageW and is released whether or not any text came
    // back.
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '))
        text.pop_back();
    // A code with no text at all, say N, is reported as "error N".
    return text.empty() ? "error " + std::to_string(error) : utf8FromWide(text);
}

// Only bytes below 0x20 and DEL count. The bytes of a UTF-8 multibyte character are all 0x80 or
// above, so they pass.
bool hasControlCharacter(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    return false;
}

// With this deleter the unique_ptr closes the file on every return path of ftpPutFile.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

} // namespace

WinInetFtpSession::WinInetFtpSession(WinInetFtpOptions options) : m_options(options) {}

WinInetFtpSession::~WinInetFtpSession() {
    ftpCloseConnection();
}

FtpStatus WinInetFtpSession::ftpConnect(const std::string& ipText, const FtpLogin& login) {
    // Any earlier connection is closed first, so a connect that fails leaves the object holding no
    // handles.
    ftpCloseConnection();
    // The unit's address comes from its record; anything else is not a unit.
    if (!isDottedIpv4(ipText))
        return failure(kFtpConnectMessage);
    // A CR or LF in the user name or password could end the login command early, so such a login
    // is refused before anything is sent.
    if (hasControlCharacter(login.user) || hasControlCharacter(login.password))
        return failure(kFtpConnectMessage);
    m_internet = InternetOpenW(L"Orvex", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    if (!m_internet)
        return failure(kFtpConnectMessage, lastErrorText());
    // The values are copied into DWORDs because InternetSetOptionW takes a pointer and a size. The
    // reply limit is applied to sends and receives on both the control connection and the data
    // connection.
    DWORD connectTimeout = m_options.connectTimeoutMs, replyTimeout = m_options.replyTimeoutMs;
    InternetSetOptionW(m_internet, INTERNET_OPTION_CONNECT_TIMEOUT, &connectTimeout, sizeof connectTimeout);
    InternetSetOptionW(m_internet, INTERNET_OPTION_RECEIVE_TIMEOUT, &replyTimeout, sizeof replyTimeout);
    InternetSetOptionW(m_internet, INTERNET_OPTION_SEND_TIMEOUT, &replyTimeout, sizeof replyTimeout);
    InternetSetOptionW(m_internet, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT, &replyTimeout, sizeof replyTimeout);
    InternetSetOptionW(m_internet, INTERNET_OPTION_DATA_SEND_TIMEOUT, &replyTimeout, sizeof replyTimeout);
    // The progress callback is told (0, 0) before the blocking connect, when no file size is known
    // yet.
    if (m_progress)
        m_progress(0, 0);
    // No INTERNET_FLAG_PASSIVE: the unit connects back for the data (active mode).
    m_connection = InternetConnectW(static_cast<HINTERNET>(m_internet), wideFromUtf8(ipText).c_str(), m_options.port,
                                    wideFromUtf8(login.user).c_str(), wideFromUtf8(login.password).c_str(),
                                    INTERNET_SERVICE_FTP, 0, 0);
    if (!m_connection) {
        // The error text is taken before ftpCloseConnection runs, because closing the handles
        // could replace the last error. The same text goes to both the operator text and the
        // detail.
        const std::string text = lastErrorText();
        ftpCloseConnection();
        return failure(kFtpConnectMessage, text, text);
    }
    return {};
}

FtpStatus WinInetFtpSession::ftpPutFile(const std::string& localPath) {
    if (!m_connection)
        return failure(kFtpNotConnectedMessage);
    const std::string name = firmwareFileName(localPath);
    // Only the name from firmwareFileName is used on the server. An empty name, or one with
    // control characters, is refused before the file is opened.
    if (name.empty() || hasControlCharacter(name))
        return failure(kFtpTransferMessage, {}, "refused file name");
    std::unique_ptr<std::FILE, FileCloser> file(_wfopen(wideFromUtf8(localPath).c_str(), L"rb"));
    if (!file)
        return failure(kFtpTransferMessage, {}, "cannot open " + localPath);
    // The size is found by seeking to the end and back. A negative position gives a total of 0.
    std::fseek(file.get(), 0, SEEK_END);
    const long long size = _ftelli64(file.get());
    std::fseek(file.get(), 0, SEEK_SET);
    const std::uint64_t total = size < 0 ? 0 : static_cast<std::uint64_t>(size);

    const HINTERNET connection = static_cast<HINTERNET>(m_connection);
    // Every file is stored in /tmp on the unit. If the directory change fails, the server's reply
    // becomes the detail.
    if (!FtpSetCurrentDirectoryW(connection, L"/tmp"))
        return failure(kFtpTransferMessage, {}, lastErrorText());
    HINTERNET remote = FtpOpenFileW(connection, wideFromUtf8(name).c_str(), GENERIC_WRITE,
                                    FTP_TRANSFER_TYPE_BINARY | INTERNET_FLAG_RELOAD, 0);
    if (!remote)
        return failure(kFtpTransferMessage, {}, lastErrorText());
    std::vector<char> block(32 * 1024);
    std::uint64_t sent = 0;
    bool ok = true;
    std::string detail;
    if (m_progress)
        m_progress(0, total);
    // The loop ends on a read of 0 bytes (success unless ferror is set), or on a write that fails
    // or is short. For a 70000-byte file the blocks are 32768, 32768 and 4464 bytes, so progress
    // reads 32768, 65536 and then 70000 of 70000.
    while (ok) {
        const std::size_t n = std::fread(block.data(), 1, block.size(), file.get());
        if (n == 0) {
            ok = !std::ferror(file.get());
            if (!ok)
                detail = "cannot read " + localPath;
            break;
        }
        DWORD written = 0;
        ok = InternetWriteFile(remote, block.data(), static_cast<DWORD>(n), &written) && written == n;
        if (!ok)
            detail = lastErrorText();
        // Whatever WinINet accepted is counted even when a write failed, so the last progress
        // report shows how far the transfer got.
        sent += written;
        if (m_progress)
            m_progress(sent, total);
    }
    // Closing the data connection ends the store; the server's final reply is its verdict.
    if (!InternetCloseHandle(remote) && ok) {
        // An earlier failure keeps its own detail; the close result decides only when every write
        // succeeded.
        ok = false;
        detail = lastErrorText();
    }
    return ok ? FtpStatus{} : failure(kFtpTransferMessage, {}, detail);
}

// The connection is closed before the session it was opened from. Both pointers are then reset, so
// later calls from ftpConnect or the destructor close nothing twice.
void WinInetFtpSession::ftpCloseConnection() {
    if (m_connection)
        InternetCloseHandle(static_cast<HINTERNET>(m_connection));
    if (m_internet)
        InternetCloseHandle(static_cast<HINTERNET>(m_internet));
    m_connection = nullptr;
    m_internet = nullptr;
}

} // namespace orvex
