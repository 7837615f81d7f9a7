#pragma once
#include "core/settings/SettingsKeys.h"

#include <string>
#include <vector>

namespace orvex {

// The login texts and codes the units expect in the address and MAC requests. They are protocol
// constants of the units, kept in the settings store (section "UnitAccess") so that they live in
// no code path of their own; the defaults are the values the units are delivered with. None of
// them is ever shown in the clear or written to a log.
namespace keys::access {
inline constexpr const char* kSection = "UnitAccess";
// Fixed passwords of the address request, by family.
inline constexpr TextKey QmyPassword{kSection, "QmyPassword", "QMYNU"};
inline constexpr TextKey Px5nPassword{kSection, "Px5nPassword", "PX5N"};
inline constexpr TextKey JdK4Password{kSection, "JdK4Password", "JD-K4"};
inline constexpr TextKey Qm9NuPassword{kSection, "Qm9NuPassword", "QM9NU"};
inline constexpr TextKey Qm9CpuPassword{kSection, "Qm9CpuPassword", "QM9CPU"};
inline constexpr TextKey Hv5Password{kSection, "Hv5Password", "vek"};
// The initial text of the vision systems' hidden password field.
inline constexpr TextKey KzPassword{kSection, "KzPassword", "Kz300"};
// Presets of the data loggers' user name and password fields.
inline constexpr TextKey LoggerUser{kSection, "LoggerUser", "admin"};
inline constexpr TextKey LoggerPassword{kSection, "LoggerPassword", "qxv"};
// User name, password and access code of the MAC-setting request.
inline constexpr TextKey MacUser{kSection, "MacUser", "admin"};
inline constexpr TextKey MacPassword{kSection, "MacPassword", "qxv"};
inline constexpr TextKey MacAccessCode{kSection, "MacAccessCode", "537912"};
} // namespace keys::access

// Every key of the section, for tests and diagnostics (never for printing the values).
std::vector<TextKey> unitAccessKeys();

// The values as read from the store for one command.
struct UnitAccess {
    std::string qmyPassword, px5nPassword, jdk4Password, qm9NuPassword, qm9CpuPassword, hv5Password, kzPassword;
    std::string loggerUser, loggerPassword;
    std::string macUser, macPassword;
    std::string macAccessCode; // always six ASCII digits
};

// Reads the section. An access code that is not six ASCII digits reads as the default: the
// request has room for exactly six digits.
UnitAccess readUnitAccess(const SettingsStore& settings);

} // namespace orvex
