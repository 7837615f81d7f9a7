#pragma once
#include "core/util/Platform.h"

namespace orvex {

// The platform queries over the operating system, for every program.
//
// - pcAddresses: the IPv4 addresses of the interfaces that are up, in the order the system lists
//   them (getifaddrs; GetAdaptersAddresses on Windows); the loopback addresses come last, so that
//   position 0 is a real network address while a local test setup can still choose 127.0.0.1.
// - pcAdapters: the same addresses with their subnet masks, in the order the system lists them.
// - sourceAddressFor: the source address of the route to a destination, by connecting a datagram
//   socket (which sends nothing).
// - systemLanguageName: the native name of the user's language ("日本語" for Japanese): from the
//   user's locale on Windows; elsewhere from LC_ALL, LC_MESSAGES or LANG, as Qt reads them.
// - readForeignValue: on Windows the registry (HKCU and HKLM keys; the 32-bit view of
//   HKLM\SOFTWARE first, where 32-bit installers register, then the 64-bit one; an expandable
//   string comes back with its %VARIABLES% expanded). Elsewhere an INI stand-in for the registry,
//   the file named by ORVEX_FOREIGN_SETTINGS or ~/.config/Veltrix/foreign.ini, with the key path
//   as section name (e.g. [HKCU\Environment]) and the value name as key.
// - shellOpen: on Windows the shell's "open" (ShellExecuteW) under the refusal rules of
//   core/util/ShellTarget; elsewhere no desktop shell without a GUI (the GUI's GuiPlatform opens
//   things there).
// - osVersion: the version of Windows (RtlGetVersion, which tells the truth whatever the
//   program's manifest says). The rules that ask for it are Windows rules (where the driver keeps
//   its folder), so elsewhere it is the version of a current Windows, whatever the kernel's
//   version, and the hand-off lands in the same place on every host.
class DesktopPlatform : public Platform {
public:
    std::vector<std::uint32_t> pcAddresses() override;
    std::vector<PcAdapter> pcAdapters() override;
    std::optional<std::uint32_t> sourceAddressFor(std::uint32_t destination) override;
    std::string systemLanguageName() override;
    bool shellOpen(const std::string& pathOrUrl) override;
    std::string executablePath() override;
    std::optional<std::string> readForeignValue(const std::string& key, const std::string& name) override;
    std::string documentsFolder() override;
    std::pair<int, int> osVersion() override;

    // Where readForeignValue looks off Windows.
    static std::string foreignSettingsFile();
    // What osVersion() gives on systems other than Windows: Windows 10.
    static constexpr std::pair<int, int> kVersionOffWindows{10, 0};
};

} // namespace orvex
