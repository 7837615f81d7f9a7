/*
 * Builds the firmware transports on request: each call creates a fresh CurlFtpSession with the
 * stored options, or a fresh UdpLink, and the caller owns it.
 */
#include "services/FirmwareLinkFactory.h"

#include "services/UdpLink.h"

namespace orvex {

std::unique_ptr<FtpSession> FirmwareLinkFactory::createFtpSession() {
    return std::make_unique<CurlFtpSession>(m_ftpOptions);
}

std::unique_ptr<DatagramLink> FirmwareLinkFactory::createLoaderLink(const SettingsStore& settings, Messages& messages) {
    return std::make_unique<UdpLink>(settings, messages, m_texts);
}

} // namespace orvex
