#pragma once
#include "core/firmware/FirmwareAccess.h"

#include <cstdint>
#include <functional>
#include <string>

namespace orvex {

inline constexpr std::uint16_t kFtpPort = 21;
inline constexpr int kFtpConnectMessage = 10113; // connect failed and the FTP client gave no text
inline constexpr int kFtpNotConnectedMessage = 10114;
inline constexpr int kFtpTransferMessage = 10115;

// The outcome of one FTP step. On failure the operator sees `clientText` (the FTP client's own
// error text) when it is not empty, else the string `message`. `detail` is the client's text for
// diagnostics where the operator sees only `message`.
struct FtpStatus {
    bool ok = true;
    int message = 0;
    std::string clientText;
    std::string detail;
};

// Bytes of the file stored so far and the file size (0 while connecting). Called on the calling
// thread during ftpConnect and ftpPutFile, at least once a second, so a window can keep painting.
using FtpProgress = std::function<void(std::uint64_t sent, std::uint64_t total)>;

// The FTP session that stores a firmware image in the unit's "/tmp": active mode, binary type,
// the file stored under its own name without the folder. One session serves one command.
class FtpSession {
public:
    virtual ~FtpSession() = default;
    // Connects to the unit's FTP port (21 in production) and logs in with `login` as given (the
    // caller applies ftpLoginFor). Failure: the client's text, or 10113 when it has none.
    virtual FtpStatus ftpConnect(const std::string& ipText, const FtpLogin& login) = 0;
    // Changes to "/tmp" and stores the file there under firmwareFileName(localPath). Failure:
    // 10114 without a connection, 10115 when the directory or the store fails.
    virtual FtpStatus ftpPutFile(const std::string& localPath) = 0;
    // Ends the connection; a later put fails with 10114 until the next connect.
    virtual void ftpCloseConnection() = 0;
    virtual void setProgress(FtpProgress progress) = 0;
};

} // namespace orvex
