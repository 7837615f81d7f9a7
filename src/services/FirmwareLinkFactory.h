#pragma once
#include "core/firmware/FirmwareLinks.h"

namespace orvex {

class StringTable;

// The firmware update's real transports: the system's FTP session (WinINet on Windows, libcurl
// elsewhere), and a UdpLink for the loader that reads the settings and reports to the messages it
// is given (the texts are only read, by any thread).
class FirmwareLinkFactory : public FirmwareLinks {
public:
    explicit FirmwareLinkFactory(const StringTable& texts) : m_texts(texts) {}
    std::unique_ptr<FtpSession> createFtpSession() override;
    std::unique_ptr<DatagramLink> createLoaderLink(const SettingsStore& settings, Messages& messages) override;

private:
    const StringTable& m_texts;
};

} // namespace orvex
