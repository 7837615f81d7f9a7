#pragma once
#include "core/settings/SettingsKeys.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvex {

// The login texts of the firmware update. Like the other fixed login texts of the units they are
// kept in the settings store (section "UnitAccess"), the defaults being the values the units are
// delivered with; none of them is ever shown in the clear, printed or logged.
namespace keys::firmware {
inline constexpr const char* kSection = "UnitAccess";
// The FTP login that replaces the units' delivered user name and password (see ftpLoginFor).
inline constexpr TextKey FtpDeliveredUser{kSection, "FtpDeliveredUser", "admin"};
inline constexpr TextKey FtpDeliveredPassword{kSection, "FtpDeliveredPassword", "qxv"};
inline constexpr TextKey FtpLoginUser{kSection, "FtpLoginUser", "AnNzu"};
inline constexpr TextKey FtpLoginPassword{kSection, "FtpLoginPassword", "MuxFarGlint"};
// Presets of the firmware file dialogs: user name and password for the FTP families, and the
// password of each loader family.
inline constexpr TextKey FirmwareUser{kSection, "FirmwareUser", "admin"};
inline constexpr TextKey FirmwarePassword{kSection, "FirmwarePassword", "qxv"};
inline constexpr TextKey LoaderJdK4Password{kSection, "LoaderJdK4Password", "JD-K4"};
inline constexpr TextKey LoaderQm9Cnx2Password{kSection, "LoaderQm9Cnx2Password", "QM9NU"};
} // namespace keys::firmware

// Every key above, for tests and diagnostics (never for printing the values).
std::vector<TextKey> firmwareAccessKeys();

// The password preset of a loader family ('T', 'S'); null for the other families.
const TextKey* loaderPasswordKey(std::uint8_t modelCode);

struct FtpLogin {
    std::string user;
    std::string password;
    bool operator==(const FtpLogin&) const = default;
};

// Which typed texts are replaced for the FTP login, and by what.
struct FtpLoginRule {
    std::string deliveredUser, deliveredPassword; // as typed
    std::string loginUser, loginPassword;         // as sent to the FTP server
};
FtpLoginRule readFtpLoginRule(const SettingsStore& settings);

// The FTP login for what the operator typed: a user name equal to the delivered one becomes the
// login user, a password equal to the delivered one becomes the login password. Each text is
// compared on its own, exactly and case-sensitively; anything else is used unchanged.
FtpLogin ftpLoginFor(const std::string& user, const std::string& password, const FtpLoginRule& rule);

} // namespace orvex
