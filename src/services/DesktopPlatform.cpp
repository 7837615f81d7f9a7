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
