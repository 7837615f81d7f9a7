#include "services/FirmwareLinkFactory.h"

#include "services/UdpLink.h"

#ifdef _WIN32
#include "services/WinInetFtpSession.h"
#else
#include "services/CurlFtpSession.h"
#endif

namespace orvex {

std::unique_ptr<FtpSession> FirmwareLinkFactory::createFtpSession() {
#ifdef _WIN32
    return std::make_unique<WinInetFtpSession>();
#else
    return std::make_unique<CurlFtpSession>();
#endif
}

std::unique_ptr<DatagramLink> FirmwareLinkFactory::createLoaderLink(const SettingsStore& settings, Messages& messages) {
    return std::make_unique<UdpLink>(settings, messages, m_texts);
}

} // namespace orvex
