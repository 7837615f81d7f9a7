#pragma once
#include "core/util/PathText.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvex {

// One IPv4 address of the PC with the subnet mask of its adapter (both host order).
struct PcAdapter {
    std::uint32_t address = 0;
    std::uint32_t mask = 0;
    bool operator==(const PcAdapter&) const = default;
};

// What Orvex asks of the operating system, behind one interface so that commands are testable.
class Platform {
public:
    virtual ~Platform() = default;
    // The PC's IPv4 addresses (host order), in the order the system lists them.
    virtual std::vector<std::uint32_t> pcAddresses() = 0;
    // The PC's IPv4 addresses with their subnet masks; empty where the system does not tell.
    virtual std::vector<PcAdapter> pcAdapters() { return {}; }
    // The PC address the system would send a datagram to `destination` from (its route), found
    // without sending anything; nothing when there is no route or the system does not tell.
    virtual std::optional<std::uint32_t> sourceAddressFor(std::uint32_t destination) {
        (void)destination;
        return std::nullopt;
    }
    // The localized name of the system's default language, UTF-8 (for example "日本語").
    virtual std::string systemLanguageName() = 0;
    // Opens a program, document or URL with the desktop shell; false when it could not.
    virtual bool shellOpen(const std::string& pathOrUrl) = 0;
    // True when a file or folder is at `path` (UTF-8): a launch asks before it hands anything
    // over to a program that is not there.
    virtual bool pathExists(const std::string& path) {
        std::error_code ec;
        return std::filesystem::exists(pathFromUtf8(path), ec);
    }
    // Full path of the running executable.
    virtual std::string executablePath() = 0;
    // A value that other software keeps (the registry on Windows, an INI stand-in elsewhere).
    // `key` is the registry key path, e.g. "HKCU\\Environment"; nothing when it cannot be read.
    virtual std::optional<std::string> readForeignValue(const std::string& key, const std::string& name) = 0;
    // The user's documents folder; empty when unknown.
    virtual std::string documentsFolder() = 0;
    // Operating-system version (major, minor).
    virtual std::pair<int, int> osVersion() = 0;
};

} // namespace orvex
