/*
 * Answers the platform's questions from the operating system: the PC's IPv4 addresses and
 * adapters, the source address toward a destination, the user's language, the Windows version,
 * values of foreign settings, and opening a path or URL. On Windows both address queries share
 * windowsAddresses, which walks GetAdaptersAddresses; elsewhere each query walks getifaddrs itself
 * and frees the list. Foreign values come from the registry on Windows, through splitRoot and
 * readRegistryText, and from an INI file through readIniValue elsewhere. The methods keep no state
 * between calls.
 */
#include "services/DesktopPlatform.h"

#include "core/util/IniDocument.h"
#include "core/util/ShellTarget.h"
#include "services/SocketsLayer.h"
#include "services/SystemFolders.h"

#include <algorithm>

#ifdef _WIN32
#include "services/WideText.h"

#include <winsock2.h>
#include <ws2tcpip.h>
// winsock2.h before windows.h
#include <iphlpapi.h>
#include <shellapi.h>
#include <windows.h>
#else
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace orvex {

namespace {

// Keeps only the first occurrence, so an address found on two interfaces is listed once; a linear
// search is enough for the few addresses a PC has.
void addOnce(std::vector<std::uint32_t>& into, std::uint32_t ip) {
    if (std::find(into.begin(), into.end(), ip) == into.end())
        into.push_back(ip);
}

// The native name of a language code: the one that matters is Japanese.
std::string nativeLanguageName(std::string_view code) {
    if (code == "ja")
        return "日本語";
    // An empty code and the C and POSIX locales count as English; any other code, such as "fr",
    // comes back unchanged.
    if (code.empty() || code == "C" || code == "POSIX" || code == "en")
        return "English";
    return std::string(code);
}

#ifdef _WIN32
// A registry root named at the start of a key path, and the rest of the path.
bool splitRoot(const std::string& key, HKEY& root, std::string& rest) {
    const std::pair<const char*, HKEY> roots[] = {{"HKCU\\", HKEY_CURRENT_USER},
                                                  {"HKEY_CURRENT_USER\\", HKEY_CURRENT_USER},
                                                  {"HKLM\\", HKEY_LOCAL_MACHINE},
                                                  {"HKEY_LOCAL_MACHINE\\", HKEY_LOCAL_MACHINE}};
    for (const auto& [prefix, h] : roots) {
        const std::string p(prefix);
        // The prefix includes the backslash and the key must be longer than it, and case is
        // ignored. "hkcu\Software" splits into HKEY_CURRENT_USER and "Software", while a bare
        // "HKCU\" fails.
        if (key.size() > p.size() && _strnicmp(key.c_str(), p.c_str(), p.size()) == 0) {
            root = h;
            rest = key.substr(p.size());
            return true;
        }
    }
    return false;
}

// A text value of a key in one view of the registry (KEY_WOW64_32KEY or _64KEY; 0 for the view of
// this program). Expandable strings come back with their %VARIABLES% expanded.
std::optional<std::string> readRegistryText(HKEY root, const std::string& key, const std::string& name, REGSAM view) {
    HKEY h = nullptr;
    if (RegOpenKeyExW(root, wideFromUtf8(key).c_str(), 0, KEY_QUERY_VALUE | view, &h) != ERROR_SUCCESS)
        return std::nullopt;
    const std::wstring wname = wideFromUtf8(name);
    DWORD type = 0, size = 0;
    // RRF_NOEXPAND keeps %VARIABLES% as stored, so that they are expanded only once below. The
    // read is limited to string types, so a DWORD value yields nothing.
    const DWORD flags = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;
    std::optional<std::wstring> text;
    // This first call only asks for the size in bytes. The one extra wchar_t leaves room for a
    // terminator that the stored data may lack.
    if (RegGetValueW(h, nullptr, wname.c_str(), flags, &type, nullptr, &size) == ERROR_SUCCESS) {
        std::wstring buffer(size / sizeof(wchar_t) + 1, L'\0');
        size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
        if (RegGetValueW(h, nullptr, wname.c_str(), flags, &type, buffer.data(), &size) == ERROR_SUCCESS) {
            // The buffer may hold the text followed by one or more NULs, so the length is cut at
            // the first NUL.
            buffer.resize(wcsnlen(buffer.c_str(), buffer.size()));
            text = std::move(buffer);
        }
    }
    RegCloseKey(h);
    if (!text)
        return std::nullopt;
    if (type == REG_EXPAND_SZ) {
        // Called without a buffer, this gives the needed size in characters, terminator included.
        // On success the second call returns the same count and resize drops the terminator; on
        // failure the unexpanded text is kept.
        const DWORD n = ExpandEnvironmentStringsW(text->c_str(), nullptr, 0);
        std::wstring expanded(n, L'\0');
        if (n > 0 && ExpandEnvironmentStringsW(text->c_str(), expanded.data(), n) == n) {
            expanded.resize(n - 1);
            text = std::move(expanded);
        }
    }
    return utf8FromWide(*text);
}
// The IPv4 addresses of the adapters that are up, with their masks, in the order the system lists
// them.
struct WindowsAddress {
    // Host byte order, so the first octet is the top byte.
    std::uint32_t address = 0;
    // Derived from the on-link prefix length: /24 gives 0xFFFFFF00.
    std::uint32_t mask = 0;
    bool loopback = false;
};

std::vector<WindowsAddress> windowsAddresses() {
    // A first guess at the buffer size; on ERROR_BUFFER_OVERFLOW the call writes the size it needs
    // into size.
    ULONG size = 16 * 1024;
    std::vector<unsigned char> buffer;
    ULONG rc = ERROR_BUFFER_OVERFLOW;
    // The list may grow between two calls; a few tries with the size the system asks for.
    for (int attempt = 0; attempt < 4 && rc == ERROR_BUFFER_OVERFLOW; ++attempt) {
        buffer.resize(size);
        rc = GetAdaptersAddresses(AF_INET, GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER,
                                  nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
    }
    std::vector<WindowsAddress> addresses;
    // Any failure, including a buffer that is still too small after four tries, gives no
    // addresses.
    if (rc != NO_ERROR)
        return addresses;
    for (auto* a = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); a; a = a->Next) {
        // Adapters that are not up are skipped along with all of their addresses.
        if (a->OperStatus != IfOperStatusUp)
            continue;
        for (IP_ADAPTER_UNICAST_ADDRESS* u = a->FirstUnicastAddress; u; u = u->Next) {
            if (!u->Address.lpSockaddr || u->Address.lpSockaddr->sa_family != AF_INET)
                continue;
            WindowsAddress entry;
            entry.address = ntohl(reinterpret_cast<const sockaddr_in*>(u->Address.lpSockaddr)->sin_addr.s_addr);
            const unsigned prefix = std::min<unsigned>(u->OnLinkPrefixLength, 32);
            // Shifting a 32-bit value by 32 is undefined, so prefix 0 is handled apart; prefix 24
            // gives 0xFFFFFFFF << 8 = 0xFFFFFF00.
            entry.mask = prefix == 0 ? 0 : 0xFFFFFFFFu << (32 - prefix);
            // A 127.x.x.x address counts as loopback even on an adapter of another type.
            entry.loopback = a->IfType == IF_TYPE_SOFTWARE_LOOPBACK || (entry.address >> 24) == 127;
            addresses.push_back(entry);
        }
    }
    return addresses;
}
#endif

} // namespace

std::vector<std::uint32_t> DesktopPlatform::pcAddresses() {
    std::vector<std::uint32_t> network, loopback;
#ifdef _WIN32
    for (const WindowsAddress& a : windowsAddresses())
        addOnce(a.loopback ? loopback : network, a.address);
#else
    ifaddrs* list = nullptr;
    // When the list cannot be read the result is empty, loopback addresses included.
    if (::getifaddrs(&list) != 0)
        return {};
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // getifaddrs lists an interface once per address, so each IPv4 address of an interface
        // that is up is seen on its own.
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || !(a->ifa_flags & IFF_UP))
            continue;
        std::uint32_t ip = ntohl(reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr.s_addr);
        addOnce((a->ifa_flags & IFF_LOOPBACK) ? loopback : network, ip);
    }
    ::freeifaddrs(list);
#endif
    network.insert(network.end(), loopback.begin(), loopback.end());
    return network;
}

std::vector<PcAdapter> DesktopPlatform::pcAdapters() {
    std::vector<PcAdapter> adapters;
#ifdef _WIN32
    for (const WindowsAddress& a : windowsAddresses()) {
        const PcAdapter adapter{a.address, a.mask};
        // Repeated entries are dropped and the first one is kept, so the system's order survives.
        if (std::find(adapters.begin(), adapters.end(), adapter) == adapters.end())
            adapters.push_back(adapter);
    }
#else
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return {};
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET || !(a->ifa_flags & IFF_UP))
            continue;
        PcAdapter adapter;
        adapter.address = ntohl(reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr.s_addr);
        // A missing or non-IPv4 netmask leaves the mask at PcAdapter's default.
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
    // Connecting a datagram socket only chooses its route and source address; nothing is sent.
#ifdef _WIN32
    const SocketsLayer sockets; // Winsock for this socket's life
    if (!sockets.started())
        return std::nullopt;
    const SOCKET s = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (s == INVALID_SOCKET)
        return std::nullopt;
    const BOOL on = TRUE;
    ::setsockopt(s, SOL_SOCKET, SO_BROADCAST, reinterpret_cast<const char*>(&on), sizeof on);
    using SocketLength = int;
#else
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return std::nullopt;
    using SocketLength = socklen_t;
    const int on = 1;
    ::setsockopt(s, SOL_SOCKET, SO_BROADCAST, &on, sizeof on); // the limited broadcast needs it
#endif
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(9090);
    to.sin_addr.s_addr = htonl(destination);
    sockaddr_in local{};
    SocketLength length = sizeof local;
    std::optional<std::uint32_t> source;
    // A zero source address means no route was chosen, so the result is then empty, as it is when
    // connect fails for an unreachable destination.
    if (::connect(s, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&local), &length) == 0 && local.sin_addr.s_addr != 0)
        source = ntohl(local.sin_addr.s_addr);
#ifdef _WIN32
    ::closesocket(s);
#else
    ::close(s);
#endif
    return source;
}

std::string DesktopPlatform::systemLanguageName() {
#ifdef _WIN32
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    // GetLocaleInfoEx returns the number of characters written, so a positive result means the
    // language's name in that language itself was found; otherwise English.
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SNATIVELANGUAGENAME, name, LOCALE_NAME_MAX_LENGTH) > 0)
        return utf8FromWide(name);
    return nativeLanguageName({});
#else
    // The first of LC_ALL, LC_MESSAGES and LANG that is set; "ja_JP.UTF-8" is Japanese.
    std::string locale;
    // Unset and empty variables are skipped alike, so with all three empty the locale stays "" and
    // the answer is English.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = environmentText(variable);
        if (!locale.empty())
            break;
    }
    // The code is cut at the first '_', '.' or '@', so "C.UTF-8" gives "C" and "sr@latin" gives
    // "sr". Without any of these the whole text is kept.
    return nativeLanguageName(std::string_view(locale).substr(0, locale.find_first_of("_.@")));
#endif
}

bool DesktopPlatform::shellOpen([[maybe_unused]] const std::string& pathOrUrl) {
#ifdef _WIN32
    // shellTarget decides what may be opened; this callback only tells it whether a path names
    // something on disk, file or folder.
    const std::optional<ShellTarget> target = shellTarget(pathOrUrl, [](const std::string& path) {
        const DWORD attributes = GetFileAttributesW(wideFromUtf8(path).c_str());
        return attributes != INVALID_FILE_ATTRIBUTES;
    });
    if (!target)
        return false;
    // A program starts with no arguments; anything else goes to its default handler.
    const HINSTANCE result =
        ShellExecuteW(nullptr, L"open", wideFromUtf8(target->text).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecuteW returns a value above 32 on success and an error code at or below 32 on
    // failure.
    return reinterpret_cast<INT_PTR>(result) > 32;
#else
    // Off Windows nothing is opened here and the caller is told so.
    return false;
#endif
}

std::string DesktopPlatform::executablePath() {
    return orvex::executablePath();
}

std::string DesktopPlatform::foreignSettingsFile() {
    const std::string file = environmentText("ORVEX_FOREIGN_SETTINGS");
    // An unset or empty ORVEX_FOREIGN_SETTINGS falls back to the file in the configuration folder.
    return file.empty() ? configFolder() + "/Veltrix/foreign.ini" : file;
}

std::optional<std::string> DesktopPlatform::readForeignValue(const std::string& key, const std::string& name) {
#ifdef _WIN32
    HKEY root = nullptr;
    std::string rest;
    // A key without a recognised root yields nothing before the registry is touched.
    if (!splitRoot(key, root, rest))
        return std::nullopt;
    if (root == HKEY_LOCAL_MACHINE) {
        if (std::optional<std::string> v = readRegistryText(root, rest, name, KEY_WOW64_32KEY))
            return v;
        // Reached only when the 32-bit view has no readable text value of that name.
        return readRegistryText(root, rest, name, KEY_WOW64_64KEY);
    }
    return readRegistryText(root, rest, name, 0);
#else
    return readIniValue(foreignSettingsFile(), key, name);
#endif
}

std::string DesktopPlatform::documentsFolder() {
    return userDocumentsFolder();
}

std::pair<int, int> DesktopPlatform::osVersion() {
#ifdef _WIN32
    // RtlGetVersion reports the real version; GetVersionEx lies to programs without a manifest.
    using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
    // ntdll.dll is loaded in every Windows process, so GetModuleHandleW finds it without loading
    // anything; RtlGetVersion returns 0 on success.
    if (HMODULE ntdll = GetModuleHandleW(L"ntdll.dll")) {
        auto fn = reinterpret_cast<RtlGetVersionFn>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
        OSVERSIONINFOW info{};
        info.dwOSVersionInfoSize = sizeof info;
        if (fn && fn(&info) == 0)
            return {static_cast<int>(info.dwMajorVersion), static_cast<int>(info.dwMinorVersion)};
    }
    // Also reached when RtlGetVersion cannot be found or fails.
    return kVersionOffWindows;
#else
    return kVersionOffWindows;
#endif
}

} // namespace orvex
