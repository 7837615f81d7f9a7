/*
 * Each call builds a new, closed UdpLink sharing the factory's three services.
 */
#include "services/UdpLinkFactory.h"

#include "services/UdpLink.h"

namespace orvex {

std::unique_ptr<DatagramLink> UdpLinkFactory::create() {
    return std::make_unique<UdpLink>(m_settings, m_messages, m_texts);
}

} // namespace orvex
