/*
 * Starts Winsock 2.2 on construction and stops it on destruction only if the start succeeded;
 * other systems always count as started.
 */
#include "services/SocketsLayer.h"

#ifdef _WIN32
#include <winsock2.h>
#endif

namespace orvex {

SocketsLayer::SocketsLayer() {
#ifdef _WIN32
    WSADATA data;
    m_started = WSAStartup(MAKEWORD(2, 2), &data) == 0;
#else
    m_started = true;
#endif
}

SocketsLayer::~SocketsLayer() {
#ifdef _WIN32
    if (m_started)
        WSACleanup();
#endif
}

} // namespace orvex
