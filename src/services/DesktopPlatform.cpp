#include "services/DesktopPlatform.h"

#include "core/util/IniDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QOperatingSystemVersion>
#include <QStandardPaths>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#ifndef _WIN32
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace orvex {

std::vector<std::uint32_t> DesktopPlatform::pcAddresses() {
    std::vector<std::uint32_t> network, loopback;
#ifndef _WIN32
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return {};
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || !(a->ifa_flags & IFF_UP))
            continue;
        std::uint32_t ip = ntohl(reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr.s_addr);
        auto& into = (a->ifa_flags & IFF_LOOPBACK) ? loopback : network;
        if (std::find(into.begin(), into.end(), ip) == into.end())
            into.push_back(ip);
    }
    ::freeifaddrs(list);
#endif
    network.insert(network.end(), loopback.begin(), loopback.end());
    return network;
}

std::vector<PcAdapter> DesktopPlatform::pcAdapters() {
    std::vector<PcAdapter> adapters;
#ifndef _WIN32
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return {};
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || !(a->ifa_flags & IFF_UP))
            continue;
        PcAdapter adapter;
        adapter.address = ntohl(reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr.s_addr);
        if (a->ifa_netmask && a->ifa_netmask->sa_family == AF_INET)
            adapter.mask = ntohl(reinterpret_cast<const sockaddr_in*>(a->ifa_netmask)->sin_addr.s_addr);
        if (std::find(adapters.begin(), adapters.end(), adapter) == adapters.end())
            adapters.push_back(adapter);
    }
    ::freeifaddrs(list);
#endif
    return adapters;
}

std::optional<std::uint32_t> DesktopPlatform::sourceAddressFor(std::uint32_t destination) {
#ifndef _WIN32
    // Connecting a datagram socket only chooses its route and source address; nothing is sent.
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return std::nullopt;
    const int on = 1;
    ::setsockopt(s, SOL_SOCKET, SO_BROADCAST, &on, sizeof on); // the limited broadcast needs it
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(9090);
    to.sin_addr.s_addr = htonl(destination);
    sockaddr_in local{};
    socklen_t length = sizeof local;
    std::optional<std::uint32_t> source;
    if (::connect(s, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&local), &length) == 0 && local.sin_addr.s_addr != 0)
        source = ntohl(local.sin_addr.s_addr);
    ::close(s);
    return source;
#else
    (void)destination;
    return std::nullopt;
#endif
}

std::string DesktopPlatform::systemLanguageName() {
    return QLocale::system().nativeLanguageName().toStdString();
}

bool DesktopPlatform::shellOpen(const std::string&) {
    return false;
}

std::string DesktopPlatform::executablePath() {
#ifndef _WIN32
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty())
        return self.string();
#endif
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath().toStdString();
    return {};
}

std::string DesktopPlatform::foreignSettingsFile() {
    if (const char* file = std::getenv("ORVEX_FOREIGN_SETTINGS"); file && *file)
        return file;
    QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return (config + QStringLiteral("/Veltrix/foreign.ini")).toStdString();
}

std::optional<std::string> DesktopPlatform::readForeignValue(const std::string& key, const std::string& name) {
    return readIniValue(foreignSettingsFile(), key, name);
}

std::string DesktopPlatform::documentsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

std::pair<int, int> DesktopPlatform::osVersion() {
#ifdef _WIN32
    const QOperatingSystemVersion os = QOperatingSystemVersion::current();
    return {os.majorVersion(), std::max(0, os.minorVersion())};
#else
    return kVersionOffWindows;
#endif
}

} // namespace orvex
