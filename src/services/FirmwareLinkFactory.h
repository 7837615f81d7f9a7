#pragma once
#include "core/firmware/FirmwareLinks.h"
#include "services/CurlFtpSession.h"

namespace orvex {

class StringTable;

// The firmware update's real transports: a CurlFtpSession, and a UdpLink for the loader that
// reads the settings and reports to the messages it is given (the texts are only read, by any
// thread).
class FirmwareLinkFactory : public FirmwareLinks {
public:
    explicit FirmwareLinkFactory(const StringTable& texts, CurlFtpOptions ftpOptions = {})
        : m_texts(texts), m_ftpOptions(ftpOptions) {}
    std::unique_ptr<FtpSession> createFtpSession() override;
    std::unique_ptr<DatagramLink> createLoaderLink(const SettingsStore& settings, Messages& messages) override;

private:
    const StringTable& m_texts;
    CurlFtpOptions m_ftpOptions;
};

} // namespace orvex
